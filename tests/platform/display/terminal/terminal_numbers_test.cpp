// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace aula {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();

struct NumbersCase {
  std::string parameters;
  std::optional<std::vector<int>> numbers;
};

// Any number of digits is read without overflow: past the largest int it stays there.
TEST(ParameterNumbersTest, ReadsAndSaturates) {
  const NumbersCase kCases[] = {
      {"", std::vector<int>{0}},
      {"6;20;10", std::vector<int>{6, 20, 10}},
      {";5;", std::vector<int>{0, 5, 0}},
      {"2147483647", std::vector<int>{kMost}},
      {"2147483648", std::vector<int>{kMost}},
      {"99999999999", std::vector<int>{kMost}},
      {std::string(50, '9') + ";3", std::vector<int>{kMost, 3}},
      {"0002147483646", std::vector<int>{kMost - 1}},
      {"?62;4", std::nullopt},
      {"1:2", std::nullopt},
  };
  for (const NumbersCase& c : kCases)
    EXPECT_EQ(ParameterNumbers(c.parameters), c.numbers) << c.parameters;
}

}  // namespace
}  // namespace aula
