// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The fast path: the angle reduced to within pi/4 of a whole number of quarter
// turns (Cody and Waite's pi/2 in parts for the angles programs use, the bits of
// 2/pi beyond), then the Taylor polynomials in double-double arithmetic. Its
// error stays below 2^-100 of the value (2^-104 at worst on 3.2 million random
// angles); it claims 2^-90. When that does not decide the rounding, or the
// angle lies within 2^-30 of a whole quarter turn, the accurate path does.
#include "platform/pc/trig.h"

#include <cmath>
#include <limits>

#include "platform/pc/double_double.h"
#include "platform/pc/trig_parts.h"
#include "platform/pc/trig_reduction.h"

namespace pc {

namespace trig {

namespace {

using dd::Double2;

constexpr double kTrigLimit = 0x1p53;  // from here on the coprocessor gives up
constexpr double kSineIsAngleBelow = 0x1p-26;  // sin x = x, rounded, below this
constexpr double kCosineIsOneBelow = 0x1p-27;  // cos x = 1, rounded, below this

constexpr double kCodyWaiteBelow = 0x1p19;
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + kHalfPi4 + (about 4e-54): the first two
// with 32 bits, so that their products by a quadrant count below 2^19 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kHalfPi4 = 0x1.129024e088a68p-123;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr Double2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// A rest closer than this to a whole quarter turn goes to the accurate path,
// where the cancellation costs nothing.
constexpr double kSmallestRest = 0x1p-30;
constexpr double kClaimedError = 0x1p-90;

// sin r = r + r * (z * S(z)) and cos r = 1 + z * K(z), z = r^2: the Taylor
// coefficients, the larger in double-double, the small rest in double.
constexpr Double2 kSineHead[] = {
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},  // -1/3!
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},  // 1/5!
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},  // -1/7!
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},  // 1/9!
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},  // -1/11!
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},  // 1/13!
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},  // -1/15!
};
constexpr double kSineTail[] = {
    0x1.952c77030ad4ap-49,  // 1/17!
    -0x1.2f49b46814157p-57,  // -1/19!
    0x1.71b8ef6dcf572p-66,  // 1/21!
    -0x1.761b41316381ap-75,  // -1/23!
    0x1.3f3ccdd165fa9p-84,  // 1/25!
    -0x1.d1ab1c2dccea3p-94,  // -1/27!
    0x1.259f98b4358adp-103,  // 1/29!
};
constexpr Double2 kCosineHead[] = {
    {-0x1p-1, 0.0},  // -1/2!
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},  // 1/4!
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},  // -1/6!
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},  // 1/8!
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},  // -1/10!
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},  // 1/12!
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},  // -1/14!
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},  // 1/16!
};
constexpr double kCosineTail[] = {
    -0x1.6827863b97d97p-53,  // -1/18!
    0x1.e542ba4020225p-62,  // 1/20!
    -0x1.0ce396db7f853p-70,  // -1/22!
    0x1.f2cf01972f578p-80,  // 1/24!
    -0x1.88e85fc6a4e5ap-89,  // -1/26!
    0x1.0a18a2635085dp-98,  // 1/28!
    -0x1.3932c5047d60ep-108,  // -1/30!
};

// The head's coefficients after a tail's value p: c[n-1] + z * (... + z * p).
Double2 Horner(const Double2* head, int count, Double2 square, double tail_value) {
  Double2 value = {tail_value, 0.0};
  for (int i = count - 1; i >= 0; --i) value = dd::Add(dd::Multiply(value, square), head[i]);
  return value;
}

double TailValue(const double* tail, int count, double square) {
  double value = tail[count - 1];
  for (int i = count - 2; i >= 0; --i) value = value * square + tail[i];
  return value;
}

template <int kHead, int kTail>
Double2 Polynomial(const Double2 (&head)[kHead], const double (&tail)[kTail], Double2 square) {
  return Horner(head, kHead, square, TailValue(tail, kTail, square.hi));
}

// For |angle| <= pi/4 (and a little beyond).
Double2 SineOf(Double2 angle) {
  const Double2 square = dd::Multiply(angle, angle);
  const Double2 rest = dd::Multiply(square, Polynomial(kSineHead, kSineTail, square));
  return dd::Add(angle, dd::Multiply(angle, rest));
}

