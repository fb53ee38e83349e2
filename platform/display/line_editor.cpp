// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/line_editor.h"

#include "platform/display/input_lines.h"
#include "platform/machine/keys.h"

namespace aula {

static constexpr unsigned char kCtrlD = 4;

namespace {

// Marks the machine as typing a line for as long as it lives.
class TypingLine {
 public:
  explicit TypingLine(Machine& machine) : machine_(machine) { machine_.typing_line = true; }
  ~TypingLine() { machine_.typing_line = false; }
  TypingLine(const TypingLine&) = delete;
  TypingLine& operator=(const TypingLine&) = delete;

 private:
  Machine& machine_;
};

}  // namespace

bool EditLine(Machine& machine, const std::function<unsigned char()>& next_key, std::string* line) {
  const TypingLine typing(machine);
  line->clear();
  for (;;) {
    const unsigned char code = next_key();
    if (code == 0) continue;  // function and cursor keys have no place in a line
    if (code == kKeyEnter) {
      machine.lines_typed.Add(*line);
      *line += '\n';
      machine.WriteConsole("\n");
      return true;
    }
    if (code == kCtrlD && line->empty()) return false;
    if (code == kKeyBackspace) {
      if (!line->empty()) {
        line->pop_back();
        machine.WriteConsole("\b \b");
      }
      continue;
    }
    if (code < ' ' || code == 0x7F) continue;
    if (line->size() >= kLongestInputLine) continue;  // the line buffer is full
    *line += static_cast<char>(code);
    machine.WriteConsole(std::string_view(reinterpret_cast<const char*>(&code), 1));
  }
}

}  // namespace aula
