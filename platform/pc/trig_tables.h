// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Constant bits for the sine and cosine, 32 to a word, most significant first.
#pragma once

#include <array>
#include <cstdint>

namespace pc::trig {

constexpr int kTableWords = 40;  // 1280 bits
// 2/pi = 0.a2f9836e... : the fraction's bits (its integer part is 0).
extern const std::array<uint32_t, kTableWords> kTwoOverPi;
// pi/2 = 1.921fb544... : the fraction's bits after the integer part 1.
extern const std::array<uint32_t, kTableWords> kHalfPiFraction;

}  // namespace pc::trig
