// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/number_reader.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace aula {
namespace {

// Written exponents beyond these leave the range of the PC's widest reals.
constexpr int64_t kLargestExponent = 4932;
// Keeps the exponent being read well clear of int overflow, whatever its length.
constexpr int64_t kExponentCap = 1000000;
// Every double, and every midpoint between two doubles, has fewer significant
// digits than this, so the digits beyond it matter only by being non-zero.
constexpr size_t kKeptDigits = 800;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The C library's conversion, in the given rounding direction whatever the caller's.
double Convert(const std::string& text, int rounding) {
  int callers_rounding = std::fegetround();
  std::fesetround(rounding);
  double converted = std::strtod(text.c_str(), nullptr);
  std::fesetround(callers_rounding);
  return converted;
}

// The digits of a decimal number as read: 0.digits_ x 10^(point_ + exponent_).
class Decimal {
 public:
  explicit Decimal(bool negative) : negative_(negative) {}

  void AddIntegerDigit(char digit) {
    if (digits_.empty() && digit == '0') return;
    Keep(digit);
    ++point_;
  }

  void AddFractionDigit(char digit) {
    if (digits_.empty() && digit == '0') {
      --point_;
      return;
    }
    Keep(digit);
  }

  void SetExponent(int64_t written) { exponent_ = written; }

  double ToDouble() const { return std::copysign(Magnitude(), negative_ ? -1.0 : 1.0); }

 private:
  void Keep(char digit) {
    if (digits_.size() < kKeptDigits) {
      digits_ += digit;
    } else if (digit != '0') {
      dropped_non_zero_ = true;
    }
  }

  double Magnitude() const {
    if (digits_.empty()) return 0.0;  // zero, whatever its exponent
    if (exponent_ > kLargestExponent) return DBL_MAX;
    if (exponent_ < -kLargestExponent) return 0.0;
    // The value lies in [10^(e-1), 10^e): outside (1e-324, 1e309) no conversion is needed.
    int64_t e = point_ + exponent_;
    if (e > 309) return DBL_MAX;
    if (e < -323) return 0.0;
    // Integer digits and an exponent: no decimal point, whose character the locale could change.
    std::string text = digits_ + (dropped_non_zero_ ? "1" : "") + "e";
    text += std::to_string(e - static_cast<int64_t>(text.size() - 1));
    double magnitude = Convert(text, FE_TONEAREST);
    if (magnitude > DBL_MAX) return DBL_MAX;
    // Rounded to nearest, a value just below the smallest double still gives it.
    bool smallest = magnitude == std::numeric_limits<double>::denorm_min();
    if (smallest && Convert(text, FE_TOWARDZERO) == 0.0) return 0.0;
    return magnitude;
  }

  bool negative_;
  std::string digits_;  // without leading zeros
  bool dropped_non_zero_ = false;
  int64_t point_ = 0;
  int64_t exponent_ = 0;  // as written, capped
};

}  // namespace

NumberReader::NumberReader(LineSource source) : source_(std::move(source)) {}

std::string_view NumberReader::Unread() const {
  return std::string_view(buffer_).substr(position_);
}

int NumberReader::Peek() {
  while (position_ == buffer_.size()) {
    std::string line;
    if (ended_ || !source_(&line)) {
      ended_ = true;
      buffer_.clear();
      position_ = 0;
      return kEnd;
    }
    buffer_ = std::move(line);
    position_ = 0;
  }
  return static_cast<unsigned char>(buffer_[position_]);
}

char NumberReader::Take() { return buffer_[position_++]; }

bool NumberReader::SkipWhiteSpace() {
  while (IsWhiteSpace(Peek())) Take();
  return Peek() != kEnd;
}

bool NumberReader::TakeSign() {
  int head = Peek();
  if (head == '+' || head == '-') Take();
  return head == '-';
}

int NumberReader::Failure() { return Peek() == kEnd ? -1 : 0; }

int NumberReader::ReadDouble(double* value) {
  if (!SkipWhiteSpace()) return -1;
  bool has_sign = Peek() == '+' || Peek() == '-';
  bool negative = TakeSign();
  if (has_sign && Peek() == 'I') return ReadWord("INF", kInfinity, negative, value);
  if (has_sign && Peek() == 'N') return ReadWord("NAN", kNaN, negative, value);
  Decimal number(negative);
  bool any_digit = false;
  for (; IsDigit(Peek()); any_digit = true) number.AddIntegerDigit(Take());
  if (Peek() == '.') {
    Take();
    for (; IsDigit(Peek()); any_digit = true) number.AddFractionDigit(Take());
  }
  if (!any_digit) return Failure();
  number.SetExponent(ReadExponent());
  *value = number.ToDouble();
  return 1;
}

// An exponent marker without digits after it ends the number there, consumed.
int64_t NumberReader::ReadExponent() {
  if (Peek() != 'e' && Peek() != 'E') return 0;
  Take();
  bool negative = TakeSign();
  int64_t exponent = 0;
  while (IsDigit(Peek())) exponent = std::min(exponent * 10 + (Take() - '0'), kExponentCap);
  return negative ? -exponent : exponent;
}

int NumberReader::ReadWord(std::string_view word, double word_value, bool negative, double* value) {
  for (char letter : word) {
    if (Peek() != letter) return Failure();
    Take();
  }
  *value = std::copysign(word_value, negative ? -1.0 : 1.0);
  return 1;
}

int NumberReader::ReadShort(short* value) {
  if (!SkipWhiteSpace()) return -1;
  bool negative = TakeSign();
  if (!IsDigit(Peek())) return Failure();
  // Only the low 16 bits are kept, so any number of digits is safe.
  uint16_t low_bits = 0;
  while (IsDigit(Peek())) low_bits = static_cast<uint16_t>(low_bits * 10 + (Take() - '0'));
  if (negative) low_bits = static_cast<uint16_t>(0u - low_bits);
  *value = static_cast<short>(low_bits);
  return 1;
}

}  // namespace aula
