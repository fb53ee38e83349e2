// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "platform/display/terminal/terminal_input.h"

namespace aula {

// A pipe says how much it holds, or that its writer has gone; a file always has
// something, or its end.
bool StandardInputReadable() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const DWORD type = GetFileType(input);
  if (type == FILE_TYPE_DISK) return true;
  if (type != FILE_TYPE_PIPE) return false;
  DWORD available = 0;
  if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) return true;  // ended
  return available > 0;
}

// Typed on the PC's screen when standard input is the console (or NUL).
bool TerminalInput::LinesAreTyped() {
  return GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_CHAR;
}

}  // namespace aula
