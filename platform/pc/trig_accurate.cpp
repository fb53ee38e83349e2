// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The accurate path: the reduced angle and the Taylor series of its sine or
// cosine in fixed point, with a bound on the error in units of the last place;
// the result is taken once both ends of the bound round to the same double,
// with the width doubled each time they do not.
#include <cmath>

#include "platform/pc/trig_parts.h"
#include "platform/pc/trig_reduction.h"

namespace pc::trig {

namespace {

constexpr int kFirstWidth = 8;  // 256 bits

struct Bounded {
  Fixed value;
  uint32_t error_units = 0;  // |true - value| <= error_units last-place units
};

// sin(angle) (first_power 1) or cos(angle) (first_power 0) for 0 <= angle <= pi/4
// (and a little beyond): the alternating series, added until its terms vanish.
// Each term is off by at most 3 units; every partial sum is positive.
Bounded Series(const Fixed& angle, int first_power) {
  const Fixed square = FixedMultiply(angle, angle);
  Fixed term = first_power == 1 ? angle : FixedOne(angle.fraction_words);
  Bounded sum{term, 4};
  bool subtract = true;
  for (uint32_t power = first_power + 2; !FixedIsZero(term); power += 2, subtract = !subtract) {
    term = FixedDivide(FixedMultiply(term, square), (power - 1) * power);
    sum.value = subtract ? FixedSubtract(sum.value, term) : FixedAdd(sum.value, term);
    sum.error_units += 3;
  }
  return sum;
}

// The angle's sine or cosine, worked out at this width, and whether its sign is
// negative.
struct Attempt {
  Bounded magnitude;
  bool negative = false;
};

Attempt Evaluate(double radians, Function function, int fraction_words) {
  const double magnitude = std::fabs(radians);
  Fixed angle;
  int quadrant = 0;
  bool angle_negative = false;
  int angle_error = 0;
  if (magnitude < kReduceFrom) {
    angle = FixedFromDouble(magnitude, fraction_words);  // exact
  } else {
    const QuarterTurns turns = ReduceToQuarterTurns(magnitude, fraction_words);
    angle = FixedMultiply(turns.rest, HalfPi(fraction_words));
    quadrant = turns.quadrant;
    angle_negative = turns.negative;
    angle_error = 4;  // the rest's cut, pi/2's and the product's
  }
  // cos(a) = sin(a + pi/2): one quarter turn further on.
  if (function == Function::kCosine) quadrant = (quadrant + 1) & 3;
  const bool cosine_of_angle = quadrant & 1;
  Attempt attempt;
  attempt.magnitude = Series(angle, cosine_of_angle ? 0 : 1);
  attempt.magnitude.error_units += angle_error;
  attempt.negative = (quadrant & 2) != 0;
  if (!cosine_of_angle && angle_negative) attempt.negative = !attempt.negative;
  if (function == Function::kSine && radians < 0) attempt.negative = !attempt.negative;
  return attempt;
}

}  // namespace

double AccurateValue(double radians, Function function) {
  for (int width = kFirstWidth;; width *= 2) {
    const Attempt attempt = Evaluate(radians, function, width);
    const Fixed& value = attempt.magnitude.value;
    const Fixed error = FixedUnits(width, attempt.magnitude.error_units);
    // The value is far above its error: a sine or cosine here is above 2^-70.
    const double low = FixedToDouble(FixedSubtract(value, error));
    const double high = FixedToDouble(FixedAdd(value, error));
    // No double input needs the widest width (the hardest known need about 2^-120);
    // should one, its nearest value at that width is the best there is.
    if (low == high || width == kMaxFractionWords) {
      const double rounded = FixedToDouble(value);
      return attempt.negative ? -rounded : rounded;
    }
  }
}

}  // namespace pc::trig
