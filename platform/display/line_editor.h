// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing a line on the PC's screen: characters echoed at the cursor, Backspace
// mends, Enter ends the line. The run uses it for the displays whose lines are
// typed on the screen.
#pragma once

#include <functional>
#include <string>

#include "platform/machine/machine.h"

namespace aula {

// Takes keys from next_key, which waits for each, echoing them on the machine's
// console, until Enter (the line gets its '\n') or Ctrl-D on an empty line (end
// of input: returns false). A 0, what a two-code key gives a line, is ignored.
bool EditLine(Machine& machine, const std::function<unsigned char()>& next_key, std::string* line);

}  // namespace aula
