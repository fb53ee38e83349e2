// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_cells.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/cp437.h"

namespace aula {

namespace {

constexpr int kMostBlocks = 8;

// The colour bits of 8 pixels at once: most of a picture is background (0),
// and 8 of them are skipped together.
constexpr uint64_t kColorBits = 0x0F0F0F0F0F0F0F0F;

uint64_t EightPixels(const unsigned char* pixels) {
  uint64_t eight;
  std::memcpy(&eight, pixels, sizeof eight);
  return eight & kColorBits;
}

// The lit colours of every block, a bit for each, and how many pixels of each
// colour the picture has, in one pass that skips the background eight pixels
// at a time. Block bx spans the pixels from bx * 640 / block_columns on.
struct BlockColors {
  std::vector<uint16_t> sets;  // row by row of blocks
  std::array<int, 16> totals{};
};

// Which block each pixel column (or row) is in, for blocks from 0 to count.
template <int kPixels> std::array<int, kPixels> BlockOf(int count) {
  std::array<int, kPixels> block_of{};
  for (int block = 0; block < count; ++block) {
    for (int i = block * kPixels / count; i < (block + 1) * kPixels / count; ++i)
      block_of[i] = block;
  }
  return block_of;
}

BlockColors ReadBlocks(const Framebuffer& frame, int block_columns, int block_rows) {
  BlockColors read;
  read.sets.assign(static_cast<size_t>(block_columns) * block_rows, 0);
  const std::array<int, kScreenWidth> column_of = BlockOf<kScreenWidth>(block_columns);
  const std::array<int, kScreenHeight> row_of = BlockOf<kScreenHeight>(block_rows);
  int lit = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    const unsigned char* row = frame.data() + y * kScreenWidth;
    uint16_t* sets = read.sets.data() + static_cast<size_t>(row_of[y]) * block_columns;
    for (int x = 0; x < kScreenWidth; x += 8) {
      if (EightPixels(row + x) == 0) continue;
      for (int k = x; k < x + 8; ++k) {
        const int color = row[k] & 15;
        if (color == 0) continue;
        sets[column_of[k]] |= 1u << color;
        ++read.totals[color];
        ++lit;
      }
    }
  }
  read.totals[0] = kScreenWidth * kScreenHeight - lit;
  return read;
}

// The colour a block shows: of the non-background colours in it, the one the
// whole picture has least of, so a curve shows where it crosses the grid and
// lines one pixel wide stay visible; 0 only when every pixel is background.
unsigned char BlockColor(uint16_t set, const std::array<int, 16>& totals) {
  unsigned char best = 0;
  for (int index = 1; index < 16; ++index) {
    if ((set >> index & 1) && (best == 0 || totals[index] <= totals[best])) {
      best = static_cast<unsigned char>(index);
    }
  }
  return best;
}

// The lit colours among a cell's blocks, the one the picture has least of first;
// how many there are.
int LitColors(const unsigned char* blocks, int count, const std::array<int, 16>& totals,
              unsigned char* lit) {
  int found = 0;
  for (int i = 0; i < count; ++i) {
    if (blocks[i] != 0 && std::find(lit, lit + found, blocks[i]) == lit + found) {
      lit[found++] = blocks[i];
    }
  }
  auto rarer = [&totals](unsigned char a, unsigned char b) {
    return totals[a] != totals[b] ? totals[a] < totals[b] : a > b;
  };
  for (int i = 1; i < found; ++i) {  // a handful: sorted in place
    for (int k = i; k > 0 && rarer(lit[k], lit[k - 1]); --k) std::swap(lit[k], lit[k - 1]);
  }
  return found;
}

// A cell has two colours for its blocks: the background where a block has it,
// and the colours the picture has least of. A block whose colour does not fit
// takes the rarest, so that it stays lit and a line through it shows.
TerminalCell BlockCell(unsigned char* blocks, CellShape shape, const std::array<int, 16>& totals,
                       const std::array<uint32_t, 16>& colors) {
  const int count = shape.blocks();
  std::array<unsigned char, kMostBlocks> lit;
  const int lit_count = LitColors(blocks, count, totals, lit.data());
  bool background = std::find(blocks, blocks + count, 0) != blocks + count;
  const auto* kept_end = lit.cbegin() + std::min(lit_count, background ? 1 : 2);
  for (int i = 0; i < count; ++i) {
    if (blocks[i] != 0 && std::find(lit.cbegin(), kept_end, blocks[i]) == kept_end) {
      blocks[i] = lit[0];
    }
  }
  // The background behind, so that runs of cells share it; else block 0 in front.
  unsigned char front = background && lit_count > 0 ? lit[0] : blocks[0];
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

// A braille cell has one colour: its lit dots in the colour the picture has
// least of among them, the unlit ones in the background, as the dots of a
// braille pattern stand apart on it.
TerminalCell BrailleCell(const unsigned char* dots, const std::array<int, 16>& totals,
                         const std::array<uint32_t, 16>& colors) {
  std::array<unsigned char, kMostBlocks> lit;
  if (LitColors(dots, kBraille.blocks(), totals, lit.data()) == 0) {
    return {U' ', colors[0], colors[0]};
  }
  unsigned mask = 0;
  for (int i = 0; i < kBraille.blocks(); ++i) mask |= (dots[i] != 0 ? 1u : 0u) << i;
  return {BlockGlyph(kBraille, mask), colors[lit[0]], colors[0]};
}

}  // namespace

CellGrid::CellGrid(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows) {}

CellGrid TextScreenCells(const TextScreen& text, int columns, int rows, int first_row) {
  CellGrid grid(columns, rows);
  for (int row = 0; row < rows && first_row + row < kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns && column <= columns; ++column) {
      grid.At(column - 1, row).glyph = Cp437ToUnicode(text.At(column, first_row + row + 1));
    }
  }
  return grid;
}

int FollowCursor(int first_row, int cursor_row, int rows) {
  const int shown = std::clamp(rows, 1, kTextRows);
  first_row = std::clamp(first_row, 0, kTextRows - shown);
  if (cursor_row - 1 < first_row) return cursor_row - 1;
  if (cursor_row - 1 >= first_row + shown) return cursor_row - shown;
  return first_row;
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
  const BlockColors read = ReadBlocks(frame, block_columns, block_rows);
  const std::array<int, 16>& totals = read.totals;
  auto block = [&](int bx, int by) {
    return BlockColor(read.sets[static_cast<size_t>(by) * block_columns + bx], totals);
  };
  std::array<unsigned char, kMostBlocks> blocks;
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) {
      for (int i = 0; i < shape.blocks(); ++i) {
        blocks[i] =
            block(column * shape.columns + i % shape.columns, row * shape.rows + i / shape.columns);
      }
      grid.At(column, row) = shape == kBraille ? BrailleCell(blocks.data(), totals, colors)
                                               : BlockCell(blocks.data(), shape, totals, colors);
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
