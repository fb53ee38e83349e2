// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the terminal's character cells should show for the machine: the text
// screen, the picture in block characters, or a request to enlarge the terminal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/machine.h"

namespace aula {

// The terminal's own foreground or background colour; other values are 0xRRGGBB.
constexpr uint32_t kDefaultColor = 0xFF000000;

struct TerminalCell {
  char32_t glyph = U' ';
  uint32_t foreground = kDefaultColor;  // unused by a blank
  uint32_t background = kDefaultColor;
  bool operator==(const TerminalCell&) const = default;
};

// The cells of a whole terminal, columns and rows counted from 0.
class CellGrid {
 public:
  CellGrid(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  TerminalCell& At(int column, int row) { return cells_[row * columns_ + column]; }
  const TerminalCell& At(int column, int row) const { return cells_[row * columns_ + column]; }
  bool operator==(const CellGrid&) const = default;

 private:
  int columns_;
  int rows_;
  std::vector<TerminalCell> cells_;
};

// The text screen in the top-left corner of a terminal this size (at least
// 80 columns), from its row first_row + 1 on: a terminal of 24 rows shows 24 of
// the 25 at a time.
CellGrid TextScreenCells(const TextScreen& text, int columns, int rows, int first_row = 0);

// The fewest rows the text screen is shown in, 24 of its 25 at a time, as most
// terminals open at 80 x 24.
constexpr int kFewestTextRows = 24;

// The first of the text screen's rows a terminal of this many rows shows, from
// 0: the one shown before, moved as little as brings the cursor's row (from 1)
// into sight, so that the line being answered is always seen.
int FollowCursor(int first_row, int cursor_row, int rows);

struct PictureSize {
  int columns = 0;  // of cells
  int rows = 0;
};

// The largest picture of cells with the screen's 4:3 shape that the terminal
// holds (a cell is about twice as tall as wide), never more blocks than the
// screen has pixels.
PictureSize FitPicture(int columns, int rows, CellShape shape = kHalfBlocks);

// The framebuffer scaled into the top-left corner of a terminal this size. Each
// block shows one of its non-background colours, the one the whole picture has
// least of (a curve before the grid it crosses), so that lines one pixel wide
// stay visible; index 0 shows as the background colour. A cell has two colours:
// where its blocks have more, the background stays and the rarest colour takes
// the other lit blocks.
CellGrid PictureCells(const Framebuffer& frame, int background, int columns, int rows,
                      CellShape shape = kHalfBlocks);

// One line asking for a terminal of at least the given size.
CellGrid TooSmallCells(int columns, int rows, int needed_columns, int needed_rows);

}  // namespace aula
