// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the PC's console moves through a grid of cells as it writes a byte; shared
// by the text screen and by console text drawn over the graphics.
#pragma once

namespace aula {

// '\n' calls new_line (which puts the column back to 1), '\r' goes to column 1,
// '\b' one column left, '\t' to the next multiple of 8, '\a' does nothing; any
// other byte is put in the cell, and passing the last column wraps at once.
template <typename PutCell, typename NewLine>
void WriteConsoleByte(unsigned char byte, int& column, int columns, PutCell put_cell,
                      NewLine new_line) {
  switch (byte) {
    case '\n':
      new_line();
      return;
    case '\r':
      column = 1;
      return;
    case '\b':
      if (column > 1) --column;
      return;
    case '\a':
      return;
    case '\t':
      do WriteConsoleByte(' ', column, columns, put_cell, new_line);
      while ((column - 1) % 8 != 0);
      return;
    default:
      put_cell(byte);
      if (++column > columns) new_line();
  }
}

}  // namespace aula
