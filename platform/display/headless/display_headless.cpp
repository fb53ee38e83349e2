// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/headless/display_headless.h"

#include <cstdio>
#include <memory>

#include "platform/display/input_lines.h"

namespace aula {

// Waits return without sleeping, moving the clock only when there is a deadline; lines are
// gathered from standard input byte by byte.
void HeadlessDisplay::Wait(Machine& machine, std::optional<int64_t> until_ms) {
  if (until_ms) machine.clock.AdvanceTo(*until_ms);
}

bool HeadlessDisplay::ReadLine(Machine&, std::string* line) {
  line->clear();
  int c;
  while ((c = std::getchar()) != EOF) {
    if (c == '\n') {
      *line += '\n';
      return true;
    }
    // An overlong line is still consumed to its newline, so its tail never becomes the next line.
    if (line->size() < kLongestInputLine) *line += static_cast<char>(c);
  }
  // A last line without a newline still counts.
  return !line->empty();
}

std::unique_ptr<Display> MakeHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace aula
