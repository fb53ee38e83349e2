// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Console text while graphics is on, drawn over the picture.
#include <cstring>

#include "platform/machine/console_cursor.h"
#include "platform/machine/machine.h"
#include "platform/machine/raster.h"

namespace aula {

void GraphicsConsole::Write(Framebuffer& frame, unsigned char byte) {
  auto new_line = [&] {
    column_ = 1;
    if (row_ < kRows) {
      ++row_;
      return;
    }
    // Scroll the whole picture up by one character row, as the PC's console did.
    unsigned char* pixels = frame.data();
    std::memmove(pixels, pixels + 16 * kScreenWidth, (kScreenHeight - 16) * kScreenWidth);
    std::memset(pixels + (kScreenHeight - 16) * kScreenWidth, 0, 16 * kScreenWidth);
    frame.ScrollTexts(16);
    frame.Touch();
  };
  WriteConsoleByte(
      byte, column_, kColumns,
      [&](unsigned char cell) {
        DrawCell8x16(frame, (column_ - 1) * 8, (row_ - 1) * 16, cell, kColor, 0);
        frame.AddConsoleCharacter((column_ - 1) * 8, (row_ - 1) * 16, cell, kColor);
      },
      new_line);
}

}  // namespace aula
