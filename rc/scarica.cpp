// The discharge phase: with the generator gone the capacitor empties through R
// from Vfc, over another te * tau drawn in the right half of the plot window.
#include "platform/arith.h"
#include "platform/graphics.h"
#include "rc/cycle.h"
#include "rc/globals.h"
#include "rc/plot.h"

namespace pc::rc {

void scarica() {
  double s = VoltageScale();
  double t = 0;
  V = Vfc;
  I = (-ext(Vfc)) / R;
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
    setcolor(ColorPlus(2));
    line(trunc_pixel(xin), RowOf(Vin, s), trunc_pixel(xfin), RowOf(V, s));
    I = (-ext(V)) / R;
    setcolor(ColorPlus(3));
    // I0 is negative: a negative current lies below the time axis.
    pixel row = trunc_pixel(ext(ampy) * ((ext(I) / I0 + 1) * 0.35));
    line(trunc_pixel(xin), row, trunc_pixel(xfin), row);
    xin = xfin;
  }
}

}  // namespace pc::rc
