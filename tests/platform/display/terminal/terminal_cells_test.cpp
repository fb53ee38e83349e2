// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace aula {
namespace {

std::string RowText(const CellGrid& grid, int row) {
  std::string out;
  for (int column = 0; column < grid.columns(); ++column)
    AppendUtf8(out, grid.At(column, row).glyph);
  return out;
}

// The colour block i of a cell shows (counted row by row from the top left).
uint32_t CellBlockShown(const TerminalCell& cell, CellShape shape, int i) {
  std::optional<unsigned> mask = BlockMask(shape, cell.glyph);
  EXPECT_TRUE(mask.has_value()) << "not a block character: " << int(cell.glyph);
  return mask.value_or(0) & (1u << i) ? cell.foreground : cell.background;
}

// The colour a block of the picture shows, in blocks from the top left.
uint32_t BlockShown(const CellGrid& grid, int block_column, int block_row,
                    CellShape shape = kHalfBlocks) {
  const TerminalCell& cell = grid.At(block_column / shape.columns, block_row / shape.rows);
  int i = block_row % shape.rows * shape.columns + block_column % shape.columns;
  return CellBlockShown(cell, shape, i);
}

TEST(TextScreenCellsTest, PutsTheTextScreenInTheTopLeftCorner) {
  TextScreen text;
  text.MoveCursor(3, 2);
  for (unsigned char byte : std::string("\xea \x85 \xe7 ok")) text.Write(byte);
  text.MoveCursor(80, 25);
  text.Write('z');  // the last cell; the screen scrolls up one row
  CellGrid grid = TextScreenCells(text, 90, 30);
  std::string expected = "  Ω à τ ok  ";
  EXPECT_EQ(RowText(grid, 0).substr(0, expected.size()), expected);
  EXPECT_EQ(grid.At(79, 23).glyph, U'z');
  EXPECT_EQ(grid.At(79, 24).glyph, U' ');
  for (int row = 0; row < 30; ++row) EXPECT_EQ(grid.At(85, row), TerminalCell{}) << row;
  EXPECT_EQ(grid.At(0, 27), TerminalCell{});
  EXPECT_EQ(grid.At(2, 0).foreground, kDefaultColor);
}

// A terminal of 24 rows shows 24 of the 25 from the one asked for.
TEST(TextScreenCellsTest, ShowsTheRowsFromTheFirstAskedFor) {
  TextScreen text;
  text.MoveCursor(1, 1);
  text.Write('a');
  text.MoveCursor(1, 2);
  text.Write('b');
  text.MoveCursor(1, 25);
  text.Write('y');
  CellGrid top = TextScreenCells(text, 80, 24, 0);
  EXPECT_EQ(top.At(0, 0).glyph, U'a');
  EXPECT_EQ(top.At(0, 23).glyph, U' ');
  CellGrid bottom = TextScreenCells(text, 80, 24, 1);
  EXPECT_EQ(bottom.At(0, 0).glyph, U'b');
  EXPECT_EQ(bottom.At(0, 23).glyph, U'y');
}

struct FollowCase {
  int first_row;   // shown before, from 0
  int cursor_row;  // from 1
  int rows;        // of the terminal
  int shown;       // the first row shown now
};

// The view moves as little as brings the cursor's row into sight, and not at
// all in a terminal that holds the whole screen.
TEST(FollowCursorTest, KeepsTheCursorsRowInSight) {
  const FollowCase kCases[] = {
      {0, 1, 24, 0},
      {0, 24, 24, 0},
      {0, 25, 24, 1},
      {1, 25, 24, 1},
      {1, 2, 24, 1},
      {1, 1, 24, 0},
      {1, 24, 24, 1},
      {0, 25, 25, 0},
      {1, 12, 25, 0},  // a terminal grown to 25
                       // rows shows them all
      {0, 25, 40, 0},
      {0, 25, 20, 5},
      {5, 3, 20, 2},
      {7, 25, 20, 5},
  };
  for (const FollowCase& c : kCases) {
    EXPECT_EQ(FollowCursor(c.first_row, c.cursor_row, c.rows), c.shown)
        << "from " << c.first_row << ", cursor on row " << c.cursor_row << " of " << c.rows;
  }
}

struct FitCase {
  int columns, rows;
  int picture_columns, picture_rows;
};

TEST(FitPictureTest, TakesTheLargest4By3PictureThatFits) {
  const FitCase kCases[] = {
      {80, 25, 66, 25},      {200, 60, 160, 60}, {80, 60, 80, 30}, {81, 24, 64, 24},
      {1000, 400, 640, 240}, {10, 2, 5, 2},      {0, 25, 0, 0},    {80, 0, 0, 0},
  };
  for (const FitCase& c : kCases) {
    PictureSize size = FitPicture(c.columns, c.rows);
    EXPECT_EQ(size.columns, c.picture_columns) << c.columns << " x " << c.rows;
    EXPECT_EQ(size.rows, c.picture_rows) << c.columns << " x " << c.rows;
  }
}

// 8 x 3 cells hold 8 x 6 blocks of exactly 80 x 80 pixels: each block must show
// its own square's colour, the right way up and round.
TEST(PictureCellsTest, ShowsEachBlockInItsPlace) {
  Framebuffer frame;
  auto square_color = [](int bx, int by) {
    return static_cast<unsigned char>((bx + 3 * by) % 15 + 1);
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, y, square_color(x / 80, y / 80));
  }
  CellGrid grid = PictureCells(frame, 0, 8, 3);
  for (int by = 0; by < 6; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      EXPECT_EQ(BlockShown(grid, bx, by), kPalette[square_color(bx, by)]) << bx << "," << by;
    }
  }
}

