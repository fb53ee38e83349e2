// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A fixture that starts a headless run in the test process, so that the
// console and graphics calls can be made directly.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run/key_script.h"
#include "platform/run/run.h"
#include "platform/run/settings.h"

namespace aula {

// A folder of the test's own, made on first use in the tests' temporary folder and
// removed with everything in it when the test ends, so that nothing is left behind.
class TestFolder {
 public:
  TestFolder() = default;
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  ~TestFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  // A path inside it for this test alone (tests run in parallel processes).
  std::string Path(const std::string& what) {
    if (path_.empty()) {
      std::string pattern = testing::TempDir() + "aula-test-XXXXXX";
      if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no folder " << pattern;
      path_ = pattern;
    }
    return path_ + "/" + what;
  }

 private:
  std::string path_;
};

class HeadlessRun : public testing::Test {
 protected:
  // screen as AULA_SCREEN gives it.
  void Start(const std::string& keys = "", const std::string& screen = "headless",
             const std::string& snapshot_dir = "") {
    Settings settings = ReadSettings(screen.c_str(), keys.c_str(), nullptr);
    ASSERT_EQ(settings.error, "");
    settings.snapshot_dir = snapshot_dir;
    std::string error;
    ASSERT_TRUE(StartRun(settings, &error)) << error;
  }
  std::string TestPath(const std::string& what) { return folder_.Path(what); }
  Machine& machine() { return CurrentMachine(); }
  int Pixel(int x, int y) { return machine().frame.At(x, y); }
  // How many pixels of the screen show the colour.
  int Count(int color) {
    int count = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
      count += machine().frame.data()[i] == color;
    return count;
  }

 private:
  TestFolder folder_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A death-test statement that sends the child's standard output to a file first.
#define AULA_WITH_STDOUT_TO(path, statement)    \
  do {                                          \
    std::freopen((path).c_str(), "wb", stdout); \
    statement;                                  \
  } while (0)

}  // namespace aula
