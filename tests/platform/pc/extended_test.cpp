// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace aula {
namespace {

// The 80-bit value's bits, so that a difference in the last place shows.
std::string Bits(long double value) {
  // Only ten bytes hold the value. The rest of a long double is padding with no fixed content,
  // which could make equal values look different.
  unsigned char bytes[10];
  std::memcpy(bytes, &value, sizeof bytes);
  char text[32];
  // The lowest byte is stored first, so bytes 9 and 8 are the sign and exponent and the other
  // eight the significand: 1.0 gives "3fff 8000000000000000".
  std::snprintf(text, sizeof text, "%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x", bytes[9], bytes[8],
                bytes[7], bytes[6], bytes[5], bytes[4], bytes[3], bytes[2], bytes[1], bytes[0]);
  return text;
}

// The machine's own 80-bit arithmetic is the reference.
void ExpectSame(Extended got, long double want, const char* what) {
  // A NaN need only be matched by a NaN, whatever its sign and payload. Zeros and infinities go on
  // to the comparison of bits, so their signs must agree.
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(static_cast<long double>(got))) << what;
    return;
  }
  EXPECT_EQ(Bits(got), Bits(want)) << what;
}

// Doubles of every size, with random significands, both signs.
double RandomDouble(std::mt19937_64& random, int exponent_range) {
  std::uniform_int_distribution<int> exponent(-exponent_range, exponent_range);
  std::uniform_int_distribution<uint64_t> fraction(0, (uint64_t{1} << 52) - 1);
  // The fraction is below 2^52, so it converts to double exactly and the significand lies from 1
  // up to, but not including, 2.
  const double significand = 1.0 + std::ldexp(static_cast<double>(fraction(random)), -52);
  const double sign = random() & 1 ? -1.0 : 1.0;
  return sign * std::ldexp(significand, exponent(random));
}

TEST(ExtendedTest, EachOperationRoundsAsThe80BitFormat) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds keep the exponents within 40 of zero, where the operands of a sum often overlap.
    // Even rounds go to 1000, where the smaller operand can vanish in a sum and products can leave
    // the range of a double.
    const double a = RandomDouble(random, i % 2 ? 40 : 1000);
    const double b = RandomDouble(random, i % 2 ? 40 : 1000);
    const long double la = a;
    const long double lb = b;
    ExpectSame(Extended(a) + b, la + lb, "a + b");
    ExpectSame(Extended(a) - b, la - lb, "a - b");
    ExpectSame(Extended(a) * b, la * lb, "a * b");
    ExpectSame(Extended(a) / b, la / lb, "a / b");
    ExpectSame(-Extended(a), -la, "-a");
  }
}

// Expressions as the programs write them: each step rounded to 64 bits, the
// next working on the rounded value.
TEST(ExtendedTest, ChainsKeepTheRoundedIntermediates) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    const double a = RandomDouble(random, 30);
    const double b = RandomDouble(random, 30);
    const double c = RandomDouble(random, 30);
    const double d = RandomDouble(random, 30);
    const long double la = a;
    ExpectSame((Extended(a) * b + c) / d, (la * b + c) / d, "(a * b + c) / d");
    ExpectSame(Extended(a) / b / c * d, la / b / c * d, "a / b / c * d");
    ExpectSame(1 - Extended(a) / b * 0.35f, 1 - la / b * 0.35f, "1 - a / b * 0.35f");
    ExpectSame((Extended(a) - b) * (Extended(c) + d), (la - b) * (static_cast<long double>(c) + d),
               "(a - b) * (c + d)");
  }
}

TEST(ExtendedTest, HalfwayValuesGoToTheEvenNeighbour) {
  const double kHalfStep = std::ldexp(1.0, -64);  // half the last place of 1 in 64 bits
  ExpectSame(Extended(1.0) + kHalfStep, 1.0L + kHalfStep, "1 + half a step stays 1");
  // The last of the 64 bits is set here, so half a step more is a tie that goes up to 1 + 2^-62. A
  // double cannot hold this value, which is why it enters through Quad and Rounded.
  const long double odd = 1.0L + std::ldexp(1.0L, -63);
  ExpectSame(Extended::Rounded(static_cast<Quad>(odd)) + kHalfStep, odd + kHalfStep,
             "an odd last place goes up");
  ExpectSame(Extended(-1.0) - kHalfStep, -1.0L - kHalfStep, "and the same below zero");
}

TEST(ExtendedTest, TheRangeIsThe80BitRange) {
  const double big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  ExpectSame(Extended(big) * big, static_cast<long double>(big) * big, "beyond the doubles");
  // The largest double is just under 2^1024 and the 80-bit range ends just under 2^16384, so
  // sixteen factors still fit and the seventeenth gives infinity.
  ExpectSame(Extended(big) * big * big * big * big * big * big * big * big * big * big * big * big *
                 big * big * big * big,
             static_cast<long double>(big) * big * big * big * big * big * big * big * big * big *
                 big * big * big * big * big * big * big,
             "beyond the extended range: infinity");
  // Down to the 80-bit format's own tiny values, with their fixed step.
  Extended small = 1.0;
  long double reference = 1.0L;
  for (int i = 0; i < 16; ++i) {
    // Each pass scales by about 2^-1074.5. The sixteenth falls below the smallest 80-bit value, so
    // both sides must reach zero together.
    small = small * tiny * 0.7;
    reference = reference * tiny * 0.7;
    ExpectSame(small, reference, "a tiny product");
  }
  ExpectSame(Extended(0.0) / 0.0, 0.0L / 0.0, "not a number");
  // big * 2 is beyond the doubles. The extended intermediate holds it, so dividing by 4 gives
  // exactly big / 2 instead of infinity.
  EXPECT_EQ(static_cast<double>(Extended(big) * 2 / 4), big / 2)
      << "storing rounds once, at the end";
}

}  // namespace
}  // namespace aula
