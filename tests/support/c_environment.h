// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fixtures for code whose results must not depend on the C library's rounding
// direction or numeric locale.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <string>

namespace aula_test {

// Parameterised by a rounding direction (FE_UPWARD, ...), which the test sets;
// the caller's direction comes back after it.
class RoundingDirectionTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { callers_rounding_ = std::fegetround(); }
  void TearDown() override { std::fesetround(callers_rounding_); }

 private:
  int callers_rounding_ = FE_TONEAREST;
};

inline const auto kOtherRoundingDirections = testing::Values(FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO);

// While it lives, numbers follow a locale whose decimal separator is a comma,
// when the machine has one.
class CommaLocale {
 public:
  CommaLocale() : callers_locale_(std::setlocale(LC_NUMERIC, nullptr)) {
    set_ = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  }
  ~CommaLocale() { std::setlocale(LC_NUMERIC, callers_locale_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool set() const { return set_; }

 private:
  std::string callers_locale_;
  bool set_ = false;
};

}  // namespace aula_test
