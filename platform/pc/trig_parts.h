// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The two ways the sine and cosine are worked out (Ziv's strategy): a fast
// estimate in double-double arithmetic with a bound on its error, used when the
// bound leaves one rounding possible; otherwise the accurate path in fixed-point
// integers, widened until it decides. Apart, for the tests.
#pragma once

namespace pc::trig {

enum class Function { kSine, kCosine };

// Below this (just under pi/4) an angle needs no reduction.
constexpr double kReduceFrom = 0.785;

struct Estimate {
  bool available = false;  // false: the angle is one the fast path leaves alone
  double hi = 0;
  double lo = 0;
  double bound = 0;  // |sin or cos - (hi + lo)| <= bound
};

// For 2^-27 <= |radians| < 2^53.
Estimate FastEstimate(double radians, Function function);

// The correctly rounded value, for 2^-27 <= |radians| < 2^53.
double AccurateValue(double radians, Function function);

// Whether hi + lo, known to within bound, has one nearest double: hi.
inline bool RoundsSurely(const Estimate& estimate) {
  return estimate.hi + (estimate.lo + estimate.bound) == estimate.hi &&
         estimate.hi + (estimate.lo - estimate.bound) == estimate.hi;
}

}  // namespace pc::trig
