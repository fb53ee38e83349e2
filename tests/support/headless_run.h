// A fixture that starts a headless run in the test process, so that the
// console and graphics calls can be made directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run/key_script.h"
#include "platform/run/run.h"
#include "platform/run/settings.h"

namespace aula {

class HeadlessRun : public testing::Test {
 protected:
  void Start(const std::string& keys = "", ScreenChoice screen = ScreenChoice::kHeadless,
             const std::string& snapshot_dir = "") {
    Settings settings;
    settings.screen = screen;
    KeyScript script = ParseKeyScript(keys);
    ASSERT_EQ(script.error, "");
    settings.keys = script.keys;
    settings.snapshot_dir = snapshot_dir;
    std::string error;
    ASSERT_TRUE(StartRun(settings, &error)) << error;
  }
  Machine& machine() { return CurrentMachine(); }
  int Pixel(int x, int y) { return machine().frame.At(x, y); }
  // How many pixels of the screen show the colour.
  int Count(int color) {
    int count = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) count += machine().frame.data()[i] == color;
    return count;
  }
};

// A path for this test alone: tests run in parallel processes.
inline std::string TestPath(const std::string& what) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "aula_" + test->test_suite_name() + "_" + test->name() + "_" + what;
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A death-test statement that sends the child's standard output to a file first.
#define AULA_WITH_STDOUT_TO(path, statement) \
  do {                                       \
    std::freopen((path).c_str(), "wb", stdout); \
    statement;                               \
  } while (0)

}  // namespace aula
