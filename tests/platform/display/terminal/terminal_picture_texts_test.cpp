// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_picture_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/raster.h"

namespace aula {
namespace {

// The grid's row as its characters, a '.' for each cell the texts left alone.
std::string RowText(const CellGrid& grid, int row) {
  std::string text;
  for (int column = 0; column < grid.columns(); ++column) {
    char32_t glyph = grid.At(column, row).glyph;
    text += glyph == U'#' ? '.' : static_cast<char>(glyph);
  }
  return text;
}

CellGrid Marked(int columns, int rows) {
  CellGrid grid(columns, rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) grid.At(column, row).glyph = U'#';
  }
  return grid;
}

// Each text goes to the cell nearest to the middle of its first character, a
// character a cell, in its colour on the background; the later over the
// earlier; cut at the grid's edge; left out below the picture.
TEST(PictureTextsTest, EachStringGoesToTheCellNearestToWhereItWasDrawn) {
  const std::array<uint32_t, 16> colors = PaletteShown(1);
  CellGrid grid = Marked(20, 6);
  const PictureSize size = {16, 6};  // 40 x 80 pixels a cell
  PlaceTexts({{0, 0, 8, 14, "ab"},
              {36, 76, 8, 3, "cd"},             // the middle (40, 80): the cell at 1, 1
              {35, 75, 8, 3, "e"},              // the middle (39, 79): still in 0, 0
              {600, 200, 16, 15, "fghijklmn"},  // from cell 15 of the picture to the grid's end
              {76, 76, 8, 5, "x"},              // over the "d"
              {0, 476, 8, 2, "gone"}},          // its middle below the picture
             size, colors, &grid);
  EXPECT_EQ(RowText(grid, 0), "eb..................");
  EXPECT_EQ(RowText(grid, 1), ".cx.................");
  EXPECT_EQ(RowText(grid, 2), "...............fghij");
  EXPECT_EQ(RowText(grid, 5), "....................");
  EXPECT_EQ(grid.At(1, 0), (TerminalCell{U'b', kPalette[14], kPalette[1]}));
  EXPECT_EQ(grid.At(2, 1), (TerminalCell{U'x', kPalette[5], kPalette[1]}));
  EXPECT_EQ(grid.At(19, 2), (TerminalCell{U'j', kPalette[15], kPalette[1]}));
}

// Code page 437 as the machine writes it: "\x8A" is è.
TEST(PictureTextsTest, CharactersAreShownFromTheCodePage) {
  CellGrid grid(4, 1);
  PlaceTexts({{0, 0, 8, 15, "\x8A\xEA"}}, {4, 1}, PaletteShown(0), &grid);
  EXPECT_EQ(grid.At(0, 0).glyph, U'\u00E8');
  EXPECT_EQ(grid.At(1, 0).glyph, U'\u03A9');
}

// The blocks around a text carry none of its letters: its own pixels go, the
// console's whole cells are cleared, and the rest of the picture stays.
TEST(PictureTextsTest, ThePictureUnderTheTextsLosesTheirLetters) {
  Framebuffer frame;
  for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, 300, 2);  // a line, not under a text
  DrawText8x8(frame, ClipRect{}, 100, 100, "Premere", 14);
  frame.AddText({100, 100, 8, 14, "Premere"});
  DrawCell8x16(frame, 0, 0, 'A', 15, 0);
  for (int x = 0; x < 8; ++x) frame.Set(x, 15, 4);  // drawn over the console's cell later
  frame.AddConsoleCharacter(0, 0, 'A', 15);
  Framebuffer plain = WithoutTexts(frame);
  int left = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (plain.At(x, y) != 0) {
        ++left;
        EXPECT_EQ(y, 300) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(left, kScreenWidth);
  EXPECT_EQ(plain.texts(), frame.texts());
}

}  // namespace
}  // namespace aula
