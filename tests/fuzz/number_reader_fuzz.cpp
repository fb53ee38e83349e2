// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary input to the number reader, line by line, with a mix of double
// and short readings, and checks each reading against what its characters mean.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run/number_reader.h"

namespace {

using aula::NumberReader;

constexpr uint64_t kDoubleBefore = 0x7ff4dead0000beefu;  // a NaN no reading produces
constexpr short kShortBefore = 0x5a5a;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  int length = static_cast<int>(text.size());
  std::fprintf(stderr, "number reader: %s [%.*s]\n", what, length, text.data());
  std::abort();
}

void Check(bool holds, const char* what, std::string_view text = {}) {
  if (!holds) Fail(what, text);
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint64_t Bits(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::vector<std::string> SplitLines(std::string_view input) {
  std::vector<std::string> lines;
  while (!input.empty()) {
    size_t end = input.find('\n');
    end = end == std::string_view::npos ? input.size() : end + 1;
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(end);
  }
  return lines;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  return text;
}

// The exponent as written, held within a range that still tells the limits apart.
long long WrittenExponent(std::string_view digits, bool negative) {
  long long exponent = 0;
  for (char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), 1000000LL);
  return negative ? -exponent : exponent;
}

// What a successful double reading of these characters must store, by the C
// library's conversion and the range rules; false when either of two results may do.
bool ExpectedDouble(std::string_view token, double* expected) {
  bool negative = token[0] == '-';
  std::string_view unsigned_token = token.substr(token[0] == '+' || negative ? 1 : 0);
  if (unsigned_token == "INF" || unsigned_token == "NAN") {
    double word = unsigned_token == "INF" ? std::numeric_limits<double>::infinity() : std::nan("");
    *expected = std::copysign(word, negative ? -1.0 : 1.0);
    return true;
  }
  size_t marker = unsigned_token.find_first_of("eE");
  std::string_view mantissa = unsigned_token.substr(0, marker);
  std::string_view exponent;
  if (marker != std::string_view::npos) exponent = unsigned_token.substr(marker + 1);
  bool exponent_negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '+' || exponent_negative)) exponent.remove_prefix(1);
  for (char c : exponent) Check(IsDigit(c), "exponent with a non-digit", token);
  double sign = negative ? -1.0 : 1.0;
  if (mantissa.find_first_of("123456789") == std::string_view::npos) {
    *expected = std::copysign(0.0, sign);
    return true;
  }
  long long written = WrittenExponent(exponent, exponent_negative);
  if (written > 4932 || written < -4932) {
    *expected = std::copysign(written > 0 ? DBL_MAX : 0.0, sign);
    return true;
  }
  std::string text(token.substr(0, token.size() - unsigned_token.size() + mantissa.size()));
  if (!exponent.empty()) text += "e" + std::to_string(written);
  char* end = nullptr;
  double converted = std::strtod(text.c_str(), &end);
  Check(end == text.c_str() + text.size(), "characters no number has", token);
  if (std::isinf(converted)) converted = std::copysign(DBL_MAX, sign);
  *expected = converted;
  // Just below the smallest double is zero, though it rounds to that double.
  return std::fabs(converted) != std::numeric_limits<double>::denorm_min();
}

void CheckDouble(std::string_view token, double value) {
  Check(!token.empty(), "a number from no characters");
  double expected;
  bool exact = ExpectedDouble(token, &expected);
  if (std::isnan(expected)) {
    Check(std::isnan(value) && std::signbit(value) == std::signbit(expected), "wrong NaN", token);
  } else if (exact) {
    Check(Bits(value) == Bits(expected), "wrong double", token);
  } else {
    Check(Bits(value) == Bits(expected) || Bits(value) == Bits(std::copysign(0.0, expected)),
          "wrong double near the smallest", token);
  }
}

// 10^16 is a multiple of 2^16, so the last 16 digits decide the low 16 bits.
void CheckShort(std::string_view token, short value) {
  Check(!token.empty(), "a short from no characters");
  bool negative = token[0] == '-';
  std::string_view digits = token.substr(token[0] == '+' || negative ? 1 : 0);
  Check(!digits.empty(), "a short from no digits", token);
  for (char c : digits) Check(IsDigit(c), "a short from a non-digit", token);
  if (digits.size() > 16) digits = digits.substr(digits.size() - 16);
  uint64_t low = std::strtoull(std::string(digits).c_str(), nullptr, 10) % 65536;
  if (negative) low = (65536 - low) % 65536;
  Check(static_cast<uint16_t>(value) == low, "wrong short", token);
}

