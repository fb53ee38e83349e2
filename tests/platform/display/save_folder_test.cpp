// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the student's own files go: the current folder, or, started from the menu,
// aula/ in the pictures folder as xdg-user-dir finds it.
#include "platform/display/save_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace aula {
namespace {

namespace fs = std::filesystem;

// Each test starts with a fresh temporary home and with the two other variables unset, so neither
// the user's own settings nor an earlier test's setenv, which lasts for the whole process, can
// sway a result.
class SaveFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "aula-save-XXXXXX";
    // mkdtemp puts the unique name in place of the X's in the buffer itself, so the pattern has to
    // be a writable string.
    home_ = mkdtemp(pattern.data());
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("AULA_SAVE_IN");
  }
  void TearDown() override { fs::remove_all(home_); }
  void UserDirs(const std::string& line) {
    fs::create_directories(home_ + "/.config");
    // Opening the stream empties the file, so a later call replaces the line of an earlier one.
    std::ofstream(home_ + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                     << line << "\n";
  }
  std::string home_;
};

TEST_F(SaveFolderTest, PicturesFolderAsXdgUserDirFindsIt) {
  const struct {
    const char* line;
    std::string expected;
  } cases[] = {
      {"", "/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Immagini\"", "/Immagini"},
      {"XDG_DESKTOP_DIR=\"$HOME/Scrivania\"", "/Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/foto\"", "/srv/foto"},
  };
  for (const auto& c : cases) {
    UserDirs(c.line);
    // The second character tells the cases apart: "/srv/foto" is absolute and stays, while
    // "/Immagini" and "/Pictures" go below the home.
    const std::string expected = c.expected[1] == 's' ? c.expected : home_ + c.expected;
    EXPECT_EQ(PicturesFolder(), expected) << c.line;
  }
  // The file under .config still names /srv/foto, so falling back to Pictures shows that it was
  // not read.
  setenv("XDG_CONFIG_HOME", (home_ + "/elsewhere").c_str(), 1);
  EXPECT_EQ(PicturesFolder(), home_ + "/Pictures") << "user-dirs.dirs read outside XDG_CONFIG_HOME";
}

TEST_F(SaveFolderTest, TheCurrentFolderUnlessPicturesIsAsked) {
  // A prefix that is not empty beforehand shows that SaveFolder clears it.
  std::string prefix = "x", error;
  ASSERT_TRUE(SaveFolder(&prefix, &error));
  EXPECT_EQ(prefix, "");
  setenv("AULA_SAVE_IN", "here", 1);
  ASSERT_TRUE(SaveFolder(&prefix, &error));
  EXPECT_EQ(prefix, "");
  setenv("AULA_SAVE_IN", "pictures", 1);
  UserDirs("XDG_PICTURES_DIR=\"$HOME/Immagini\"");
  ASSERT_TRUE(SaveFolder(&prefix, &error)) << error;
  EXPECT_EQ(prefix, home_ + "/Immagini/aula/");
  EXPECT_TRUE(fs::is_directory(home_ + "/Immagini/aula"));
}

TEST_F(SaveFolderTest, AFolderThatCannotBeMadeIsSaid) {
  setenv("AULA_SAVE_IN", "pictures", 1);
  // With a plain file named Pictures, no aula folder can be made below it.
  std::ofstream(home_ + "/Pictures") << "a file where the folder would be";
  std::string prefix, error;
  EXPECT_FALSE(SaveFolder(&prefix, &error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST_F(SaveFolderTest, TheSettingTakesHereOrPictures) {
  for (const char* value : {"here", "pictures"}) {
    setenv("AULA_SAVE_IN", value, 1);
    EXPECT_EQ(SaveFolderSettingError(), "");
  }
  // The capital P matters: the setting is compared by case.
  setenv("AULA_SAVE_IN", "Pictures", 1);
  EXPECT_NE(SaveFolderSettingError().find("AULA_SAVE_IN is \"Pictures\""), std::string::npos);
}

}  // namespace
}  // namespace aula
