// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_picture_texts.h"

#include <string>

#include "platform/machine/cp437.h"
#include "platform/machine/raster.h"

namespace aula {

// Splits a frame's recorded texts from its pixels: WithoutTexts wipes them in a copy, and
// PlaceTexts writes the same strings into grid cells.
Framebuffer WithoutTexts(const Framebuffer& frame) {
  Framebuffer plain = frame;
  for (const DrawnText& text : frame.texts()) {
    if (text.character_height == 8) {
      DrawText8x8(plain, ClipRect{}, text.x, text.y, text.text, 0);
      continue;
    }
    for (size_t i = 0; i < text.text.size(); ++i) {
      DrawCell8x16(plain, text.x + 8 * static_cast<int>(i), text.y, ' ', 0, 0);
    }
  }
  return plain;
}

void PlaceTexts(const std::vector<DrawnText>& texts, PictureSize size,
                const std::array<uint32_t, 16>& colors, CellGrid* grid) {
  if (size.columns <= 0 || size.rows <= 0) return;
  constexpr int kCharacterWidth = 8;
  for (const DrawnText& text : texts) {
    const int middle_x = text.x + kCharacterWidth / 2,
              middle_y = text.y + text.character_height / 2;
    // Tested before the divisions, which round toward zero and would put a middle of -1 in cell 0.
    // The row then stays below size.rows, so the grid needs at least that many rows.
    if (middle_x < 0 || middle_y < 0 || middle_y >= kScreenHeight) continue;
    const int row = middle_y * size.rows / kScreenHeight;
    int column = middle_x * size.columns / kScreenWidth;
    for (unsigned char code : text.text) {
      // The only limit on the right: a text may run past size.columns up to the grid's edge.
      if (column >= grid->columns()) break;
      grid->At(column++, row) = {Cp437ToUnicode(code), colors[text.color & 15], colors[0]};
    }
  }
}

}  // namespace aula
