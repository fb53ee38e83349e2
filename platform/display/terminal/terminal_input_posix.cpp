// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <unistd.h>

#include "platform/display/terminal/terminal_input.h"

namespace aula {

bool StandardInputReadable() {
  pollfd one = {kStandardInput, POLLIN, 0};
  return poll(&one, 1, 0) > 0;
}

bool TerminalInput::LinesAreTyped() { return isatty(kStandardInput); }

}  // namespace aula
