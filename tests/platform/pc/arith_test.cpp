// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/arith.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pc {
namespace {

TEST(TruncPixel, CutsTowardZeroAndSaturates) {
  const real inf = std::numeric_limits<real>::infinity();
  struct Case {
    real value;
    pixel expected;
  };
  const Case cases[] = {
      {149.7L, 149},     {-10.5L, -10},       {0.999L, 0},      {-0.999L, 0},
      {32767.9L, 32767}, {-32768.9L, -32768}, {1e10L, 32767},   {-1e10L, -32768},
      {1e4000L, 32767},  {inf, kNoPixel},     {-inf, kNoPixel}, {std::nanl(""), kNoPixel},
  };
  for (const Case& c : cases) EXPECT_EQ(trunc_pixel(c.value), c.expected) << (double)c.value;
}

TEST(Extended, ProductsKeepTheExtendedSignificand) {
  // The doubles nearest 0.7, 0.35 and 0.15 lie below those decimals: in extended
  // precision the products stay below the whole number, in double they round up to it.
  short ampy = 480;
  EXPECT_EQ(trunc_pixel(ext(ampy) * 0.7), 335);
  EXPECT_EQ(trunc_pixel(ext(ampy) * 0.35), 167);
  EXPECT_EQ(trunc_pixel(ext(ampy) * 0.15), 71);
  EXPECT_EQ(static_cast<int>(ampy * 0.7), 336);
}

}  // namespace
}  // namespace pc
