// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc/trig_reduction.h"

#include <cstring>

#include "platform/pc/trig_tables.h"

namespace pc::trig {

namespace {

// Table words beyond the rest's width: with these the bits of 2/pi left out
// move the product by less than 2^-11 units of the rest's last place.
constexpr int kGuardWords = 2;
constexpr int kMaxProductWords = kMaxFractionWords + kGuardWords + 2;

// A double in [0, 2^53) as significand * 2^exponent, with exponent <= 0.
void Decompose(double value, uint64_t* significand, int* exponent) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52) & 0x7ff;
  *significand = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) *significand |= uint64_t{1} << 52;
  *exponent = (biased == 0 ? 1 : biased) - 1075;
}

// The 32 bits of a little-endian number from this bit position up; 0 beyond it.
uint32_t WordAt(const std::array<uint32_t, kMaxProductWords>& number, int count, int position) {
  const int word = position / 32;
  const int shift = position % 32;
  const uint64_t low = word < count ? number[word] : 0;
  const uint64_t high = word + 1 < count ? number[word + 1] : 0;
  return static_cast<uint32_t>(((high << 32) | low) >> shift);
}

}  // namespace

QuarterTurns ReduceToQuarterTurns(double radians, int fraction_words) {
  uint64_t significand = 0;
  int exponent = 0;
  Decompose(radians, &significand, &exponent);
  // radians * 2/pi ~ significand * table * 2^(exponent - 32 * table_words), with
  // the table's words read as one whole number.
  const int table_words = fraction_words + kGuardWords;
  const uint32_t parts[2] = {static_cast<uint32_t>(significand),
                             static_cast<uint32_t>(significand >> 32)};
  std::array<uint32_t, kMaxProductWords> product{};
  const int product_words = table_words + 2;
  for (int i = 0; i < table_words; ++i) {
    uint64_t carry = 0;
    const uint32_t table_word = kTwoOverPi[table_words - 1 - i];
    for (int j = 0; j < 2; ++j) {
      carry += uint64_t{table_word} * parts[j] + product[i + j];
      product[i + j] = static_cast<uint32_t>(carry);
      carry >>= 32;
    }
    product[i + 2] = static_cast<uint32_t>(carry);
  }
  // The product's bit for 2^0 in quarter turns, and the rest's lowest bit.
  const int units_bit = 32 * table_words - exponent;
  const int lowest_bit = units_bit - 32 * fraction_words;
  QuarterTurns turns;
  turns.rest.fraction_words = fraction_words;
  for (int word = 0; word < fraction_words; ++word) {
    turns.rest.words[word] = WordAt(product, product_words, lowest_bit + 32 * word);
  }
  turns.quadrant = static_cast<int>(WordAt(product, product_words, units_bit) & 3);
  if (turns.rest.words[fraction_words - 1] >> 31) {  // past half a quarter turn: round up
    turns.rest = FixedSubtract(FixedOne(fraction_words), turns.rest);
    turns.quadrant = (turns.quadrant + 1) & 3;
    turns.negative = true;
  }
  return turns;
}

Fixed HalfPi(int fraction_words) {
  Fixed half_pi;
  half_pi.fraction_words = fraction_words;
  half_pi.words[fraction_words] = 1;
  for (int word = 0; word < fraction_words; ++word) {
    half_pi.words[fraction_words - 1 - word] = kHalfPiFraction[word];
  }
  return half_pi;
}

}  // namespace pc::trig
