// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The PC's arithmetic, for the programs: expressions are evaluated with a 64-bit
// significand (the 80-bit extended format) and rounded to double only when stored,
// and a real becomes a pixel coordinate by cutting its fraction toward zero.
#pragma once

#include <climits>
#include <limits>

#include "platform/pc/trig.h"  // the programs' sin and cos

#ifdef __EMSCRIPTEN__
#include "platform/pc/extended.h"  // WebAssembly has no 80-bit type: its arithmetic, rounded
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "aula needs long double to be the 80-bit extended format (x86-64): "
              "the programs' pixels depend on a 64-bit significand");
#endif

namespace pc {

// The evaluation format. Start an expression with ext(...) so that every
// operation after it is done in extended precision; assigning the result to a
// double rounds it, as the PC did when storing.
#ifdef __EMSCRIPTEN__
using real = aula::Extended;
#else
using real = long double;
#endif
constexpr real ext(double value) { return value; }

// A screen coordinate: a 16-bit value, or kNoPixel for a value that was not a
// number. A drawing call that receives kNoPixel draws nothing.
using pixel = int;
constexpr pixel kNoPixel = INT_MIN;

// Cuts the fraction toward zero (149.7 gives 149, -10.5 gives -10). A finite
// value beyond the 16-bit range saturates at -32768 or 32767; an infinite or
// NaN value gives kNoPixel.
pixel trunc_pixel(real value);

}  // namespace pc
