// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 80-bit extended format's arithmetic where the compiler has no such type
// (WebAssembly, whose long double is the 128-bit quadruple format): every result
// is worked out in quadruple precision and rounded to a 64-bit significand, to
// nearest with ties to even, as the coprocessor rounds. The exponent range of
// the two formats is the same, and so are the tiny values' fixed steps.
//
// The quadruple result of +, -, * or / is itself rounded, to 113 bits, so this
// rounding is a double one; it can differ from the coprocessor only when that
// first rounding lands exactly on a 64-bit halfway point, which a product of
// two doubles (exact in 113 bits) never does, and other operations about once
// in 2^48.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace aula {

#ifdef __EMSCRIPTEN__
using Quad = long double;
#else
__extension__ typedef __float128 Quad;  // the same format, for the tests on x86-64
#endif
static_assert(sizeof(Quad) == 16, "the quadruple format is 16 bytes");

// Rounds a quadruple value to a 64-bit significand (63 fraction bits of its 112).
inline Quad RoundToExtended(Quad value) {
  constexpr int kDropped = 112 - 63;
  __extension__ typedef unsigned __int128 Bits;
  Bits bits;
  std::memcpy(&bits, &value, sizeof bits);
  const Bits sign = Bits{1} << 127;
  const unsigned exponent = static_cast<unsigned>(bits >> 112) & 0x7FFF;
  if (exponent == 0x7FFF) return value;  // infinite or not a number: nothing to round
  Bits magnitude = bits & ~sign;
  const Bits kept_lsb = (magnitude >> kDropped) & 1;
  // A carry out of the fraction moves into the exponent, up to infinity.
  magnitude += (Bits{1} << (kDropped - 1)) - 1 + kept_lsb;
  magnitude &= ~((Bits{1} << kDropped) - 1);
  bits = (bits & sign) | magnitude;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;

class Extended {
 public:
  constexpr Extended() = default;
  // Every integer and double the programs hold fits a 64-bit significand as it is.
  template <Arithmetic T>
  constexpr Extended(T value)
      : value_(static_cast<Quad>(value)) {}  // NOLINT: implicit, as for long double
  static Extended Rounded(Quad value) {
    Extended result;
    result.value_ = RoundToExtended(value);
    return result;
  }
  // Storing into a double or a float rounds once, from the 64-bit value.
  operator long double() const { return static_cast<long double>(value_); }
  Quad quad() const { return value_; }

  Extended operator-() const { return Rounded(-value_); }
  friend Extended operator+(Extended a, Extended b) { return Rounded(a.value_ + b.value_); }
  friend Extended operator-(Extended a, Extended b) { return Rounded(a.value_ - b.value_); }
  friend Extended operator*(Extended a, Extended b) { return Rounded(a.value_ * b.value_); }
  friend Extended operator/(Extended a, Extended b) { return Rounded(a.value_ / b.value_); }

 private:
  Quad value_ = 0;
};

// With a plain number on either side the operation stays extended (an exact
// match, preferred to the built-in operation on the converted value).
template <Arithmetic T> Extended operator+(Extended a, T b) { return a + Extended(b); }
template <Arithmetic T> Extended operator+(T a, Extended b) { return Extended(a) + b; }
template <Arithmetic T> Extended operator-(Extended a, T b) { return a - Extended(b); }
template <Arithmetic T> Extended operator-(T a, Extended b) { return Extended(a) - b; }
template <Arithmetic T> Extended operator*(Extended a, T b) { return a * Extended(b); }
template <Arithmetic T> Extended operator*(T a, Extended b) { return Extended(a) * b; }
template <Arithmetic T> Extended operator/(Extended a, T b) { return a / Extended(b); }
template <Arithmetic T> Extended operator/(T a, Extended b) { return Extended(a) / b; }

}  // namespace aula
