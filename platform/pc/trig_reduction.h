// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Argument reduction by the bits of 2/pi (Payne and Hanek's method): an angle
// as a whole number of quarter turns and what is left, exact to the width asked.
#pragma once

#include "platform/pc/trig_fixed.h"

namespace pc::trig {

struct QuarterTurns {
  int quadrant = 0;       // the nearest whole number of quarter turns, modulo 4
  bool negative = false;  // whether the rest is below that number
  Fixed rest;             // |angle / (pi/2) - that number|, at most 1/2
};

// For 0 <= radians < 2^53. The rest is cut below at its last fraction word:
// it is off by less than 1.001 units in its last place.
QuarterTurns ReduceToQuarterTurns(double radians, int fraction_words);

// pi/2 cut toward zero to the width.
Fixed HalfPi(int fraction_words);

}  // namespace pc::trig
