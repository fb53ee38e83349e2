// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run's settings and its ways to end, seen from outside a real program.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/pc/console.h"
#include "platform/pc/graphics.h"
#include "platform/run/run.h"
#include "platform/run/settings.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_run.h"

namespace aula_test {
namespace {

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(RunSettings, WrongSettingsEndTheRunBeforeAnythingIsShown) {
  struct Case {
    const char* name;
    RunOptions options;
    const char* named;  // what the message must name
  };
  const Case cases[] = {
      {"malformed key", {.keys = "x Entr b"}, "\"Entr\""},
      {"malformed time", {.keys = "x @3s b"}, "\"@3s\""},
      {"unknown screen", {.screen = "vga"}, "\"vga\""},
      {"snapshot folder", {.env = {{"AULA_SNAPSHOTS", "/proc/no-such/dir"}}}, "/proc/no-such/dir"},
      {"terminal picture", {.env = {{"AULA_TERMINAL_PICTURE", "ascii"}}}, "\"ascii\""},
      {"terminal picture's case", {.env = {{"AULA_TERMINAL_PICTURE", "Kitty"}}}, "\"Kitty\""},
      {"table's folder", {.env = {{"AULA_DATA", "/proc/no-such/dir/data.csv"}}},
       "/proc/no-such/dir/data.csv"},
      {"table that is a folder", {.env = {{"AULA_DATA", "/proc"}}}, "/proc: it is a folder"},
      {"table that is a device", {.env = {{"AULA_DATA", "/dev/null"}}},
       "/dev/null: it is a device"},
      {"table without a name", {.env = {{"AULA_DATA", ""}}}, "AULA_DATA is empty"},
      {"table's format", {.env = {{"AULA_DATA_FORMAT", "xlsx"}}}, "\"xlsx\""},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgram("emptycap", c.options);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(Lines(run.err), 1) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.name << ": " << run.err;
    EXPECT_TRUE(run.snapshots.empty()) << c.name;
  }
}

TEST(RunSettings, AScriptedRunThatRunsOutOfKeysEndsWithStatus2AndALastSnapshot) {
  ProgramRun run = RunProgram("emptycap", {.input = "10\n1\n1\n5\n3\n", .keys = "x"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.err), 1);
  EXPECT_NE(run.err.find("AULA_KEYS"), std::string::npos);
  // Key wait 1, the graph frame's key wait, and the end of the run.
  ASSERT_EQ(run.snapshots.size(), 3u);
  EXPECT_FALSE(run.snapshots[0].graphics);
  EXPECT_TRUE(run.snapshots[1].graphics);
  EXPECT_TRUE(run.snapshots[2].graphics);
}

TEST(RunSettings, ATerminalThatCannotBeOpenedFallsBackToHeadless) {
  ProgramRun run =
      RunProgram("sinusoid", {.input = "0\n", .keys = "x x x x", .screen = "terminal"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.out.find("RAPPRESENTAZIONE VETTORIALE"), std::string::npos);
}

class RunWait : public aula::HeadlessRun {};

// Headless, the clock is virtual: a wait moves it on to when the wait ended.
TEST_F(RunWait, EndsWhenWhatItAwaitsHasComeOrAtItsDeadline) {
  using aula::Awaited;
  struct Case {
    const char* what;
    const char* keys;
    int codes_taken_first;  // by key reads, before the wait
    Awaited awaited;
    std::optional<int64_t> deadline_ms;
    int64_t clock_after;
    bool key_pending;  // for the key reads, after the wait
  };
  const Case cases[] = {
      {"the clock", "@900 x", 0, Awaited::kClock, 250, 250, false},
      {"a held-back key", "@300 x", 0, Awaited::kKey, std::nullopt, 300, true},
      {"a key with a deadline before it", "@300 x", 0, Awaited::kKey, 100, 100, false},
      {"a key with a deadline after it", "@300 x", 0, Awaited::kKey, 700, 300, true},
      {"a key there already", "x", 0, Awaited::kKey, std::nullopt, 0, true},
      {"a second code, for a key read", "F1 @200 y", 1, Awaited::kKey, std::nullopt, 0, true},
      {"a second code, for a line", "F1 @200 y", 1, Awaited::kLineKey, std::nullopt, 200, true},
  };
  for (const Case& c : cases) {
    Start(c.keys);
    for (int i = 0; i < c.codes_taken_first; ++i) pc::getch();
    aula::Await(c.awaited, c.deadline_ms);
    EXPECT_EQ(machine().clock.NowMs(), c.clock_after) << c.what;
    EXPECT_EQ(machine().keyboard.Pending(machine().clock.NowMs()), c.key_pending) << c.what;
  }
}

TEST_F(RunWait, AKeyThatCanNeverComeEndsTheRunWithStatus2) {
  using aula::Awaited;
  for (Awaited awaited : {Awaited::kKey, Awaited::kLineKey}) {
    Start("x");
    pc::getch();
    EXPECT_EXIT(aula::Await(awaited), testing::ExitedWithCode(2), "AULA_KEYS");
  }
  Start();
  aula::Await(Awaited::kClock, 40);  // no key is awaited: the clock alone moves on
  EXPECT_EQ(machine().clock.NowMs(), 40);
}

// Makes a new pseudo-terminal the controlling terminal and standard output, as
// a run started from a terminal finds them.
void StandOnANewTerminal() {
  int master = -1, slave = -1;
  winsize size = {};
  size.ws_col = 100;
  size.ws_row = 40;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0 || setsid() < 0 ||
      ioctl(slave, TIOCSCTTY, 0) != 0 || dup2(slave, STDOUT_FILENO) < 0) {
    std::_Exit(3);
  }
}

// The graphics library's message ends the run with 255. Where the display takes
// its screen away as it closes (the terminal's alternate screen) the text screen
// is left on standard output, once; headless, the output is already there.
TEST(RunEnd, AGraphicsFailureLeavesTheMessageOnStandardOutputOnce) {
  const std::string message = "BGI Error: Graphics not initialized (use 'initgraph')";
  struct Case {
    const char* what;
    std::string screen;
    std::string out;
  };
  const Case cases[] = {
      {"terminal", "terminal", "\n" + message + "\n"},
      {"headless", "headless", "\r\n" + message + "\r\n\r\n"},
  };
  aula::TestFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.Path(c.what);
    EXPECT_EXIT(
        {
          if (c.screen == "terminal") StandOnANewTerminal();
          aula::Settings settings;
          settings.screen = c.screen;
          std::string error;
          if (!aula::StartRun(settings, &error)) std::_Exit(4);
          std::freopen(path.c_str(), "wb", stdout);
          pc::line(0, 0, 10, 10);
        },
        testing::ExitedWithCode(255), "")
        << c.what;
    EXPECT_EQ(aula::ReadWholeFile(path), c.out) << c.what;
    std::remove(path.c_str());
  }
}

}  // namespace
}  // namespace aula_test
