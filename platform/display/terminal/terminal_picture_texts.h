// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The strings a program drew on the graphics screen, written as text over its
// picture in character cells: in blocks a few pixels each, letters 8 pixels
// high are blots, and the prompts and labels must read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/terminal/terminal_cells.h"
#include "platform/machine/machine.h"

namespace aula {

// The frame without the texts' own pixels (their letters in the background,
// the console's cells cleared), so that the blocks around a text written as
// text carry no blots of its letters.
Framebuffer WithoutTexts(const Framebuffer& frame);

// Writes each text into the picture of the given size in the grid's top-left
// corner, a character a cell from the cell nearest to the middle of its first
// character, in its colour on the background colour (colors[0]), over the
// blocks; later texts over earlier ones. What falls outside the picture's rows
// or the grid's columns is left out.
void PlaceTexts(const std::vector<DrawnText>& texts, PictureSize size,
                const std::array<uint32_t, 16>& colors, CellGrid* grid);

}  // namespace aula