TEST(PictureCellsTest, ShowsIndexZeroInTheBackgroundColour) {
  Framebuffer frame;
  frame.Set(639, 479, 14);
  CellGrid grid = PictureCells(frame, 1, 80, 25);
  EXPECT_EQ(grid.At(0, 0), (TerminalCell{U' ', kPalette[1], kPalette[1]}));
  EXPECT_EQ(BlockShown(grid, 65, 49), kPalette[14]);
  EXPECT_EQ(grid.At(70, 0), TerminalCell{}) << "right of the picture stays the terminal's own";
}

// Where lines cross, a block shows the colour the picture has least of: a
// curve wins over the grid it crosses, and the background never wins.
TEST(PictureCellsTest, ABlockShowsThePicturesRarestColourInIt) {
  Framebuffer frame;  // 8 x 3 cells: blocks of 80 x 80 pixels
  for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, 100, 2);  // a long grid line
  for (int x = 60; x < 100; ++x) frame.Set(x, 101, 5);          // a short curve across it
  for (int x = 0; x < 10; ++x) frame.Set(x, 0, 9);              // ties with the next
  for (int x = 0; x < 10; ++x) frame.Set(x, 1, 3);
  CellGrid grid = PictureCells(frame, 0, 8, 3);
  EXPECT_EQ(BlockShown(grid, 0, 1), kPalette[5]);
  EXPECT_EQ(BlockShown(grid, 1, 1), kPalette[5]);
  EXPECT_EQ(BlockShown(grid, 2, 1), kPalette[2]);
  EXPECT_EQ(BlockShown(grid, 0, 0), kPalette[9]) << "a tie goes to the higher colour";
  EXPECT_EQ(BlockShown(grid, 1, 0), kPalette[0]);
}

struct LineCase {
  int columns, rows;
};

