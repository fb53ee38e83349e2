// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc/trig_fixed.h"

#include <cstring>

namespace pc::trig {

namespace {

// Does schoolbook arithmetic on arrays of 32-bit words, lowest first, with 64-bit intermediates to
// hold what passes between words. A double enters by its bit pattern, goes through the word loops
// and leaves through a single rounding to nearest. The arithmetic takes its width from the first
// operand, so a second one of another width would be read with its words misaligned.
int WordCount(const Fixed& value) { return value.fraction_words + 1; }

// The bit at this position (0 = the lowest fraction bit), 0 beyond the number.
int BitAt(const Fixed& value, int position) {
  // FixedToDouble asks for negative positions when the highest 1 bit is below 52; reading them as
  // 0 pads the significand.
  if (position < 0 || position >= 32 * WordCount(value)) return 0;
  return (value.words[position / 32] >> (position % 32)) & 1;
}

// The position of the highest 1 bit; -1 for zero.
int HighestBit(const Fixed& value) {
  for (int word = WordCount(value) - 1; word >= 0; --word) {
    for (int bit = 31; bit >= 0; --bit) {
      if ((value.words[word] >> bit) & 1) return 32 * word + bit;
    }
  }
  return -1;
}

bool AnyBitBelow(const Fixed& value, int position) {
  for (int bit = 0; bit < position; ++bit) {
    if (BitAt(value, bit)) return true;
  }
  return false;
}

// significand * 2^exponent, for a significand below 2^54 and an exponent that
// keeps the result a normal double: exact.
double Scaled(uint64_t significand, int exponent) {
  double power = 1.0;
  const uint64_t power_bits = static_cast<uint64_t>(exponent + 1023) << 52;
  std::memcpy(&power, &power_bits, sizeof power);
  return static_cast<double>(significand) * power;
}

}  // namespace

Fixed FixedOne(int fraction_words) {
  Fixed one;
  one.fraction_words = fraction_words;
  one.words[fraction_words] = 1;
  return one;
}

Fixed FixedUnits(int fraction_words, uint32_t count) {
  Fixed units;
  units.fraction_words = fraction_words;
  units.words[0] = count;
  return units;
}

Fixed FixedFromDouble(double value, int fraction_words) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52) & 0x7ff;
  uint64_t significand = bits & ((uint64_t{1} << 52) - 1);
  // Zero and subnormals have a biased exponent of 0 and no implicit leading bit.
  if (biased != 0) significand |= uint64_t{1} << 52;
  // value = significand * 2^shift, where shift counts from the lowest fraction bit.
  const int shift = (biased == 0 ? 1 : biased) - 1075 + 32 * fraction_words;
  Fixed result;
  result.fraction_words = fraction_words;
  // For 1.0 at 8 fraction words shift is 1023 - 1075 + 256 = 204, so bit 52 lands at position 256,
  // the lowest bit of words[8]. Bits outside the number are dropped.
  for (int bit = 0; bit < 53; ++bit) {
    const int position = bit + shift;
    if (((significand >> bit) & 1) && position >= 0 && position < 32 * WordCount(result)) {
      result.words[position / 32] |= uint32_t{1} << (position % 32);
    }
  }
  return result;
}

bool FixedIsZero(const Fixed& value) { return HighestBit(value) < 0; }

Fixed FixedAdd(const Fixed& a, const Fixed& b) {
  Fixed sum = a;
  uint64_t carry = 0;
  for (int word = 0; word < WordCount(a); ++word) {
    // The carry is at most 1; one out of the integer word is lost.
    carry += uint64_t{a.words[word]} + b.words[word];
    sum.words[word] = static_cast<uint32_t>(carry);
    carry >>= 32;
  }
  return sum;
}

Fixed FixedSubtract(const Fixed& a, const Fixed& b) {
  Fixed difference = a;
  int64_t borrow = 0;
  for (int word = 0; word < WordCount(a); ++word) {
    // At the extreme, 0 - (2^32 - 1) - 1 is -2^32: adding 2^32 gives 0 and the borrow stays 1.
    int64_t part = int64_t{a.words[word]} - b.words[word] - borrow;
    borrow = part < 0 ? 1 : 0;
    if (part < 0) part += int64_t{1} << 32;
    difference.words[word] = static_cast<uint32_t>(part);
  }
  return difference;
}

Fixed FixedMultiply(const Fixed& a, const Fixed& b) {
  const int count = WordCount(a);
  std::array<uint32_t, 2 * (kMaxFractionWords + 1)> product{};
  for (int i = 0; i < count; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < count; ++j) {
      // This cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      carry += uint64_t{a.words[i]} * b.words[j] + product[i + j];
      product[i + j] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    // Plain assignment is enough, as earlier rows reached no further than product[i + count - 1].
    product[i + count] = static_cast<uint32_t>(carry);
  }
  // The product has twice the fraction words: drop the lower half.
  Fixed result;
  result.fraction_words = a.fraction_words;
  // With 8 fraction words, 1 * 1 sets product[16], which comes back as words[8]. The topmost
  // product word is not copied, so a product of 2^32 or more loses its high part.
  for (int word = 0; word < count; ++word) result.words[word] = product[word + a.fraction_words];
  return result;
}

Fixed FixedDivide(const Fixed& a, uint32_t divisor) {
  Fixed quotient = a;
  uint64_t remainder = 0;
  for (int word = WordCount(a) - 1; word >= 0; --word) {
    // The remainder is below the divisor, so the quotient of this step fits 32 bits. The divisor
    // must not be 0.
    const uint64_t part = (remainder << 32) | a.words[word];
    quotient.words[word] = static_cast<uint32_t>(part / divisor);
    remainder = part % divisor;
  }
  return quotient;
}

double FixedToDouble(const Fixed& value) {
  const int top = HighestBit(value);
  if (top < 0) return 0.0;
  const int lowest_kept = top - 52;
  uint64_t significand = 0;
  for (int bit = top; bit >= lowest_kept; --bit) significand = (significand << 1) | BitAt(value, bit);
  const bool round_bit = BitAt(value, lowest_kept - 1);
  const bool sticky = AnyBitBelow(value, lowest_kept - 1);
  // An exact half goes to the even neighbour: kept bits ending in 0 stay, those ending in 1 go up.
  if (round_bit && (sticky || (significand & 1))) ++significand;  // 2^53 stays exact
  return Scaled(significand, lowest_kept - 32 * value.fraction_words);
}

}  // namespace pc::trig
