// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every test of a window on an X server of its own shares, the SDL window's
// and the Win32 window's under wine alike: the server, started for each test (the
// test skipped where the tools are missing, failed in CI), and real keys and the
// title read through xdotool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/x_session.h"

namespace aula_test {

class XWindowTest : public testing::Test {
 protected:
  void SetUp() override;

  ToolResult Xdotool(std::vector<std::string> arguments);
  // Real key events (XTEST) into the window, which gets the keyboard focus first.
  void PressKeys(const std::string& window, const std::vector<std::string>& keys);
  // The window's title once it mentions text, or the last title seen.
  std::string WaitForTitle(const std::string& window, const std::string& text);

  XServer server_;
};

}  // namespace aula_test