Double2 CosineOf(Double2 angle) {
  const Double2 square = dd::Multiply(angle, angle);
  return dd::Add({1.0, 0.0}, dd::Multiply(square, Polynomial(kCosineHead, kCosineTail, square)));
}

struct Reduced {
  bool available = false;
  int quadrant = 0;
  Double2 angle{};  // radians - quadrant * pi/2, modulo 4 quarter turns
};

// Cody and Waite: radians - k * pi/2 subtracted in parts, the first two exactly.
Reduced ReduceByParts(double radians) {
  const double shifter = 0x1.8p52;  // adding it rounds to a whole number
  const double k = (radians * kTwoOverPi + shifter) - shifter;
  const double first = radians - k * kHalfPi1;  // exact (Sterbenz)
  const Double2 second = dd::TwoSum(first, -(k * kHalfPi2));
  const Double2 third_part = dd::TwoProduct(k, kHalfPi3);
  const Double2 third = dd::TwoSum(second.hi, -third_part.hi);
  const double low = ((second.lo - third_part.lo) - k * kHalfPi4) + third.lo;
  Reduced reduced;
  reduced.angle = dd::TwoSum(third.hi, low);
  reduced.quadrant = static_cast<int>(k) & 3;
  reduced.available = k == 0 || std::fabs(reduced.angle.hi) >= kSmallestRest;
  return reduced;
}

// Payne and Hanek: the bits of 2/pi, for the largest angles.
Reduced ReduceByBits(double radians) {
  constexpr int kWords = 4;  // 128 bits
  const QuarterTurns turns = ReduceToQuarterTurns(radians, kWords);
  Double2 rest = {0.0, 0.0};
  double weight = 1.0;
  for (int word = kWords - 1; word >= 0; --word) {
    weight *= 0x1p-32;
    rest = dd::Add(rest, {turns.rest.words[word] * weight, 0.0});
  }
  Reduced reduced;
  reduced.available = rest.hi >= kSmallestRest;
  reduced.quadrant = turns.quadrant;
  reduced.angle = dd::Multiply(rest, kHalfPi);
  if (turns.negative) reduced.angle = {-reduced.angle.hi, -reduced.angle.lo};
  return reduced;
}

Reduced Reduce(double magnitude) {
  if (magnitude < kReduceFrom) return {true, 0, {magnitude, 0.0}};
  if (magnitude < kCodyWaiteBelow) return ReduceByParts(magnitude);
  return ReduceByBits(magnitude);
}

}  // namespace

Estimate FastEstimate(double radians, Function function) {
  const Reduced reduced = Reduce(std::fabs(radians));
  if (!reduced.available) return {};
  // cos(a) = sin(a + pi/2): one quarter turn further on.
  const int quadrant = (reduced.quadrant + (function == Function::kCosine ? 1 : 0)) & 3;
  Double2 value = quadrant & 1 ? CosineOf(reduced.angle) : SineOf(reduced.angle);
  bool negative = (quadrant & 2) != 0;
  if (function == Function::kSine && radians < 0) negative = !negative;
  if (negative) value = {-value.hi, -value.lo};
  return {true, value.hi, value.lo, std::fabs(value.hi) * kClaimedError};
}

namespace {

double CorrectlyRounded(double radians, Function function) {
  const Estimate estimate = FastEstimate(radians, function);
  if (estimate.available && RoundsSurely(estimate)) return estimate.hi;
  return AccurateValue(radians, function);
}

}  // namespace

}  // namespace trig

double sin(double radians) {
  const double magnitude = std::fabs(radians);
  if (!(magnitude < trig::kTrigLimit)) return std::numeric_limits<double>::quiet_NaN();
  if (magnitude < trig::kSineIsAngleBelow) return radians;  // keeps -0
  return trig::CorrectlyRounded(radians, trig::Function::kSine);
}

double cos(double radians) {
  const double magnitude = std::fabs(radians);
  if (!(magnitude < trig::kTrigLimit)) return std::numeric_limits<double>::quiet_NaN();
  if (magnitude < trig::kCosineIsOneBelow) return 1.0;
  return trig::CorrectlyRounded(radians, trig::Function::kCosine);
}

}  // namespace pc
