#include "platform/display/terminal/terminal_cells.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/cp437.h"

namespace aula {

namespace {

constexpr int kMostBlocks = 6;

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

// The lit colours among a cell's blocks, the one the picture has least of first.
std::vector<unsigned char> LitColors(const unsigned char* blocks, int count,
                                     const std::array<int, 16>& totals) {
  std::vector<unsigned char> lit;
  for (int i = 0; i < count; ++i) {
    if (blocks[i] != 0 && std::find(lit.begin(), lit.end(), blocks[i]) == lit.end()) {
      lit.push_back(blocks[i]);
    }
  }
  std::sort(lit.begin(), lit.end(), [&totals](unsigned char a, unsigned char b) {
    return totals[a] != totals[b] ? totals[a] < totals[b] : a > b;
  });
  return lit;
}

// A cell has two colours for its blocks: the background where a block has it,
// and the colours the picture has least of. A block whose colour does not fit
// takes the rarest, so that it stays lit and a line through it shows.
TerminalCell BlockCell(unsigned char* blocks, CellShape shape, const std::array<int, 16>& totals,
                       const std::array<uint32_t, 16>& colors) {
  const int count = shape.blocks();
  std::vector<unsigned char> lit = LitColors(blocks, count, totals);
  bool background = std::find(blocks, blocks + count, 0) != blocks + count;
  auto kept_end = lit.begin() + std::min<size_t>(lit.size(), background ? 1 : 2);
  for (int i = 0; i < count; ++i) {
    if (blocks[i] != 0 && std::find(lit.begin(), kept_end, blocks[i]) == kept_end) {
      blocks[i] = lit.front();
    }
  }
  // The background behind, so that runs of cells share it; else block 0 in front.
  unsigned char front = background && !lit.empty() ? lit.front() : blocks[0];
  unsigned mask = 0;
  unsigned char back = front;
  for (int i = 0; i < count; ++i) {
    if (blocks[i] == front) {
      mask |= 1u << i;
    } else {
      back = blocks[i];
    }
  }
  if (back == front) return {U' ', colors[front], colors[front]};
  return {BlockGlyph(shape, mask), colors[front], colors[back]};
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

PictureSize FitPicture(int columns, int rows, CellShape shape) {
  int most_rows = std::min(kScreenHeight / shape.rows, kScreenWidth / shape.columns * 3 / 8);
  int picture_rows = std::min({rows, columns * 3 / 8, most_rows});
  picture_rows = std::max(picture_rows, 0);
  return {picture_rows * 8 / 3, picture_rows};
}

CellGrid PictureCells(const Framebuffer& frame, int background, int columns, int rows,
                      CellShape shape) {
  CellGrid grid(columns, rows);
  PictureSize size = FitPicture(columns, rows, shape);
  if (size.rows == 0) return grid;
  const std::array<uint32_t, 16> colors = PaletteShown(background);
  const int block_columns = size.columns * shape.columns, block_rows = size.rows * shape.rows;
  std::array<int, 16> totals = ColorTotals(frame);
  auto block = [&](int bx, int by) {
    int left = bx * kScreenWidth / block_columns;
    int right = (bx + 1) * kScreenWidth / block_columns;
    int top = by * kScreenHeight / block_rows;
    int bottom = (by + 1) * kScreenHeight / block_rows;
    return BlockColor(frame, totals, left, top, right, bottom);
  };
  std::array<unsigned char, kMostBlocks> blocks;
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      for (int i = 0; i < shape.blocks(); ++i) {
        blocks[i] = block(column * shape.columns + i % shape.columns,
                          row * shape.rows + i / shape.columns);
      }
      grid.At(column, row) = BlockCell(blocks.data(), shape, totals, colors);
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
