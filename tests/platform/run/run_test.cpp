// The run's settings and its ways to end, seen from outside a real program.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/program_run.h"

namespace aula_test {
namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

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
  ProgramRun run = RunProgram("sinusoid", {.input = "0\n", .keys = "x x x x", .screen = "terminal"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.out.find("RAPPRESENTAZIONE VETTORIALE"), std::string::npos);
}

}  // namespace
}  // namespace aula_test
