// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Font tables written as pictures: each sheet shows a few glyphs side by side,
// one string per pixel row, '#' for ink and '.' for paper, the glyphs parted by
// one blank. The sheets become bitmaps while compiling; a malformed sheet, or a
// code given twice, stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace aula::font_art {

template <size_t Rows> struct Sheet {
  // The code page 437 bytes of the glyphs, left to right.
  std::string_view codes;
  std::array<std::string_view, Rows> rows;
};

template <size_t Rows> using Glyph = std::array<uint8_t, Rows>;

template <size_t Rows> using Font = std::array<Glyph<Rows>, 256>;

// A row of the glyph at `index` in a sheet row as a byte, bit 7 the leftmost pixel.
constexpr uint8_t RowBits(std::string_view sheet_row, size_t index) {
  uint8_t bits = 0;
  for (size_t column = 0; column < 8; ++column) {
    const char pixel = sheet_row[index * 9 + column];
    if (pixel == '#') {
      bits |= static_cast<uint8_t>(0x80 >> column);
    } else if (pixel != '.') {
      throw "a glyph row holds something other than '#' and '.'";
    }
  }
  return bits;
}

// Every byte without a glyph of its own shows `missing`.
template <size_t Rows, size_t SheetCount>
constexpr Font<Rows> BuildFont(const std::array<Sheet<Rows>, SheetCount>& sheets,
                               const Glyph<Rows>& missing) {
  Font<Rows> font{};
  std::array<bool, 256> drawn{};
  font.fill(missing);
  for (const Sheet<Rows>& sheet : sheets) {
    const size_t count = sheet.codes.size();
    for (std::string_view row : sheet.rows) {
      if (row.size() != count * 9 - 1) throw "a sheet row is not as wide as its glyphs";
    }
    for (size_t index = 0; index < count; ++index) {
      const auto code = static_cast<unsigned char>(sheet.codes[index]);
      if (drawn[code]) throw "a code has two glyphs";
      drawn[code] = true;
      for (size_t row = 0; row < Rows; ++row) font[code][row] = RowBits(sheet.rows[row], index);
    }
  }
  return font;
}

}  // namespace aula::font_art
