// Typing a line on the console: characters echoed at the cursor, Backspace,
// Enter ends the line. Used by the displays that have a real keyboard.
#pragma once

#include <string>

#include "platform/display/display.h"

namespace aula {

// Reads keys from machine.keyboard, waiting on the display, until Enter (the line
// gets its '\n') or Ctrl-D on an empty line (end of input: returns false).
// Two-code keys are ignored. Returns false too when the display sets machine.quit.
bool EditLine(Machine& machine, Display& display, std::string* line);

}  // namespace aula
