// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A demonstration prepared once as a key script replays the same wherever lines are
// typed on the screen: in the terminal, AULA_KEYS with the numbers typed in it gives
// the very snapshots of the headless run that reads those numbers from its input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/headless_run.h"
#include "tests/support/program_run.h"
#include "tests/support/pty_run.h"

namespace {

namespace fs = std::filesystem;

struct Demonstration {
  const char* program;
  const char* input;   // the headless run's lines
  const char* keys;    // and its keys
  const char* script;  // the same run as one script
};

constexpr Demonstration kDemonstrations[] = {
    {"emptycap", "10\n1\n1\n5\n3\n", "x x x b",
     "1 0 Enter 1 Enter 1 Enter 5 Enter x 3 Enter x x b"},
    {"chargedcap", "12\n4\n1e3\n1e-3\n2\n14\n", "x x x b",
     "1 2 Enter 4 Enter 1 e 3 Enter 1 e - 3 Enter 2 Enter x 1 4 Enter x x b"},
};

class KeyScriptReplay : public testing::TestWithParam<Demonstration> {};

TEST_P(KeyScriptReplay, InTheTerminalGivesTheHeadlessRunsSnapshots) {
  const Demonstration& demonstration = GetParam();
  aula::TestFolder folder;
  const std::string headless = folder.Path("headless");
  const std::string terminal = folder.Path("terminal");
  fs::create_directories(headless);
  fs::create_directories(terminal);
  aula_test::ProgramRun reference = aula_test::RunProgram(
      demonstration.program,
      {.input = demonstration.input, .keys = demonstration.keys, .snapshot_dir = headless});
  ASSERT_EQ(reference.status, 0) << reference.err;

  // The pseudo-terminal's child takes the script and the folder after its own setup.
  const std::string path = aula_test::ProgramPath(demonstration.program);
  aula_test::PtyRun run(
      [&] {
        setenv("AULA_TERMINAL_PICTURE", "halfblock", 1);
        setenv("AULA_KEYS", demonstration.script, 1);
        setenv("AULA_SNAPSHOTS", terminal.c_str(), 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        return 127;
      },
      aula_test::PtyOptions{});
  ASSERT_EQ(run.WaitForExit(30000), 0) << run.output();

  size_t compared = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(headless)) {
    const fs::path replayed = fs::path(terminal) / file.path().filename();
    ASSERT_TRUE(fs::exists(replayed)) << replayed;
    EXPECT_EQ(aula::ReadWholeFile(replayed), aula::ReadWholeFile(file.path())) << file.path().filename();
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<size_t>(std::distance(fs::directory_iterator(terminal), {})));
  EXPECT_GE(compared, 5u);
}

INSTANTIATE_TEST_SUITE_P(Programs, KeyScriptReplay, testing::ValuesIn(kDemonstrations),
                         [](const testing::TestParamInfo<Demonstration>& info) {
                           return std::string(info.param.program);
                         });

}  // namespace
