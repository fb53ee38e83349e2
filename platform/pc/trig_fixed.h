// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Unsigned fixed-point numbers of many 32-bit words, for the sine and cosine's
// accurate path: integer arithmetic only, exact but for the cuts each operation
// states, so every build gives the same bits.
#pragma once

#include <array>
#include <cstdint>

namespace pc::trig {

// The most fraction words a number can have (1024 bits).
constexpr int kMaxFractionWords = 32;

// A value in [0, 2^32): words[0] .. words[fraction_words - 1] are the fraction,
// least significant first, and words[fraction_words] the integer part.
struct Fixed {
  int fraction_words = 0;
  std::array<uint32_t, kMaxFractionWords + 1> words{};
};

// 1, and a count of units in the last place, at a width.
Fixed FixedOne(int fraction_words);
Fixed FixedUnits(int fraction_words, uint32_t count);
// The exact value of a double in [0, 2^32) whose bits fit the width.
Fixed FixedFromDouble(double value, int fraction_words);
bool FixedIsZero(const Fixed& value);
// a + b; a - b when a >= b (otherwise it wraps); a * b cut toward zero to the
// width; a / divisor cut toward zero. Both operands have the same width.
Fixed FixedAdd(const Fixed& a, const Fixed& b);
Fixed FixedSubtract(const Fixed& a, const Fixed& b);
Fixed FixedMultiply(const Fixed& a, const Fixed& b);
Fixed FixedDivide(const Fixed& a, uint32_t divisor);
// The double nearest the value (ties to even), for values from 2^-1000 up.
double FixedToDouble(const Fixed& value);

}  // namespace pc::trig
