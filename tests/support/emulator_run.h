// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A built program in a real terminal emulator (kitty, xterm) on a private X
// server: typed into with xdotool, seen through screenshots of the window.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/x_session.h"

namespace aula_test {

// The emulator's command line up to the command it runs.
struct Emulator {
  const char* name;               // for messages
  std::vector<std::string> argv;  // then "sh", "-c", script
};

// kitty with its own defaults, 1000 x 800 pixels, no padding: the screen at
// scale 1; at 1280 x 1000, twice.
Emulator KittyEmulator();
Emulator KittyEmulatorTwice();
// xterm speaking sixel as a VT340, 110 x 40 cells of its default font.
Emulator XtermSixelEmulator();
// xterm as it opens for most, 80 x 24 cells, with or without the window
// operations (allowWindowOps) that let a program resize it.
Emulator XtermEmulator(bool window_ops);

// A program running in the emulator's window, in a fresh folder that is removed
// with the run; the emulator and all it started are killed then.
class EmulatorRun {
 public:
  EmulatorRun(const Emulator& emulator, const std::string& program, const XServer& server,
              const std::vector<std::pair<std::string, std::string>>& env = {});
  EmulatorRun(const EmulatorRun&) = delete;
  EmulatorRun& operator=(const EmulatorRun&) = delete;
  ~EmulatorRun();

  // The window's X id, waiting for it to be mapped; empty if none came.
  std::string WaitForWindow(int timeout_ms = 20000);
  // The program's process, once it has started.
  std::optional<pid_t> ProgramPid(int timeout_ms = 20000);
  // Text typed at the keyboard, and keys by xdotool's names ("Return", "F1", "ctrl+c").
  void Type(const std::string& text);
  void Keys(const std::vector<std::string>& names);
  // The program's exit status (128 + signal), once it has ended.
  std::optional<int> WaitForExit(int timeout_ms = 20000);
  // The size of the run's terminal now, as stty tells it ("24 80"); empty
  // before the run has started.
  std::string TerminalSize() const;
  // stty -g before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;

 private:
  std::string display_;
  std::string name_;
  std::string folder_;
  std::string window_;
  pid_t pid_ = -1;
};

}  // namespace aula_test
