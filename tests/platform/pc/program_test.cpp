// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/program.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "platform/pc/console.h"

namespace {

void SaysHello() { pc::printf("ciao\n"); }
void EndsWith7() { pc::exit(7); }
void WaitsForAKey() { pc::getch(); }

// The entry routine runs on the run the environment asks for, and its end is the run's.
TEST(ProgramEntry, RunsTheEntryRoutineAndEndsWithItsStatus) {
  struct Case {
    const char* what;
    const char* screen;  // AULA_SCREEN
    pc::EntryRoutine entry;
    int status;
    const char* says;  // on standard error
  };
  const Case cases[] = {
      {"an entry that returns", "headless", SaysHello, 0, ""},
      {"an entry that calls exit", "headless", EndsWith7, 7, ""},
      {"a key that never comes", "headless", WaitsForAKey, 2, "AULA_KEYS"},
      {"wrong settings", "vga", SaysHello, 2, "\"vga\" is not a screen"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          setenv("AULA_SCREEN", c.screen, 1);
          unsetenv("AULA_KEYS");
          unsetenv("AULA_SNAPSHOTS");
          unsetenv("AULA_RECORD");
          std::exit(pc::RunProgram(c.entry));
        },
        testing::ExitedWithCode(c.status), c.says)
        << c.what;
  }
}

}  // namespace
