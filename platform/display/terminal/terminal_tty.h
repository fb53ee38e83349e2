// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal the run was started from (/dev/tty; on Windows the console, in
// terminal_tty_windows.cpp), in raw mode on the alternate
// screen, given back exactly as it was found however the process ends: a normal
// exit, Ctrl-C, SIGTERM, SIGHUP or a crash signal. Ctrl-Z and fg work too.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/terminal/terminal_colors.h"

namespace aula {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int cell_width = 0;  // pixels, 0 when the terminal does not tell
  int cell_height = 0;
};

// What the terminal draws, as far as it is known without asking it.
struct TerminalTraits {
  ColorDepth depth = ColorDepth::k16;
  bool answers_questions = true;  // about sixels, kitty images and its cells' size
  bool cells_only = false;        // neither kitty images nor sixels (a Windows console)
  // Fonts with the half blocks of code page 437 but neither quadrants, sextants nor
  // braille: the Linux console's, the classic Windows console's.
  bool half_blocks_only = false;
};

class TerminalTty {
 public:
  // nullptr when standard output is not a terminal or /dev/tty does not open.
  static std::unique_ptr<TerminalTty> Open();
  ~TerminalTty();
  TerminalTty(const TerminalTty&) = delete;
  TerminalTty& operator=(const TerminalTty&) = delete;

  void Write(std::string_view bytes);
  // Waits up to timeout_ms (negative: without limit) for input, a change of
  // size, or (when not -1) other_fd to become readable, and appends at most
  // max_bytes of what was typed; the rest stays with the terminal.
  void Wait(int timeout_ms, std::string* typed, int other_fd = -1, size_t max_bytes = 4096);
  // How many typed bytes wait to be read.
  size_t Waiting() const;
  // The terminal has hung up: no key will come any more.
  bool gone() const { return gone_; }
  // True once after each change of size or return from a suspension: the screen
  // must be drawn afresh.
  bool TakeRedraw();
  TerminalSize Size() const;
  TerminalTraits Traits() const;
  // Says on standard error, once, that the terminal went away (a SIGHUP says it
  // too, before it ends the process).
  void SayGone();
  // Gives the terminal back: modes, colours, cursor, the normal screen. Nothing
  // typed ahead is dropped. Further calls do nothing.
  void Restore();
  // Asks the terminal to become columns x rows (CSI 8 t); when the run ends and
  // the terminal has that size still, it is asked back to the size it had.
  void AskForSize(int columns, int rows);
  // Bytes sent first whenever the terminal is given back, on every way out and
  // before a suspension (at most 63 of them): what takes a picture away.
  void SetFarewell(std::string_view bytes);

 private:
  explicit TerminalTty(int fd) : fd_(fd) {}
  int fd_;
  bool gone_ = false;
};

}  // namespace aula
