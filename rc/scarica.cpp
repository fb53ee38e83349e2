// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The discharge phase: with the generator gone the capacitor empties through R
// from Vfc, over another te * tau drawn in the right half of the plot window.
#include "platform/pc/arith.h"
#include "rc/cycle.h"
#include "rc/globals.h"
#include "rc/plot.h"

namespace pc::rc {

void scarica() {
  double s = VoltageScale();
  double t = 0;  // simulated time: it follows the 40 counted steps
  V = Vfc;
  I = (-ext(Vfc)) / R;
  RecordStep("scarica", t);
  double I0 = (-ext(s)) / R;
  double dt = (ext(te) * tau) / 40;
  double xin = (ext(ampx) * 32) / 80;
  SetPlotWindow();

  if (ext(te) * tau < 0) return;
  for (short step = 1; step <= 40; step++) {
    t = ext(t) + dt;
    double Vin = V;
    V = (ext(I) * dt) / C + V;
    double xfin = (ext(ampx) * 0.8) / 80 + xin;
    DrawVoltageSegment(xin, Vin, xfin, V, s);
    I = (-ext(V)) / R;
    RecordStep("scarica", t);
    // I0 is negative, so a negative current lies below the time axis.
    DrawCurrentDash(xin, xfin, trunc_pixel(ext(ampy) * ((ext(I) / I0 + 1) * 0.35)));
    xin = xfin;
  }
}

}  // namespace pc::rc