// Test names show the size, not its bytes.
void PrintTo(const LineCase& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class OnePixelLinesTest : public ::testing::TestWithParam<LineCase> {};

// However far the picture is scaled down, a line one pixel wide shows in every
// block it passes through.
TEST_P(OnePixelLinesTest, StayVisibleAfterScaling) {
  const LineCase& size = GetParam();
  PictureSize picture = FitPicture(size.columns, size.rows);
  for (int y : {0, 1, 97, 240, 333, 479}) {
    Framebuffer frame;
    for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, y, 12);
    CellGrid grid = PictureCells(frame, 0, size.columns, size.rows);
    int rows_showing = 0;
    for (int block_row = 0; block_row < picture.rows * 2; ++block_row) {
      int columns_showing = 0;
      for (int column = 0; column < picture.columns; ++column) {
        columns_showing += BlockShown(grid, column, block_row) == kPalette[12];
      }
      if (columns_showing == 0) continue;
      ++rows_showing;
      EXPECT_EQ(columns_showing, picture.columns) << "y " << y << " block row " << block_row;
    }
    EXPECT_EQ(rows_showing, 1) << "y " << y;
  }
  for (int x : {0, 5, 320, 333, 639}) {
    Framebuffer frame;
    for (int y = 0; y < kScreenHeight; ++y) frame.Set(x, y, 10);
    CellGrid grid = PictureCells(frame, 0, size.columns, size.rows);
    int columns_showing = 0;
    for (int column = 0; column < picture.columns; ++column) {
      int blocks_showing = 0;
      for (int block_row = 0; block_row < picture.rows * 2; ++block_row) {
        blocks_showing += BlockShown(grid, column, block_row) == kPalette[10];
      }
      if (blocks_showing == 0) continue;
      ++columns_showing;
      EXPECT_EQ(blocks_showing, picture.rows * 2) << "x " << x << " column " << column;
    }
    EXPECT_EQ(columns_showing, 1) << "x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OnePixelLinesTest,
                         ::testing::Values(LineCase{80, 25}, LineCase{100, 37}, LineCase{200, 60},
                                           LineCase{400, 150}));

struct GlyphCase {
  CellShape shape;
  unsigned mask;
  char32_t glyph;
};

TEST(BlockGlyphTest, NamesTheCharacterOfEachMask) {
  const GlyphCase kCases[] = {
      {kHalfBlocks, 0, U' '},
      {kHalfBlocks, 1, U'\u2580'},
      {kHalfBlocks, 2, U'\u2584'},
      {kHalfBlocks, 3, U'\u2588'},
      {kQuadrants, 0, U' '},
      {kQuadrants, 1, U'\u2598'},
      {kQuadrants, 2, U'\u259D'},
      {kQuadrants, 4, U'\u2596'},
      {kQuadrants, 8, U'\u2597'},
      {kQuadrants, 3, U'\u2580'},
      {kQuadrants, 12, U'\u2584'},
      {kQuadrants, 5, U'\u258C'},
      {kQuadrants, 10, U'\u2590'},
      {kQuadrants, 6, U'\u259E'},
      {kQuadrants, 9, U'\u259A'},
      {kQuadrants, 7, U'\u259B'},
      {kQuadrants, 11, U'\u259C'},
      {kQuadrants, 13, U'\u2599'},
      {kQuadrants, 14, U'\u259F'},
      {kQuadrants, 15, U'\u2588'},
      {kSextants, 0, U' '},
      {kSextants, 1, U'\U0001FB00'},
      {kSextants, 2, U'\U0001FB01'},
      {kSextants, 3, U'\U0001FB02'},
      {kSextants, 20, U'\U0001FB13'},
      {kSextants, 21, U'\u258C'},
      {kSextants, 22, U'\U0001FB14'},
      {kSextants, 42, U'\u2590'},
      {kSextants, 43, U'\U0001FB28'},
      {kSextants, 62, U'\U0001FB3B'},
      {kSextants, 63, U'\u2588'},
      {kSextants, 15, U'\U0001FB0E'},
      {kSextants, 48, U'\U0001FB2D'},
      // Braille: places row by row, dots 1 4 / 2 5 / 3 6 / 7 8.
      {kBraille, 0, U' '},
      {kBraille, 1, U'\u2801'},
      {kBraille, 2, U'\u2808'},
      {kBraille, 4, U'\u2802'},
      {kBraille, 8, U'\u2810'},
      {kBraille, 16, U'\u2804'},
      {kBraille, 32, U'\u2820'},
      {kBraille, 64, U'\u2840'},
      {kBraille, 128, U'\u2880'},
      {kBraille, 0x55, U'\u2847'},
      {kBraille, 0xAA, U'\u28B8'},
      {kBraille, 0x0F, U'\u281B'},
      {kBraille, 0xF0, U'\u28E4'},
      {kBraille, 0xFF, U'\u28FF'},
  };
  for (const GlyphCase& c : kCases) {
    EXPECT_EQ(BlockGlyph(c.shape, c.mask), c.glyph)
        << c.shape.blocks() << " blocks, mask " << c.mask;
    EXPECT_EQ(BlockMask(c.shape, c.glyph), c.mask)
        << c.shape.blocks() << " blocks, mask " << c.mask;
  }
}

TEST(BlockGlyphTest, EachShapeHasOneCharacterAMaskAndNoOther) {
  for (CellShape shape : {kHalfBlocks, kQuadrants, kSextants, kBraille}) {
    std::set<char32_t> glyphs;
    for (unsigned mask = 0; mask < (1u << shape.blocks()); ++mask)
      glyphs.insert(BlockGlyph(shape, mask));
    EXPECT_EQ(glyphs.size(), 1u << shape.blocks());
    EXPECT_EQ(BlockMask(shape, U'x'), std::nullopt);
  }
  EXPECT_EQ(BlockMask(kHalfBlocks, U'\u2598'), std::nullopt);
  EXPECT_EQ(BlockMask(kBraille, U'\u2598'), std::nullopt);
  EXPECT_EQ(BlockMask(kBraille, U'\u2900'), std::nullopt);
  EXPECT_EQ(InverseGlyph(U'\u2801'), 0u) << "braille is never sent inverted";
}

struct InverseCase {
  char32_t glyph;
  char32_t inverse;
};

TEST(InverseGlyphTest, CoversWhatTheCharacterLeavesUncovered) {
  const InverseCase kCases[] = {
      {U' ', U'\u2588'},
      {U'\u2588', U' '},
      {U'\u2580', U'\u2584'},
      {U'\u258C', U'\u2590'},
      {U'\u2598', U'\u259F'},
      {U'\u259A', U'\u259E'},
      {U'\U0001FB00', U'\U0001FB3B'},
      {U'\U0001FB13', U'\U0001FB28'},
      {U'a', 0},
      {U'\u2581', 0},
      {U'\U0001FB3C', 0},
  };
  for (const InverseCase& c : kCases) {
    EXPECT_EQ(InverseGlyph(c.glyph), c.inverse) << std::hex << int(c.glyph);
    if (c.inverse != 0) {
      EXPECT_EQ(InverseGlyph(c.inverse), c.glyph) << std::hex << int(c.glyph);
    }
  }
}

struct CellCase {
  const char* what;
  CellShape shape;
  std::vector<unsigned char> blocks;  // the colour of each block of cell 0,0
  char32_t glyph;
  unsigned char foreground;
  unsigned char background;
};

// Each block of cell 0,0 filled with one colour. Elsewhere colour 2 is common
// and 4 rare, 9 rarer still, so the picture's rarest colour is known.
TEST(PictureCellsTest, EachCellShowsTwoColoursOfItsBlocks) {
  const CellCase kCases[] = {
      {"half: lit above", kHalfBlocks, {4, 0}, U'\u2580', 4, 0},
      {"half: lit below", kHalfBlocks, {0, 4}, U'\u2584', 4, 0},
      {"half: two lit colours", kHalfBlocks, {4, 2}, U'\u2580', 4, 2},
      {"half: all background", kHalfBlocks, {0, 0}, U' ', 0, 0},
      {"quadrants: one lit", kQuadrants, {0, 4, 0, 0}, U'\u259D', 4, 0},
      {"quadrants: a diagonal", kQuadrants, {2, 0, 0, 2}, U'\u259A', 2, 0},
      {"quadrants: the rarer of two lit with background",
       kQuadrants,
       {2, 4, 0, 0},
       U'\u2580',
       4,
       0},
      {"quadrants: three lit, the rarest two kept", kQuadrants, {2, 9, 4, 2}, U'\u259C', 9, 4},
      {"quadrants: three lit with the background", kQuadrants, {9, 2, 4, 0}, U'\u259B', 9, 0},
      {"quadrants: all one colour", kQuadrants, {4, 4, 4, 4}, U' ', 4, 4},
      {"sextants: the middle left", kSextants, {0, 0, 14, 0, 0, 0}, U'\U0001FB03', 14, 0},
      {"sextants: a column", kSextants, {0, 4, 0, 4, 0, 4}, U'\u2590', 4, 0},
      {"sextants: a row across lit blocks", kSextants, {2, 2, 9, 9, 2, 2}, U'\U0001FB30', 2, 9},
      {"sextants: four colours", kSextants, {0, 2, 4, 9, 0, 0}, U'\U0001FB0D', 9, 0},
      // Braille has one colour a cell: every lit dot in the rarest, on the background.
      {"braille: one dot", kBraille, {0, 0, 0, 4, 0, 0, 0, 0}, U'\u2810', 4, 0},
      {"braille: a column", kBraille, {2, 0, 2, 0, 2, 0, 2, 0}, U'\u2847', 2, 0},
      {"braille: two colours lit, the rarer for both",
       kBraille,
       {2, 2, 0, 0, 4, 4, 0, 0},
       U'\u282D',
       4,
       0},
      {"braille: all lit", kBraille, {2, 9, 2, 2, 4, 2, 2, 2}, U'\u28FF', 9, 0},
      {"braille: all background", kBraille, {0, 0, 0, 0, 0, 0, 0, 0}, U' ', 0, 0},
  };
  for (const CellCase& c : kCases) {
    // 8 x 3 cells: blocks of 640 / (8 * columns) by 480 / (3 * rows) pixels.
    const int block_width = kScreenWidth / (8 * c.shape.columns);
    const int block_height = kScreenHeight / (3 * c.shape.rows);
    Framebuffer frame;
    for (int y = 400; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, y, 2);
    }
    for (int x = 320; x < 640; ++x) frame.Set(x, 300, 4);
    for (int x = 320; x < 400; ++x) frame.Set(x, 310, 9);
    for (int i = 0; i < c.shape.blocks(); ++i) {
      int left = i % c.shape.columns * block_width, top = i / c.shape.columns * block_height;
      for (int y = top; y < top + block_height; ++y) {
        for (int x = left; x < left + block_width; ++x) frame.Set(x, y, c.blocks[i]);
      }
    }
    CellGrid grid = PictureCells(frame, 0, 8, 3, c.shape);
    ASSERT_EQ(FitPicture(8, 3, c.shape).columns, 8) << c.what;
    const TerminalCell& cell = grid.At(0, 0);
    EXPECT_EQ(cell.glyph, c.glyph) << c.what << ": " << std::hex << int(cell.glyph);
    EXPECT_EQ(cell.foreground, kPalette[c.foreground]) << c.what;
    EXPECT_EQ(cell.background, kPalette[c.background]) << c.what;
  }
}

