// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/x_window_test.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace aula_test {

// Gives each window test an X server of its own, or ends the test before its body runs, then
// drives windows through xdotool on that server's display. Key presses and title reads both go
// through Xdotool, so each call has RunTool's default limit of ten seconds.
void XWindowTest::SetUp() {
  const std::string missing = MissingWindowTools();
  if (!missing.empty()) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") FAIL() << "CI lacks " << missing;
    GTEST_SKIP() << "the window tests need " << missing;
  }
  std::string error;
  ASSERT_TRUE(server_.Start(&error)) << error;
}

ToolResult XWindowTest::Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  return RunTool(arguments, server_.display());
}

void XWindowTest::PressKeys(const std::string& window, const std::vector<std::string>& keys) {
  // The key command below names no window, so its events go to whichever has the focus.
  ASSERT_EQ(Xdotool({"windowfocus", "--sync", window}).status, 0);
  std::vector<std::string> command = {"key", "--delay", "30"};
  command.insert(command.end(), keys.begin(), keys.end());
  ASSERT_EQ(Xdotool(command).status, 0);
}

std::string XWindowTest::WaitForTitle(const std::string& window, const std::string& text) {
  std::string title;
  // Without a match the sleeps alone take 100 x 50 ms, five seconds.
  for (int attempt = 0; attempt < 100; ++attempt) {
    title = Xdotool({"getwindowname", window}).out;
    if (title.find(text) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return title;
}

}  // namespace aula_test
