// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The number readings of the console: "%lf"/"%le" into a double and "%d" into a
// 16-bit int, taking characters line by line from the input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace aula {

class NumberReader {
 public:
  // Supplies the next line of input, with its '\n' when it has one; returns
  // false at the end of input.
  using LineSource = std::function<bool(std::string* line)>;
  explicit NumberReader(LineSource source);

  // Each returns 1 when a number was stored, 0 when no number starts at the head
  // of the input (the value is unchanged and the stopping character stays
  // unread), -1 at the end of input (the value is unchanged).
  int ReadDouble(double* value);
  int ReadShort(short* value);

  // What has been taken from the source but not yet read.
  std::string_view Unread() const;

 private:
  static constexpr int kEnd = -1;

  // The character at the head of the input, taking lines as needed; kEnd at the end.
  int Peek();
  // Consumes the head character; only after Peek() has found one.
  char Take();
  // False when the input ends first.
  bool SkipWhiteSpace();
  // Consumes a '+' or '-' at the head; true for '-'.
  bool TakeSign();
  // A failed reading: 0 with a character left at the head, -1 at the end of input.
  int Failure();
  int64_t ReadExponent();
  int ReadWord(std::string_view word, double word_value, bool negative, double* value);

  LineSource source_;
  std::string buffer_;
  size_t position_ = 0;
  bool ended_ = false;
};

}  // namespace aula