class FinerCellsTest : public ::testing::TestWithParam<CellShape> {};

// In quadrants and sextants as in half-blocks: however far the picture is scaled
// down, a line one pixel wide shows in every block it passes through, and the
// blocks of a picture of squares each show their own square.
TEST_P(FinerCellsTest, KeepOnePixelLinesAndPlaces) {
  const CellShape shape = GetParam();
  for (auto [columns, rows] : {std::pair{80, 25}, std::pair{200, 60}}) {
    PictureSize picture = FitPicture(columns, rows, shape);
    const int block_columns = picture.columns * shape.columns;
    const int block_rows = picture.rows * shape.rows;
    for (int y : {0, 97, 333, 479}) {
      Framebuffer frame;
      for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, y, 12);
      CellGrid grid = PictureCells(frame, 0, columns, rows, shape);
      int lit_rows = 0;
      for (int by = 0; by < block_rows; ++by) {
        int lit = 0;
        for (int bx = 0; bx < block_columns; ++bx)
          lit += BlockShown(grid, bx, by, shape) == kPalette[12];
        if (lit == 0) continue;
        ++lit_rows;
        EXPECT_EQ(lit, block_columns) << "y " << y << " at " << columns << " x " << rows;
      }
      EXPECT_EQ(lit_rows, 1) << "y " << y << " at " << columns << " x " << rows;
    }
  }
  // 10 x 4 cells hold whole blocks of pixels. Two colours a cell, in its left
  // and right blocks, then in its even and odd rows of blocks.
  const int block_width = kScreenWidth / (10 * shape.columns);
  const int block_height = kScreenHeight / (4 * shape.rows);
  using Pattern = unsigned char (*)(int bx, int by, CellShape shape);
  const Pattern kPatterns[] = {
      [](int bx, int by, CellShape shape) {
        return static_cast<unsigned char>((bx + 7 * (by / shape.rows)) % 15 + 1);
      },
      [](int bx, int by, CellShape shape) {
        return static_cast<unsigned char>(
            (bx / shape.columns + 3 * (by / shape.rows) + 5 * (by % 2)) % 15 + 1);
      },
  };
  for (Pattern pattern : kPatterns) {
    Framebuffer frame;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x)
        frame.Set(x, y, pattern(x / block_width, y / block_height, shape));
    }
    CellGrid grid = PictureCells(frame, 0, 11, 4, shape);  // a picture of 10 x 4
    for (int by = 0; by < 4 * shape.rows; ++by) {
      for (int bx = 0; bx < 10 * shape.columns; ++bx) {
        EXPECT_EQ(BlockShown(grid, bx, by, shape), kPalette[pattern(bx, by, shape)])
            << bx << "," << by;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FinerCellsTest, ::testing::Values(kQuadrants, kSextants),
                         [](const auto& info) {
                           return info.index == 0 ? "quadrants" : "sextants";
                         });

// In braille a line one pixel wide shows in every dot it passes through, at the
// two sizes the display is compared at, and nothing else lights.
TEST(BrailleCellsTest, KeepOnePixelLinesInTheirDots) {
  for (auto [columns, rows] : {std::pair{80, 25}, std::pair{200, 60}}) {
    PictureSize picture = FitPicture(columns, rows, kBraille);
    for (int y : {0, 97, 333, 479}) {
      Framebuffer frame;
      for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, y, 12);
      CellGrid grid = PictureCells(frame, 0, columns, rows, kBraille);
      const int dot_row = y * picture.rows * kBraille.rows / kScreenHeight;
      for (int row = 0; row < picture.rows; ++row) {
        for (int column = 0; column < picture.columns; ++column) {
          const TerminalCell& cell = grid.At(column, row);
          unsigned want = row == dot_row / 4 ? 0b11u << (dot_row % 4 * 2) : 0;
          ASSERT_EQ(BlockMask(kBraille, cell.glyph), want)
              << "y " << y << " cell " << column << "," << row << " at " << columns << " x "
              << rows;
          if (want != 0) {
            ASSERT_EQ(cell.foreground, kPalette[12]);
          }
          ASSERT_EQ(cell.background, kPalette[0]);
        }
      }
    }
  }
}

