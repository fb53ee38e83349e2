// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/number_format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <regex>
#include <string>

#include "tests/support/c_environment.h"

namespace aula {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string LibraryE(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%e", value);
  return text;
}

double FromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

double EightDigitsScaled(uint64_t bits) {
  double digits = static_cast<double>(bits % 9000000 * 10 + 10000005);
  if ((bits >> 8) % 8 == 0) digits = 99999995.0;
  int power = static_cast<int>((bits >> 32) % 601) - 300;
  return power >= 0 ? digits * std::pow(10.0, power) : digits / std::pow(10.0, -power);
}

struct Formatted {
  double value;
  const char* text;
};

const Formatted kFormatted[] = {
    {1000 * 0.000001, "1.000000e-03"},
    {0.0, "0.000000e+00"},
    {-0.0, "-0.000000e+00"},
    {-1.5, "-1.500000e+00"},
    {123456789.0, "1.234568e+08"},
    {1e100, "1.000000e+100"},
    {DBL_MAX, "1.797693e+308"},
    {-DBL_MAX, "-1.797693e+308"},
    {DBL_MIN, "2.225074e-308"},
    {std::numeric_limits<double>::denorm_min(), "4.940656e-324"},
    // The double nearest 9.9999995e5 lies below it; the one nearest 9.9999996e5 rounds up.
    {9.9999995e5, "9.999999e+05"},
    {9.9999996e5, "1.000000e+06"},
    {0.00099999995, "1.000000e-03"},
    {9.9999995e-100, "9.999999e-100"},
    // Exact halves go to the even last digit.
    {1000000.5, "1.000000e+06"},
    {1000001.5, "1.000002e+06"},
    {9999999.5, "1.000000e+07"},
    {kInf, "+INF"},
    {-kInf, "-INF"},
    {kNaN, "+NAN"},
    {-kNaN, "-NAN"},
};

TEST(FormatE, GivesTheTextOfEachValue) {
  for (const Formatted& formatted : kFormatted) {
    EXPECT_EQ(FormatE(formatted.value), formatted.text) << std::hexfloat << formatted.value;
  }
}

TEST(FormatE, FiniteTextsMatchTheLibrarysE) {
  for (const Formatted& formatted : kFormatted) {
    if (!std::isfinite(formatted.value)) continue;
    EXPECT_EQ(FormatE(formatted.value), LibraryE(formatted.value));
  }
}

// One digit, a point, six digits, e, a sign and two or three exponent digits.
TEST(FormatE, RandomDoublesMatchTheLibrarysE) {
  const std::regex shape("-?[0-9]\\.[0-9]{6}e[+-][0-9]{2,3}");
  std::mt19937_64 random(20240521);
  int compared = 0;
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = random();
    double value = FromBits(bits);
    switch (i % 4) {
      case 1:  // subnormal
        value = FromBits(bits & 0x800fffffffffffffu);
        break;
      case 2:  // eight digits ending in 5, scaled: half-way cases and carries to a new power of ten
        value = EightDigitsScaled(bits);
        break;
      case 3:  // a neighbour of the last value
        value = std::nextafter(value, 0.0);
        break;
    }
    if (!std::isfinite(value)) continue;
    std::string text = FormatE(value);
    ASSERT_EQ(text, LibraryE(value)) << std::hexfloat << value;
    ASSERT_TRUE(std::regex_match(text, shape)) << text;
    ++compared;
  }
  EXPECT_GT(compared, 95000);
}

class FormatEWithRounding : public aula_test::RoundingDirectionTest {};

// Rounding is to nearest whatever direction the arithmetic has been set to.
TEST_P(FormatEWithRounding, RoundsToNearest) {
  const double values[] = {0.1, -0.1, 1.0000005, 2.0 / 3.0, -2.0 / 3.0, 1000000.5};
  std::string nearest[std::size(values)];
  for (size_t i = 0; i < std::size(values); ++i) nearest[i] = LibraryE(values[i]);
  ASSERT_EQ(std::fesetround(GetParam()), 0);
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(FormatE(values[i]), nearest[i]);
}

INSTANTIATE_TEST_SUITE_P(Directions, FormatEWithRounding, aula_test::kOtherRoundingDirections);

TEST(FormatE, KeepsThePointInACommaLocale) {
  aula_test::CommaLocale comma_locale;
  if (!comma_locale.set()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(FormatE(1.5), "1.500000e+00");
}

}  // namespace
}  // namespace aula
