// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_numbers.h"

#include <limits>

namespace aula {

// Builds the last number in place and opens a new 0 at each semicolon, so "" gives {0}.
std::optional<std::vector<int>> ParameterNumbers(std::string_view parameters) {
  constexpr int kMost = std::numeric_limits<int>::max();
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& number = numbers.back();
      int digit = c - '0';
      // Tested before multiplying, which would overflow: after 214748364, a 7 still fits but an 8
      // gives kMost.
      number = number > (kMost - digit) / 10 ? kMost : number * 10 + digit;
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

}  // namespace aula
