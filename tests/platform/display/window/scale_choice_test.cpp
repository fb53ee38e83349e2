// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifdef AULA_HAVE_SDL2
#include "platform/display/window/scale_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/headless_run.h"

namespace aula {
namespace {

namespace fs = std::filesystem;

// XDG_CONFIG_HOME and HOME pointed into a fresh folder for one test, then put back.
class ScaleChoice : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_folder_.Path("scale");
    fs::create_directory(folder_);
    for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to an empty string, so that
      // TearDown can unset it again instead of leaving it defined.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // Only the path is named here and no config folder is made, so a first save has to create
    // config/aula itself.
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    fs::create_directory(folder_ + "/home");
    setenv("HOME", (folder_ + "/home").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::permissions(folder_, fs::perms::owner_all);  // the folder goes with test_folder_
  }

  static std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TestFolder test_folder_;
  std::string folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ScaleChoice, WithNothingRememberedTheWindowFills) {
  EXPECT_EQ(LoadScaleChoice(), ScaleMode::kFill);
}

TEST_F(ScaleChoice, WhatIsSavedIsLoadedAndReplacesTheLastChoiceWhole) {
  std::string error;
  // The order makes each mode overwrite the other once. Comparing the whole file then shows any
  // characters left over from a longer name.
  for (ScaleMode mode : {ScaleMode::kPixelPerfect, ScaleMode::kFill, ScaleMode::kPixelPerfect}) {
    ASSERT_TRUE(SaveScaleChoice(mode, &error)) << error;
    EXPECT_EQ(LoadScaleChoice(), mode);
    EXPECT_EQ(Read(folder_ + "/config/aula/window-scale"), std::string(ScaleModeName(mode)) + "\n");
  }
  // One entry means that three saves left nothing beside window-scale, such as a temporary file.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(folder_ + "/config/aula"), fs::directory_iterator{}), 1);
}

TEST_F(ScaleChoice, WithoutXdgConfigHomeTheHomesConfigFolderIsUsed) {
  // HOME still points into the test's folder, so the fallback never touches the real home.
  unsetenv("XDG_CONFIG_HOME");
  std::string error;
  ASSERT_TRUE(SaveScaleChoice(ScaleMode::kPixelPerfect, &error)) << error;
  EXPECT_EQ(Read(folder_ + "/home/.config/aula/window-scale"), "pixel-perfect\n");
  EXPECT_EQ(LoadScaleChoice(), ScaleMode::kPixelPerfect);
}

TEST_F(ScaleChoice, AFileThatNamesNoModeMeansFill) {
  fs::create_directories(folder_ + "/config/aula");
  // Nothing, an unknown word, the wrong case and a longer word that starts like a valid name: only
  // an exact name counts. Each temporary stream truncates the file and closes it at the end of its
  // statement, before the load reads it.
  for (const char* text : {"", "whole\n", "Pixel-Perfect\n", "pixel-perfectly\n"}) {
    std::ofstream(folder_ + "/config/aula/window-scale") << text;
    EXPECT_EQ(LoadScaleChoice(), ScaleMode::kFill) << text;
  }
}

TEST_F(ScaleChoice, AFolderThatCannotBeWrittenGivesAReasonAndKeepsTheOldChoice) {
  // Permission bits do not hold root back, so the save expected to fail would succeed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::string error;
  ASSERT_TRUE(SaveScaleChoice(ScaleMode::kPixelPerfect, &error)) << error;
  // Without write permission no entry can be added, renamed or removed in the folder, while the
  // file already there can still be opened and read. That is why the old choice is expected to
  // load after the failed save.
  fs::permissions(folder_ + "/config/aula", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(SaveScaleChoice(ScaleMode::kFill, &error));
  EXPECT_NE(error.find("window-scale"), std::string::npos) << error;
  EXPECT_EQ(LoadScaleChoice(), ScaleMode::kPixelPerfect);
  // Removing the folder's contents needs write permission on it again.
  fs::permissions(folder_ + "/config/aula", fs::perms::owner_all);
}

}  // namespace
}  // namespace aula
#endif  // AULA_HAVE_SDL2
