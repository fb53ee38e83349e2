// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The colours a terminal can show, and the escape parameters that select them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display/terminal/terminal_cells.h"

namespace aula {

enum class ColorDepth { k16, k256, kDirect };

// The colours a terminal announces through its environment: COLORTERM=truecolor
// or 24bit for 24-bit colour, a TERM with 256 in it for 256 colours, else 16.
ColorDepth ColorDepthOf(const char* colorterm, const char* term);

// The SGR parameters that select a colour (0xRRGGBB or kDefaultColor) as foreground
// or background, approximated to what the terminal has: "38;2;170;0;0", "48;5;124", "91".
std::string ColorParameters(uint32_t color, bool background, ColorDepth depth);

}  // namespace aula
