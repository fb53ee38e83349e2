// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rc/plot.h"

#include "platform/pc/data.h"
#include "platform/pc/graphics.h"
#include "rc/globals.h"

namespace pc::rc {

void SetPlotWindow() {
  setviewport(trunc_pixel(ext(ampx) * 0.1), trunc_pixel(ext(ampy) * 0.2),
              trunc_pixel(ext(ampx) * 0.9), trunc_pixel(ext(ampy) * 0.9), 1);
}

double VoltageScale() {
#ifdef CHARGEDCAP
  // With E = 5 and V0 = 10 the scale is 10; a scale of 5 would put the starting voltage at row
  // -168, outside the window.
  return E > V0 ? E : V0;
#else
  return E;
#endif
}

pixel RowOf(double value, double scale) {
  // 0.35 is half the window's 0.7 share of the height. As a double it lies just below 0.35, so a
  // zero value truncates to 167, not 168.
  return trunc_pixel(ext(ampy) * ((1 - ext(value) / scale) * 0.35));
}

short ColorPlus(short offset) { return static_cast<short>(color + offset); }

void DrawVoltageSegment(double xin, double Vin, double xfin, double Vnew, double scale) {
  setcolor(ColorPlus(2));
  line(trunc_pixel(xin), RowOf(Vin, scale), trunc_pixel(xfin), RowOf(Vnew, scale));
}

void DrawCurrentDash(double xin, double xfin, pixel row) {
  setcolor(ColorPlus(3));
  line(trunc_pixel(xin), row, trunc_pixel(xfin), row);
}

void RecordStep(const char* fase, double t) {
  data_point({{"fase", fase}, {"t [s]", t}, {"V [V]", V}, {"I [A]", I}});
}

}  // namespace pc::rc
