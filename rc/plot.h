// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the graph frame and both phases draw with: the plot window, the rows of
// the curves and the colours derived from the base colour; and what both phases
// hand to the run's table.
#pragma once

#include "platform/pc/arith.h"

namespace pc::rc {

// Makes the plot window, screen pixels (64, 96) to (576, 432) with clipping on,
// the active viewport.
void SetPlotWindow();

// The voltage drawn on row 0: E, or in the charged variant V0 when E does not exceed it.
double VoltageScale();

// The row of a value drawn against the value on row 0: scale on row 0, zero on
// the time axis (row 167), -scale on row 335.
pixel RowOf(double value, double scale);

// color + offset as the PC adds its 16-bit ints: 32767 + 1 wraps to -32768.
short ColorPlus(short offset);

// A step's voltage segment, from the voltage at its start to the new one, in color + 2.
void DrawVoltageSegment(double xin, double Vin, double xfin, double Vnew, double scale);
// A step's current dash, across the step at one row, in color + 3.
void DrawCurrentDash(double xin, double xfin, pixel row);

// The phase's time t with the voltage V and the current I as they stand: a row
// of the run's table, under the phase's name ("carica" or "scarica").
void RecordStep(const char* fase, double t);

}  // namespace pc::rc
