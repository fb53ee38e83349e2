// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title screen of both phasor programs: the last request, for row 26, is
// ignored, so the bottom text follows on row 25 and scrolls everything up by one.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "tests/support/program_run.h"

namespace aula_test {
namespace {

struct IntroCase {
  const char* program;
  const char* keys;
  const char* text7;
  const char* text8;
};

// Test names show the case, not its bytes.
void PrintTo(const IntroCase& c, std::ostream* out) { *out << c.program; }

class IntroScreen : public testing::TestWithParam<IntroCase> {};

TEST_P(IntroScreen, StandsOneRowHigherWithTheLastTextFromColumnOne) {
  const IntroCase& intro = GetParam();
  ProgramRun run = RunProgram(intro.program, {.input = "0\n0\n", .keys = intro.keys});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_FALSE(run.snapshots.empty());
  const Snapshot& screen = run.snapshots[0];
  ASSERT_FALSE(screen.graphics);

  const std::string from_column_20(19, ' ');
  const std::string asterisks(55, '*');
  std::map<int, std::string> rows = {
      {9, from_column_20 + asterisks},
      {11, from_column_20 + " RAPPRESENTAZIONE VETTORIALE DI UN SEGNALE SINUSOIDALE"},
      {13,
       from_column_20 +
           "     Y(t) = A sen (6.28*f*t + fase iniziale in rad)"},  // its last blank is trailing
      {15, from_column_20 + "             AUTORE: PROF. ZORVANDI"},
      {19, from_column_20 + asterisks},
      {21, from_column_20 + "       Premere un tasto qualsiasi per continuare"},
      {23, from_column_20 + intro.text7},
      {24, intro.text8},
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(screen.Line(row), rows.contains(row) ? rows[row] : "") << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, IntroScreen,
    testing::Values(IntroCase{"sinusoid", "x x x x",
                              "       Visualizzato il grafico,premere un tasto",
                              "       qualsiasi per abbandonare il programma"},
                    IntroCase{"sinus", "x x x b", "       Visualizzato il grafico,premere b",
                              "       per uscire dal programma"}),
    [](const testing::TestParamInfo<IntroCase>& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace aula_test