TEST(FitPictureTest, NeverMoreBlocksThanPixels) {
  const FitCase kQuadrantCases[] = {{80, 25, 66, 25}, {1000, 400, 320, 120}, {200, 60, 160, 60}};
  for (const FitCase& c : kQuadrantCases) {
    PictureSize size = FitPicture(c.columns, c.rows, kQuadrants);
    EXPECT_EQ(size.columns, c.picture_columns) << c.columns << " x " << c.rows;
    EXPECT_EQ(size.rows, c.picture_rows) << c.columns << " x " << c.rows;
  }
  PictureSize sextants = FitPicture(1000, 400, kSextants);
  EXPECT_EQ(sextants.columns, 320);
  EXPECT_EQ(sextants.rows, 120);
  PictureSize braille = FitPicture(1000, 400, kBraille);  // 2 x 4 dots: 640 x 480 at most
  EXPECT_EQ(braille.columns, 320);
  EXPECT_EQ(braille.rows, 120);
}

TEST(TooSmallCellsTest, AsksForTheSizeOnOneLine) {
  CellGrid grid = TooSmallCells(60, 20, 80, 25);
  EXPECT_EQ(RowText(grid, 0),
            "Ingrandire il terminale a 80 x 25 (ora \u00E8 60 x 20)" + std::string(60 - 49, ' '));
  for (int row = 1; row < 20; ++row) EXPECT_EQ(RowText(grid, row), std::string(60, ' ')) << row;
  CellGrid narrow = TooSmallCells(20, 1, 80, 25);
  EXPECT_EQ(RowText(narrow, 0), "Ingrandire il termin");
}

}  // namespace
}  // namespace aula
