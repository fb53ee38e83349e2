// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/cell_look.h"

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/cp437.h"

namespace aula_test {

// Brings a cell to one canonical form, so that cells that look alike give the same text: a full
// block becomes a blank, a blank loses its foreground, and of a glyph and its inverse the one with
// the lower code point stays.
std::string CellLook(aula::TerminalCell cell) {
  // The terminal's own foreground and background are two colours.
  constexpr uint32_t kOwnForeground = 0xFF000001, kOwnBackground = 0xFF000002;
  // Done before the blank and inverse rules, which move colours between the two slots; after a
  // move, a default colour could no longer be told to be the foreground's or the background's.
  if (cell.foreground == aula::kDefaultColor) cell.foreground = kOwnForeground;
  if (cell.background == aula::kDefaultColor) cell.background = kOwnBackground;
  constexpr char32_t kFullBlock = U'\u2588';
  if (cell.glyph == kFullBlock) cell = {U' ', 0, cell.foreground};
  if (cell.glyph == U' ') cell.foreground = 0;
  char32_t inverse = aula::InverseGlyph(cell.glyph);
  if (cell.glyph != U' ' && inverse != 0 && inverse < cell.glyph) {
    cell = {inverse, cell.background, cell.foreground};
  }
  std::string out;
  aula::AppendUtf8(out, cell.glyph);
  return out + "(" + std::to_string(cell.foreground) + "," + std::to_string(cell.background) + ")";
}

char32_t FirstCharacter(const std::string& utf8) {
  if (utf8.empty()) return U' ';
  unsigned char lead = utf8[0];
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t glyph = length == 1 ? lead : lead & (0x7F >> (length + 1));
  // Ends with the text, so a sequence cut short uses just the bytes present.
  for (int k = 1; k < length && k < static_cast<int>(utf8.size()); ++k) {
    glyph = (glyph << 6) | (utf8[k] & 0x3F);
  }
  return glyph;
}

}  // namespace aula_test
