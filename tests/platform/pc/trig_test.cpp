// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The sine and cosine's edges: where they give up, signed zeros, tiny angles.
// Their values everywhere else are checked against MPFR (trig_mpfr_test.cpp).
#include "platform/pc/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pc {
namespace {

TEST(Trig, GiveNanFromTwoToThe53) {
  const double limit = 0x1p53;
  const double inf = std::numeric_limits<double>::infinity();
  for (const double x : {limit, -limit, std::nextafter(limit, inf), 1e300, inf, -inf,
                         std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(pc::sin(x))) << x;
    EXPECT_TRUE(std::isnan(pc::cos(x))) << x;
  }
  const double below = std::nextafter(limit, 0.0);
  EXPECT_FALSE(std::isnan(pc::sin(below)));
  EXPECT_FALSE(std::isnan(pc::cos(-below)));
}

TEST(Trig, KeepTheSignOfZeroAndOfTinyAngles) {
  EXPECT_TRUE(std::signbit(pc::sin(-0.0)));
  EXPECT_FALSE(std::signbit(pc::sin(0.0)));
  EXPECT_EQ(pc::cos(-0.0), 1.0);
  const double smallest = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(pc::sin(-smallest), -smallest);
  EXPECT_EQ(pc::sin(0x1.fffffffffffffp-27), 0x1.fffffffffffffp-27);
  EXPECT_EQ(pc::cos(0x1p-27), 1.0);
  EXPECT_EQ(pc::cos(0x1p-26), 1.0 - 0x1p-53);  // the double below 1
}

TEST(Trig, AreOddAndEven) {
  for (const double x : {0.5, 1.0, 2.0, 3.14, 1e5, 123456789.0, 0x1p52}) {
    EXPECT_EQ(pc::sin(-x), -pc::sin(x)) << x;
    EXPECT_EQ(pc::cos(-x), pc::cos(x)) << x;
  }
}

}  // namespace
}  // namespace pc
