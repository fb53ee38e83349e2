// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rotating phasor shared by sinusoid and sinus: the circle with its centre
// axes, the vector turning on it, its projections, and the sine trace drawn one
// column per frame to the right of the circle.
#pragma once

#include <initializer_list>

#include "platform/pc/arith.h"

namespace pc::phasor {

// The fixed geometry and the working values of one animation, a local of the
// entry routine: the program sets raggio and omegapixel, StartGraphics the rest
// of the fixed values. The second phasor of sinus overwrites the tip that the
// first one left.
struct Figura {
  // Fixed for the whole run.
  double raggio = 0.0;      // radius of the circle and length of every vector, pixels
  double omegapixel = 0.0;  // radians of turn per unit of t
  double tmax = 0.0;        // base of the time step
  short xcentro = 0;        // centre of the circle
  short ycentro = 0;
  // Working values.
  double t = 0.0;  // animation time
  double x = 0.0;  // tip of the phasor being processed, screen coordinates
  double y = 0.0;
  pixel xint = 0;  // the tip's pixel; kNoPixel when the tip is not a number
  pixel yint = 0;
  short xintseno = 0;    // trace column: x of the next sine-trace point
  short pointcolor = 0;  // colour of the phasor being drawn
};

// The names of a phasor's columns in the run's table: its angle and its tip.
struct Colonne {
  const char* angolo;
  const char* x;
  const char* y;
};
// sinusoid's one phasor, and the two of sinus.
constexpr Colonne kVettore = {"angolo [rad]", "x [pixel]", "y [pixel]"};
constexpr Colonne kPrimoVettore = {"angolo 1 [rad]", "x 1 [pixel]", "y 1 [pixel]"};
constexpr Colonne kSecondoVettore = {"angolo 2 [rad]", "x 2 [pixel]", "y 2 [pixel]"};

// How fast the frames follow one another.
struct Passo {
  unsigned pausa_ms;  // pause with the frame on the screen
  double divisore;    // the time step is tmax / divisore
};

// The fixed geometry and the graphics request (driver 3, mode 2, background 0),
// then graphics started, cleared, and the current colour 14.
void StartGraphics(Figura& figura, short& driver, short& mode, short& colore_sfondo);

// t starts from 0 and the trace from the circle's rightmost column.
void StartAnimation(Figura& figura);

// The circle, the centre axes and one static vector per phase, in the current colour.
void DrawStaticFigure(const Figura& figura, std::initializer_list<double> fasi);

// The first phasor of a frame, in colour 14: its tip at phase costfase, stored
// in angolo, then the circle, the vector, the trace axes, the trace point and
// the projections. The frame's row of the run's table begins with t, the angle
// and the tip, under the columns given.
void DrawPhasor(Figura& figura, double costfase, double& angolo,
                const Colonne& colonne = kVettore);

// The second phasor of sinus, in colour 10: only the circle and the trace point.
// Its angle and tip complete the frame's row.
void DrawTracePhasor(Figura& figura, double costfase, double& angolo,
                     const Colonne& colonne = kSecondoVettore);

// The rest of a frame: the pause, the erase of the vector and projections at the
// last computed tip, and the advance of time and of the trace column.
void EndFrame(Figura& figura, Passo passo);

}  // namespace pc::phasor
