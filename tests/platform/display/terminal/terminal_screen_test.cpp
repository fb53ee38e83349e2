// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The terminal display in a window of GNU screen: the status line and title
// screen keeps for the window, and what the window shows, are as the run found
// them however it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/screen_run.h"

namespace aula {
namespace {

using aula_test::PaneOptions;
using aula_test::ScreenRun;
using Lines = std::vector<std::string>;

bool Shows(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

bool Blank(const Lines& lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.empty(); });
}

std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "\n";
  return text;
}

struct Ending {
  const char* what;
  const char* keys;  // typed in graphics to end the run, or
  int signal;        // sent to end it
  int status;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.what; }

class TerminalScreenTest : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override {
    if (aula_test::ScreenAvailable()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0)
      FAIL() << "screen is missing; CI must have it";
    GTEST_SKIP() << "screen or tmux is not installed";
  }
};

// The run reaches the graphics, where the display asks the terminal what it
// shows, then ends; screen's window is as it was before.
TEST_P(TerminalScreenTest, LeavesTheWindowAsFound) {
  const Ending& ending = GetParam();
  PaneOptions options;
  options.env = {{"COLORTERM", "truecolor"}};
  ScreenRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  EXPECT_FALSE(run.StatusBefore().empty());
  ASSERT_TRUE(run.WaitForLines([](const Lines& lines) { return Shows(lines, "E ="); }));
  run.Type("10\r1000\r0.000001\r5\r");
  ASSERT_TRUE(run.WaitForLines([](const Lines& lines) { return Shows(lines, "continuare"); }));
  run.Type("x");
  run.Type("4\r");
  ASSERT_TRUE(run.WaitForLines([](const Lines& lines) { return Shows(lines, "uscire"); }))
      << "no picture came";
  Lines frame = run.Lines();
  EXPECT_TRUE(Shows(frame, "Premere b per uscire")) << Shown(frame);
  EXPECT_TRUE(Shows(frame, "\u28C0")) << "the grid in braille\n" << Shown(frame);
  if (ending.keys != nullptr) {
    run.Type(ending.keys);
  } else {
    auto pid = run.ProgramPid();
    ASSERT_TRUE(pid);
    ASSERT_EQ(kill(*pid, ending.signal), 0);
  }
  EXPECT_EQ(run.WaitForExit(), ending.status);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(run.Status(), run.StatusBefore());
  Lines after;
  EXPECT_TRUE(run.WaitForLines([&](const Lines& lines) {
    after = lines;
    return Blank(lines);
  })) << "the window after the run:\n"
      << Shown(after);
}

INSTANTIATE_TEST_SUITE_P(Endings, TerminalScreenTest,
                         ::testing::Values(Ending{"the program's own end", "xxb", 0, 0},
                                           Ending{"Ctrl-C", "\x03", 0, 130},
                                           Ending{"SIGTERM", nullptr, SIGTERM, 128 + SIGTERM},
                                           Ending{"SIGHUP", nullptr, SIGHUP, 128 + SIGHUP}),
                         [](const auto& info) { return "ending" + std::to_string(info.index); });

}  // namespace
}  // namespace aula
