// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window display as a module the programs load only when a window is chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRcLines = "10\n1\n1\n5\n3\n";

// The dynamic loader names each library it opens on standard error under LD_DEBUG=files.
TEST(WindowModule, RunsWithoutAWindowOpenNeitherSdlNorLibsixel) {
  const struct {
    const char* screen;
    const char* keys;
  } cases[] = {{"headless", "x x x b"}, {"nographics", ""}, {"auto", "x x x b"}};
  for (const auto& c : cases) {
    // No window system named: the automatic choice has no window to try.
    const ProgramRun run = RunProgram(
        "emptycap", {.input = kRcLines,
                     .keys = c.keys,
                     .screen = c.screen,
                     .env = {{"LD_DEBUG", "files"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
    SCOPED_TRACE(c.screen);
    EXPECT_NE(run.err.find("libc.so"), std::string::npos) << "the loader said nothing";
    EXPECT_EQ(run.err.find("libSDL2"), std::string::npos);
    EXPECT_EQ(run.err.find("libsixel"), std::string::npos);
    EXPECT_EQ(run.err.find("aula-window"), std::string::npos);
  }
}

#ifdef AULA_HAVE_SDL2

// A program copied away from its module: asked for a window, it says why there is
// none, naming the module and not the window system, and carries on headless.
TEST(WindowModule, AProgramWithoutItsModuleSaysSoAndCarriesOn) {
  std::string pattern = testing::TempDir() + "aula-module-XXXXXX";
  const fs::path folder = mkdtemp(pattern.data());
  fs::create_directories(folder / "bin");
  const fs::path program = folder / "bin" / "emptycap";
  fs::copy_file(ProgramPath("emptycap"), program);
  const ProgramRun run = RunProgram("emptycap", {.input = kRcLines,
                                                 .keys = "x x x b",
                                                 .screen = "window",
                                                 .env = {{"DISPLAY", ":0"}},
                                                 .binary = program.string()});
  fs::remove_all(folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("the window display's module cannot be loaded"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("lib/aula/modules/aula-window.so"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("so no window can be opened"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("no window system answers"), std::string::npos) << run.err;
}

#endif

}  // namespace
}  // namespace aula_test
