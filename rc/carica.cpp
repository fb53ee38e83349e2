// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charge phase: the generator is applied for te * tau. Each of the 40 steps
// charges the capacitor with the current of the step before, then takes the
// current of the new voltage; V is drawn as a broken line, I as dashes.
#include "platform/pc/arith.h"
#include "rc/cycle.h"
#include "rc/globals.h"
#include "rc/plot.h"

namespace pc::rc {

void carica() {
  double t = 0;  // simulated time: it follows the 40 counted steps
  double I0;
#ifdef CHARGEDCAP
  V = V0;
  I = (ext(E) - V0) / R;
  I0 = ext(E) / R;
#else
  V = 0;
  I0 = ext(E) / R;
  I = I0;
#endif
  RecordStep("carica", t);
  double xin = 0;
  double dt = (ext(te) * tau) / 40;
  SetPlotWindow();
  double s = VoltageScale();

  if (ext(te) * tau < 0) return;
  for (short step = 1; step <= 40; step++) {
    t = ext(t) + dt;
    double Vin = V;
    V = (ext(I) * dt) / C + V;
    double xfin = (ext(ampx) * 0.8) / 80 + xin;
    DrawVoltageSegment(xin, Vin, xfin, V, s);
    I = (ext(E) - V) / R;
    RecordStep("carica", t);
    DrawCurrentDash(xin, xfin, RowOf(I, I0));
    xin = xfin;
  }
}

}  // namespace pc::rc
