// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/machine.h"

#include <algorithm>

#include "platform/machine/console_cursor.h"
#include "platform/machine/cp437.h"

namespace aula {

TextScreen::TextScreen() { cells_.fill(' '); }

void TextScreen::Clear() {
  cells_.fill(' ');
  column_ = 1;
  row_ = 1;
  ++version_;
}

void TextScreen::MoveCursor(int column, int row) {
  // An out-of-range position leaves the cursor and version_ as they were.
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
  column_ = column;
  row_ = row;
  ++version_;
}

// Leaves version_ to Write, which has already raised it when this runs.
void TextScreen::NewLine() {
  column_ = 1;
  if (row_ < kTextRows) {
    ++row_;
    return;
  }
  // On the last row the cursor stays there and the cells move up one row, losing the top one. The
  // forward copy is sound because the destination starts before the source.
  std::copy(cells_.begin() + kTextColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kTextColumns, cells_.end(), ' ');
}

void TextScreen::Write(unsigned char byte) {
  ++version_;
  WriteConsoleByte(
      byte, column_, kTextColumns,
      [this](unsigned char cell) { cells_[(row_ - 1) * kTextColumns + (column_ - 1)] = cell; },
      [this] { NewLine(); });
}

unsigned char TextScreen::At(int column, int row) const {
  return cells_[(row - 1) * kTextColumns + (column - 1)];
}

std::string TextScreen::RowUtf8(int row) const {
  // Trailing blanks are dropped before conversion, since a cell may take several UTF-8 bytes. A
  // blank row gives an empty string.
  int last = kTextColumns;
  while (last > 0 && At(last, row) == ' ') --last;
  std::string text;
  for (int column = 1; column <= last; ++column) AppendUtf8(text, Cp437ToUnicode(At(column, row)));
  return text;
}

std::string TextScreenDump(const TextScreen& text) {
  std::string dump;
  for (int row = 1; row <= kTextRows; ++row) dump += text.RowUtf8(row) + "\n";
  return dump;
}

}  // namespace aula
