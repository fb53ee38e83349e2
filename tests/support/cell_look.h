// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a terminal cell looks to a student, whichever of the equal ways it was
// sent: a blank's foreground does not show, nor a full block's background (it
// is a blank in its foreground colour); a block character shows the same as its
// inverse in swapped colours. The terminal's own foreground and background
// (kDefaultColor) are two colours.
#pragma once

#include <string>

#include "platform/display/terminal/terminal_cells.h"

namespace aula_test {

// The glyph and the two colours that show, as text: "▀(11141120,0)".
std::string CellLook(aula::TerminalCell cell);

// The first character of UTF-8 text; a blank when there is none.
char32_t FirstCharacter(const std::string& utf8);

}  // namespace aula_test
