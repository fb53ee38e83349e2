#include "platform/display/terminal/terminal_cells.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace aula {
namespace {

constexpr char32_t kUpperHalf = U'\u2580';

std::string RowText(const CellGrid& grid, int row) {
  std::string out;
  for (int column = 0; column < grid.columns(); ++column) AppendUtf8(out, grid.At(column, row).glyph);
  return out;
}

// The colour the upper (half 0) or lower (half 1) block of a cell shows.
uint32_t BlockShown(const CellGrid& grid, int column, int block_row) {
  const TerminalCell& cell = grid.At(column, block_row / 2);
  if (cell.glyph == U' ') return cell.background;
  EXPECT_EQ(cell.glyph, kUpperHalf);
  return block_row % 2 == 0 ? cell.foreground : cell.background;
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

struct FitCase {
  int columns, rows;
  int picture_columns, picture_rows;
};

TEST(FitPictureTest, TakesTheLargest4By3PictureThatFits) {
  const FitCase kCases[] = {
      {80, 25, 66, 25},    {200, 60, 160, 60}, {80, 60, 80, 30},  {81, 24, 64, 24},
      {1000, 400, 640, 240}, {10, 2, 5, 2},    {0, 25, 0, 0},     {80, 0, 0, 0},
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
  auto square_color = [](int bx, int by) { return static_cast<unsigned char>((bx + 3 * by) % 15 + 1); };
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
  for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, 100, 2);   // a long grid line
  for (int x = 60; x < 100; ++x) frame.Set(x, 101, 5);           // a short curve across it
  for (int x = 0; x < 10; ++x) frame.Set(x, 0, 9);               // ties with the next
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

TEST(TooSmallCellsTest, AsksForTheSizeOnOneLine) {
  CellGrid grid = TooSmallCells(60, 20, 80, 25);
  EXPECT_EQ(RowText(grid, 0), "Ingrandire il terminale a 80 x 25 (ora \u00E8 60 x 20)" +
                                std::string(60 - 49, ' '));
  for (int row = 1; row < 20; ++row) EXPECT_EQ(RowText(grid, row), std::string(60, ' ')) << row;
  CellGrid narrow = TooSmallCells(20, 1, 80, 25);
  EXPECT_EQ(RowText(narrow, 0), "Ingrandire il termin");
}

}  // namespace
}  // namespace aula
