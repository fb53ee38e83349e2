// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a display in a terminal receives: the keys, read from the terminal one
// byte at a time through the key decoder (a lone Esc told from a key's sequence
// by a short quiet), the keys typed while the terminal was asked about itself,
// Ctrl-C, the terminal's hang-up, and the lines of standard input when it is a
// pipe or a file. Any display drawn in a terminal can take its input from here.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/input_lines.h"
#include "platform/display/terminal/terminal_keys.h"
#include "platform/display/terminal/terminal_tty.h"
#include "platform/machine/machine.h"

namespace aula {

// Standard input's descriptor, and whether it has something to read (or has
// ended) now: POSIX and Windows each in their file (terminal_input_posix.cpp,
// terminal_input_windows.cpp), with TerminalInput::LinesAreTyped.
constexpr int kStandardInput = 0;
bool StandardInputReadable();

class TerminalInput {
 public:
  // Called after each look at the terminal that brought no key, so that the
  // display can draw afresh after a change of size or a return from suspension.
  using Idle = std::function<void(Machine&)>;

  TerminalInput(TerminalTty& tty, Idle idle);

  // Bytes typed before the first wait: they reach the program at the next one.
  // The cut head of a reply after them waits for its end, to be dropped whole.
  void TypedEarly(std::string_view bytes, std::string_view cut_reply = {});
  // Waits until a key, the deadline, Ctrl-C or the hang-up (the last two set
  // machine.quit).
  void Wait(Machine& machine, std::optional<int64_t> until_ms);
  // True when lines are typed on the PC's screen, as standard input is the terminal.
  static bool LinesAreTyped();
  // The next line of standard input (a pipe or a file), while keys and Ctrl-C
  // still count; false at its end or when the run must stop.
  bool ReadLine(Machine& machine, std::string* line);

 private:
  // Waits as Wait does, or until other_fd (when not -1) is readable.
  void WaitFor(Machine& machine, std::optional<int64_t> until_ms, int other_fd);
  int Timeout(int64_t now, std::optional<int64_t> until_ms, int other_fd) const;
  static bool Deliver(Machine& machine, const std::vector<TerminalKey>& keys);

  TerminalTty& tty_;
  Idle idle_;
  TerminalKeyDecoder decoder_;
  std::vector<TerminalKey> early_keys_;
  int64_t sequence_since_ms_ = 0;  // when the sequence in progress last grew
  InputLines lines_;
};

}  // namespace aula
