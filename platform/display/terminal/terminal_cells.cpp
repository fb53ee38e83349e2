#include "platform/display/terminal/terminal_cells.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/machine/cp437.h"

namespace aula {

namespace {

constexpr char32_t kUpperHalfBlock = U'\u2580';

// How many pixels of each colour the picture has.
std::array<int, 16> ColorTotals(const Framebuffer& frame) {
  std::array<int, 16> totals{};
  const unsigned char* pixels = frame.data();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) ++totals[pixels[i] & 15];
  return totals;
}

// The colour a block of pixels shows: of the non-background colours in it, the one
// the whole picture has least of, so a curve shows where it crosses the grid and
// lines one pixel wide stay visible; 0 only when every pixel is background.
unsigned char BlockColor(const Framebuffer& frame, const std::array<int, 16>& totals, int left,
                         int top, int right, int bottom) {
  std::array<bool, 16> present{};
  for (int y = top; y < bottom; ++y) {
    const unsigned char* row = frame.data() + y * kScreenWidth;
    for (int x = left; x < right; ++x) present[row[x] & 15] = true;
  }
  unsigned char best = 0;
  for (int index = 1; index < 16; ++index) {
    if (present[index] && (best == 0 || totals[index] <= totals[best])) {
      best = static_cast<unsigned char>(index);
    }
  }
  return best;
}

TerminalCell HalfBlocks(uint32_t top, uint32_t bottom) {
  if (top == bottom) return {U' ', top, top};
  return {kUpperHalfBlock, top, bottom};
}

}  // namespace

CellGrid::CellGrid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}

CellGrid TextScreenCells(const TextScreen& text, int columns, int rows) {
  CellGrid grid(columns, rows);
  for (int row = 1; row <= kTextRows && row <= rows; ++row) {
    for (int column = 1; column <= kTextColumns && column <= columns; ++column) {
      grid.At(column - 1, row - 1).glyph = Cp437ToUnicode(text.At(column, row));
    }
  }
  return grid;
}

PictureSize FitPicture(int columns, int rows) {
  int picture_rows = std::min({rows, columns * 3 / 8, kScreenHeight / 2});
  picture_rows = std::max(picture_rows, 0);
  return {picture_rows * 8 / 3, picture_rows};
}

CellGrid PictureCells(const Framebuffer& frame, int background, int columns, int rows) {
  CellGrid grid(columns, rows);
  PictureSize size = FitPicture(columns, rows);
  if (size.rows == 0) return grid;
  std::array<uint32_t, 16> colors = kPalette;
  colors[0] = kPalette[ColorIndex(background)];
  int block_rows = size.rows * 2;
  std::array<int, 16> totals = ColorTotals(frame);
  auto block = [&](int bx, int by) {
    int left = bx * kScreenWidth / size.columns;
    int right = (bx + 1) * kScreenWidth / size.columns;
    int top = by * kScreenHeight / block_rows;
    int bottom = (by + 1) * kScreenHeight / block_rows;
    return colors[BlockColor(frame, totals, left, top, right, bottom)];
  };
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      grid.At(column, row) = HalfBlocks(block(column, 2 * row), block(column, 2 * row + 1));
    }
  }
  return grid;
}

CellGrid TooSmallCells(int columns, int rows, int needed_columns, int needed_rows) {
  CellGrid grid(columns, rows);
  // In the students' language, as code page 437 ("\x8A" is è).
  std::string request = "Ingrandire il terminale a " + std::to_string(needed_columns) + " x " +
                        std::to_string(needed_rows) + " (ora \x8A " + std::to_string(columns) +
                        " x " + std::to_string(rows) + ")";
  if (rows == 0) return grid;
  for (int column = 0; column < columns && column < static_cast<int>(request.size()); ++column) {
    grid.At(column, 0).glyph = Cp437ToUnicode(static_cast<unsigned char>(request[column]));
  }
  return grid;
}

}  // namespace aula
