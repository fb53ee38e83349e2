// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "phasor/animation.h"

#include "platform/pc/console.h"
#include "platform/pc/data.h"
#include "platform/pc/graphics.h"

namespace pc::phasor {

namespace {

// The circle's rightmost column: the trace starts there, on the vertical trace axis.
pixel TraceOrigin(const Figura& figura) { return trunc_pixel(figura.xcentro + ext(figura.raggio)); }

// A centre coordinate moved by a cut offset (sign +1 or -1); a tip that is not a
// number stays one, so that the stroke to it is not drawn.
pixel Offset(short centro, int segno, pixel offset) {
  return offset == kNoPixel ? kNoPixel : centro + segno * offset;
}

// Angle, tip and tip pixel of a phasor at the current time. The fraction is cut
// after the centre has been added.
void ComputeTip(Figura& figura, double costfase, double& angolo) {
  angolo = ext(figura.omegapixel) * figura.t + costfase;
  figura.x = ext(figura.raggio) * cos(angolo) + figura.xcentro;
  figura.y = ext(figura.ycentro) - ext(figura.raggio) * sin(angolo);
  figura.xint = trunc_pixel(figura.x);
  figura.yint = trunc_pixel(figura.y);
}

void DrawCircle(const Figura& figura) {
  circle(figura.xcentro, figura.ycentro, trunc_pixel(figura.raggio));
}

void DrawVector(const Figura& figura) {
  line(figura.xcentro, figura.ycentro, figura.xint, figura.yint);
}

// The vertical projection first, then the horizontal one, in the current colour.
void DrawProjections(const Figura& figura) {
  line(figura.xcentro, figura.ycentro, figura.xcentro, figura.yint);
  line(figura.xcentro, figura.ycentro, figura.xint, figura.ycentro);
}

// One pixel per frame: (640 - 150 - 160) / 250 = 1.32 is cut to 1. The column
// saturates at 32767, like every pixel coordinate, rather than wrapping back
// onto the screen after 32 458 frames.
short NextTraceColumn(const Figura& figura) {
  pixel avanzamento = trunc_pixel((640.0 - ext(figura.raggio) - figura.xcentro) / 250.0);
  return static_cast<short>(trunc_pixel(ext(figura.xintseno) + avanzamento));
}

}  // namespace

void StartGraphics(Figura& figura, short& driver, short& mode, short& colore_sfondo) {
  driver = 3;
  mode = 2;
  colore_sfondo = 0;
  figura.tmax = 10000.0;
  figura.xcentro = 160;
  figura.ycentro = 240;
  data_value("xcentro [pixel]", figura.xcentro);
  data_value("ycentro [pixel]", figura.ycentro);
  initgraph(&driver, &mode, "");
  cleardevice();
  figura.pointcolor = 14;
  setbkcolor(colore_sfondo);
  setcolor(figura.pointcolor);
}

void StartAnimation(Figura& figura) {
  figura.t = 0.0;
  figura.xintseno = static_cast<short>(TraceOrigin(figura));
}

void DrawStaticFigure(const Figura& figura, std::initializer_list<double> fasi) {
  DrawCircle(figura);
  line(figura.xcentro, 0, figura.xcentro, 479);
  line(0, figura.ycentro, 639, figura.ycentro);
  // Each product is cut before it is added to the centre, unlike in a frame's tip.
  for (double fase : fasi) {
    line(figura.xcentro, figura.ycentro,
         Offset(figura.xcentro, +1, trunc_pixel(ext(figura.raggio) * cos(fase))),
         Offset(figura.ycentro, -1, trunc_pixel(ext(figura.raggio) * sin(fase))));
  }
}

void DrawPhasor(Figura& figura, double costfase, double& angolo, const Colonne& colonne) {
  ComputeTip(figura, costfase, angolo);
  data_point({{"t", figura.t},
              {colonne.angolo, angolo},
              {colonne.x, figura.x},
              {colonne.y, figura.y}});
  figura.pointcolor = 14;
  setcolor(figura.pointcolor);
  DrawCircle(figura);
  DrawVector(figura);
  // The trace axes: the horizontal one ends one column beyond the screen.
  pixel origine = TraceOrigin(figura);
  line(origine, figura.ycentro, 640, figura.ycentro);
  line(origine, 0, origine, 479);
  putpixel(figura.xintseno, figura.yint, figura.pointcolor);
  DrawProjections(figura);
}

void DrawTracePhasor(Figura& figura, double costfase, double& angolo, const Colonne& colonne) {
  ComputeTip(figura, costfase, angolo);
  data_point({{colonne.angolo, angolo}, {colonne.x, figura.x}, {colonne.y, figura.y}});
  figura.pointcolor = 10;
  setcolor(figura.pointcolor);
  DrawCircle(figura);
  putpixel(figura.xintseno, figura.yint, figura.pointcolor);
}

void EndFrame(Figura& figura, Passo passo) {
  delay(passo.pausa_ms);
  // Erased by drawing again in the background colour, at the last computed tip.
  setcolor(0);
  DrawVector(figura);
  DrawProjections(figura);
  figura.t = ext(figura.tmax) / passo.divisore + figura.t;
  figura.xintseno = NextTraceColumn(figura);
}

}  // namespace pc::phasor