// What a failed reading may have consumed: a sign, a point after it, or the start of INF or NAN.
void CheckFailedToken(std::string_view token, bool real) {
  std::string_view rest = token;
  bool has_sign = !rest.empty() && (rest[0] == '+' || rest[0] == '-');
  if (has_sign) rest.remove_prefix(1);
  if (!real) {
    Check(rest.empty(), "a failed short consumed more than a sign", token);
    return;
  }
  bool allowed = rest.empty() || rest == "." ||
                 (has_sign && (rest == "I" || rest == "IN" || rest == "N" || rest == "NA"));
  Check(allowed, "a failed double consumed too much", token);
}

enum class Outcome { kMoved, kStuck, kEnded };

class Run {
 public:
  explicit Run(std::vector<std::string> lines)
      : lines_(std::move(lines)), reader_([this](std::string* line) { return Next(line); }) {}

  // Makes one reading and checks it and what it left.
  Outcome Step(bool real) {
    size_t consumed_before = Consumed();
    size_t asked_before = asked_;
    double real_value;
    std::memcpy(&real_value, &kDoubleBefore, sizeof real_value);
    short short_value = kShortBefore;
    int result = real ? reader_.ReadDouble(&real_value) : reader_.ReadShort(&short_value);
    std::string_view consumed =
        std::string_view(delivered_).substr(consumed_before, Consumed() - consumed_before);
    std::string_view token = TrimLeft(consumed);
    Check(result >= -1 && result <= 1, "a result other than -1, 0, 1");
    if (result == 1) {
      real ? CheckDouble(token, real_value) : CheckShort(token, short_value);
      std::string_view unread = reader_.Unread();
      Check(unread.empty() || !IsDigit(unread[0]) || token.back() == 'F' || token.back() == 'N',
            "a digit left after a number", token);
      return Outcome::kMoved;
    }
    Check(Bits(real_value) == kDoubleBefore && short_value == kShortBefore,
          "a failed reading changed its value");
    CheckFailedToken(token, real);
    if (result == -1) {
      Check(reader_.Unread().empty() && asked_ == lines_.size() + 1, "an end before the end");
      Check(reader_.ReadDouble(&real_value) == -1, "input came back after the end");
      Check(reader_.ReadShort(&short_value) == -1, "input came back after the end");
      return Outcome::kEnded;
    }
    Check(!reader_.Unread().empty(), "no stopping character left");
    if (!consumed.empty() || asked_ != asked_before) return Outcome::kMoved;
    CheckStuck(real);
    return Outcome::kStuck;
  }

 private:
  bool Next(std::string* line) {
    ++asked_;
    Check(asked_ <= lines_.size() + 1, "asked for a line after the end");
    if (next_ == lines_.size()) return false;
    Check(reader_.Unread().empty(), "asked for a line with characters left");
    *line = lines_[next_++];
    delivered_ += *line;
    return true;
  }

  size_t Consumed() const { return delivered_.size() - reader_.Unread().size(); }

  // A reading that took nothing must give the same failure again, without asking.
  void CheckStuck(bool real) {
    std::string unread(reader_.Unread());
    size_t asked = asked_;
    double real_value = 0;
    short short_value = 0;
    int again = real ? reader_.ReadDouble(&real_value) : reader_.ReadShort(&short_value);
    bool same = again == 0 && reader_.Unread() == unread && asked_ == asked;
    Check(same, "a stuck reading moved", unread);
  }

  std::vector<std::string> lines_;
  NumberReader reader_;
  std::string delivered_;
  size_t next_ = 0;
  size_t asked_ = 0;
};

}  // namespace

// The first byte chooses the readings in turn, one bit each; the rest is the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  unsigned mix = data[0];
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  Run run(SplitLines(input));
  // Every round but the last takes a character or a line.
  size_t limit = 2 * input.size() + 4;
  for (size_t round = 0;; ++round) {
    if (round > limit) Fail("readings without end", input);
    bool real = (mix >> (round % 8)) & 1;
    Outcome outcome = run.Step(real);
    // Stuck for one kind of reading, the other may still move on.
    if (outcome == Outcome::kStuck) outcome = run.Step(!real);
    if (outcome != Outcome::kMoved) break;
  }
  return 0;
}
