// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_render.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "tests/support/cell_look.h"

namespace aula {
namespace {

// Colours as the virtual terminal keeps them: 0xRRGGBB, or a tag and an index.
constexpr uint32_t kIndexed256 = 0x1000000;
// The tags sit above the 24 colour bits, so the same small number reached in different ways stays
// distinct: SGR 31 is stored as 0x2000001, 38;5;1 as 0x1000001 and 38;2;0;0;1 as 0x000001.
constexpr uint32_t kAnsi = 0x2000000;

using aula_test::CellLook;

// A tiny terminal that understands what the painter may send (cursor position,
// erase, colours, cursor visibility, UTF-8 text) and fails the test on anything else.
class VirtualTerminal {
 public:
  struct Cell {
    char32_t glyph = U' ';
    uint32_t foreground = kDefaultColor;
    uint32_t background = kDefaultColor;
  };

  VirtualTerminal(int columns, int rows) : columns_(columns), rows_(rows), cells_(columns * rows) {}

  // Hands each stretch of bytes to Escape or Text, which return the index of the next unread byte.
  // Nothing is carried over between calls, so a sequence or a multi-byte character has to be whole
  // within one call.
  void Feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char byte = bytes[i];
      if (byte == 0x1B) {
        i = Escape(bytes, i);
      } else if (byte < 0x20 || byte == 0x7F) {
        // Newline and carriage return count as failures too: the painter has to move the cursor
        // with sequences.
        ADD_FAILURE() << "control byte " << int(byte) << " sent";
        ++i;
      } else {
        i = Text(bytes, i);
      }
    }
  }

  const Cell& At(int column, int row) const { return cells_[row * columns_ + column]; }
  int column() const { return column_; }
  int row() const { return row_; }
  bool cursor_visible() const { return cursor_visible_; }

  // The screen as a student sees it.
  std::string Seen() const {
    // The result has one CellLook per cell and a newline per row, the same layout as Expected(),
    // because tests compare the two strings directly.
    std::string out;
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        const Cell& cell = At(column, row);
        out += CellLook({cell.glyph, cell.foreground, cell.background});
      }
      out += '\n';
    }
    return out;
  }

 private:
  // Reads Esc [, an optional ?, numbers split by semicolons and one final byte, then lets Control
  // act on them. The return value is the index just after the final byte.
  size_t Escape(std::string_view bytes, size_t start) {
    if (start + 1 >= bytes.size() || bytes[start + 1] != '[') {
      ADD_FAILURE() << "escape without [ sent";
      // Only the Esc is skipped, so the byte after it is read again as ordinary input.
      return start + 1;
    }
    size_t i = start + 2;
    bool private_mode = i < bytes.size() && bytes[i] == '?';
    if (private_mode) ++i;
    // -1 marks a number that was left out, which differs from a 0 that was sent: "[2;2H" gives {2,
    // 2}, "[H" gives {-1} and "[;5H" gives {-1, 5}.
    std::vector<int> numbers(1, -1);
    for (; i < bytes.size() && (std::isdigit(bytes[i]) || bytes[i] == ';'); ++i) {
      if (bytes[i] == ';') {
        numbers.push_back(-1);
      } else {
        // The max turns the -1 marker into 0 before the first digit is added, so "25" goes from -1
        // to 2 to 25.
        numbers.back() = std::max(numbers.back(), 0) * 10 + (bytes[i] - '0');
      }
    }
    if (i >= bytes.size()) {
      ADD_FAILURE() << "unfinished sequence sent";
      return i;
    }
    Control(private_mode, numbers, bytes[i]);
    return i + 1;
  }

  void Control(bool private_mode, const std::vector<int>& numbers, char final) {
    // Gives the default for a number that is absent or was left empty; the default depends on the
    // command, 1 for positions and 0 for the erase modes.
    auto number = [&](size_t i, int otherwise) {
      return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : otherwise;
    };
    if (private_mode && (final == 'h' || final == 'l') && number(0, 0) == 25) {
      cursor_visible_ = final == 'h';
    } else if (!private_mode && final == 'H') {
      // The row comes first and both count from 1, so "[2;10H" ends at row_ 1, column_ 9.
      // Positions outside the screen are clamped to its edge.
      row_ = std::clamp(number(0, 1), 1, rows_) - 1;
      column_ = std::clamp(number(1, 1), 1, columns_) - 1;
      // A move cancels the pending wrap; otherwise the next character would land at the start of
      // the following row instead of where the cursor was put.
      wrap_pending_ = false;
    } else if (!private_mode && final == 'J' && number(0, 0) == 2) {
      // Erased cells take the current colours, so a clear sent while an old background is still
      // set leaves coloured blanks that the comparison notices. The cursor stays where it is.
      for (Cell& cell : cells_) cell = Cell{U' ', foreground_, background_};
    } else if (!private_mode && final == 'K' && number(0, 0) == 0) {
      for (int column = column_; column < columns_; ++column) {
        cells_[row_ * columns_ + column] = Cell{U' ', foreground_, background_};
      }
    } else if (!private_mode && (final == 'A' || final == 'B' || final == 'C' || final == 'D')) {
      // A count of 0 or none moves by one. Moves stop at the edges and never wrap or scroll.
      int count = std::max(number(0, 1), 1);
      if (final == 'A') row_ = std::max(row_ - count, 0);
      if (final == 'B') row_ = std::min(row_ + count, rows_ - 1);
      if (final == 'C') column_ = std::min(column_ + count, columns_ - 1);
      if (final == 'D') column_ = std::max(column_ - count, 0);
      wrap_pending_ = false;
    } else if (!private_mode && final == 'm') {
      Colors(numbers);
    } else {
      ADD_FAILURE() << "unexpected sequence ending in " << final;
    }
  }

  void Colors(const std::vector<int>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) {
      // An empty parameter counts as 0, so a bare "[m" resets both colours.
      int n = std::max(numbers[i], 0);
      if (n == 0) {
        foreground_ = background_ = kDefaultColor;
      } else if (n == 39) {
        foreground_ = kDefaultColor;
      } else if (n == 49) {
        background_ = kDefaultColor;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        // The two ranges become indexes 0 to 7 and 8 to 15: 31 gives 1, 94 gives 12.
        foreground_ = kAnsi | (n >= 90 ? n - 90 + 8 : n - 30);
      } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
        background_ = kAnsi | (n >= 100 ? n - 100 + 8 : n - 40);
      } else if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
        // 38 and 48 take their colour from the numbers that follow, and i skips those so that they
        // aren't read as codes of their own. For 38;2;255;128;0 the foreground becomes 0xFF8000
        // and i moves on by 4, with the loop's own step passing the last number.
        uint32_t& target = n == 38 ? foreground_ : background_;
        if (numbers[i + 1] == 2 && i + 4 < numbers.size()) {
          target = (numbers[i + 2] << 16) | (numbers[i + 3] << 8) | numbers[i + 4];
          i += 4;
        } else if (numbers[i + 1] == 5 && i + 2 < numbers.size()) {
          target = kIndexed256 | numbers[i + 2];
          i += 2;
        } else {
          ADD_FAILURE() << "malformed extended colour";
        }
      } else {
        ADD_FAILURE() << "unexpected SGR " << n;
      }
    }
  }

  size_t Text(std::string_view bytes, size_t i) {
    unsigned char lead = bytes[i];
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t glyph = length == 1 ? lead : lead & (0x7F >> (length + 1));
    for (int k = 1; k < length; ++k) glyph = (glyph << 6) | (bytes[i + k] & 0x3F);
    Put(glyph);
    return i + length;
  }

  // As xterm does with autowrap on: the last column waits to wrap until the next character.
  void Put(char32_t glyph) {
    // The wrap happens only now that another character has come, before it is written.
    if (wrap_pending_) {
      wrap_pending_ = false;
      column_ = 0;
      // Past the last row the screen scrolls: the top row is dropped, resize adds a blank row in
      // default colours, and the cursor returns to the last row.
      if (++row_ == rows_) {
        cells_.erase(cells_.begin(), cells_.begin() + columns_);
        cells_.resize(columns_ * rows_);
        --row_;
      }
    }
    cells_[row_ * columns_ + column_] = Cell{glyph, foreground_, background_};
    // The cursor stays on the last column, so filling the bottom right cell doesn't scroll the
    // screen by itself.
    if (column_ == columns_ - 1) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
  }

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int column_ = 0;
  int row_ = 0;
  // Set by Put after writing the last column and cleared by the next character or a cursor move;
  // erasing and colour changes leave it alone.
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  // The current colours, changed only by Colors and given to each cell that Put or an erase
  // writes.
  uint32_t foreground_ = kDefaultColor;
  uint32_t background_ = kDefaultColor;
};

// What the grid asks for, in the virtual terminal's terms (24-bit colour).
std::string Expected(const CellGrid& grid) {
  std::string out;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) out += CellLook(grid.At(column, row));
    out += '\n';
  }
  return out;
}

// Feeds the painter varied grids from a fixed seed, so a failure at a given frame comes back when
// the same build runs again.
class RandomScreens {
 public:
  explicit RandomScreens(unsigned seed) : random_(seed) {}

  TerminalCell Cell() {
    // The glyphs cover UTF-8 lengths from one byte (a space) through two (U+03A9) and three
    // (U+2580) to four (U+1FB1E).
    static const std::vector<char32_t> kGlyphs = {U' ',      U'a',         U'Z',      U'\u2580',
                                                  U'\u03a9', U'\u00e0',    U'\u2584', U'\u2588',
                                                  U'\u259A', U'\U0001FB1E'};
    TerminalCell cell;
    cell.glyph = kGlyphs[Pick(kGlyphs.size())];
    cell.foreground = Color();
    cell.background = Color();
    return cell;
  }

  // Changes a few cells, or now and then most of them.
  void Change(CellGrid* grid) {
    // One time in ten there are as many draws as cells, but places can repeat: on a 31 x 9 grid,
    // 279 draws reach about 63 percent of the cells. Otherwise it is 1 to 12 draws.
    int changes = Pick(10) == 0 ? grid->columns() * grid->rows() : 1 + Pick(12);
    for (int i = 0; i < changes; ++i) grid->At(Pick(grid->columns()), Pick(grid->rows())) = Cell();
  }

  std::optional<CellPosition> Cursor(const CellGrid& grid) {
    // No cursor about one time in three, so that hiding and showing it again are both exercised.
    if (Pick(3) == 0) return std::nullopt;
    return CellPosition{Pick(grid.columns()), Pick(grid.rows())};
  }

 private:
  uint32_t Color() {
    // 0 to 15 choose a palette entry; 16 and 17 both mean the terminal's default colour.
    int pick = Pick(18);
    if (pick >= 16) return kDefaultColor;
    return kPalette[pick] ^ (pick == 15 ? Pick(2) : 0);  // and a colour just off the palette
  }
  // Gives 0 to count - 1; count must not be 0.
  int Pick(size_t count) { return static_cast<int>(random_() % count); }
  std::mt19937 random_;
};

// Only carries the colour depth; each test builds its own painter and terminal. The plain TESTs
// below that share the name form a separate suite, since the parameterised one runs with the
// prefix Depths/.
class TerminalPainterTest : public ::testing::TestWithParam<ColorDepth> {};

// The screens the painter updates cell by cell end up as one full redraw paints them.
TEST_P(TerminalPainterTest, IncrementalUpdatesEqualAFullRedraw) {
  RandomScreens random(20240611);
  CellGrid grid(31, 9);
  TerminalPainter painter(GetParam());
  VirtualTerminal terminal(31, 9);
  for (int frame = 0; frame < 300; ++frame) {
    random.Change(&grid);
    auto cursor = random.Cursor(grid);
    terminal.Feed(painter.Paint(grid, cursor));

    // A painter without history has to paint the whole grid, which makes it the reference for the
    // one that has been sending changes since frame 0.
    TerminalPainter fresh(GetParam());
    VirtualTerminal redrawn(31, 9);
    redrawn.Feed(fresh.Paint(grid, cursor));
    // Both sides went through the same colour depth, so any rounding of colours is equal on both
    // and the test holds at 16 colours as well as at 24 bits.
    ASSERT_EQ(terminal.Seen(), redrawn.Seen()) << "frame " << frame;
    ASSERT_EQ(terminal.cursor_visible(), cursor.has_value()) << "frame " << frame;
    // The position matters only while the cursor is shown; a hidden one may be left anywhere.
    if (cursor) {
      ASSERT_EQ(terminal.column(), cursor->column) << "frame " << frame;
      ASSERT_EQ(terminal.row(), cursor->row) << "frame " << frame;
    }
  }
}

}  // namespace

// Test names show the colour depth, not its bytes.
void PrintTo(ColorDepth depth, std::ostream* out) {
  *out << (depth == ColorDepth::kDirect ? "24-bit" : depth == ColorDepth::k256 ? "256" : "16");
}

namespace {

// PrintTo stands outside the unnamed namespace because GoogleTest finds it by argument-dependent
// lookup, which doesn't look into unnamed namespaces.
INSTANTIATE_TEST_SUITE_P(Depths, TerminalPainterTest,
                         ::testing::Values(ColorDepth::kDirect, ColorDepth::k256, ColorDepth::k16));

class BlockPictureReplayTest : public ::testing::TestWithParam<CellShape> {};

// Pictures in block characters, frame after frame of a turning line, reach the
// terminal exactly as their cells say, four-byte characters too.
TEST_P(BlockPictureReplayTest, ArrivesCellForCell) {
  constexpr int kColumns = 90, kRows = 30;
  TerminalPainter painter(ColorDepth::kDirect);
  VirtualTerminal terminal(kColumns, kRows);
  Framebuffer frame;
  for (int x = 0; x < kScreenWidth; x += 7) frame.Set(x, 240, 8);
  for (int frame_number = 0; frame_number < 40; ++frame_number) {
    for (int step = 0; step < 150; ++step) {
      // The step factors run from -4/4 to 4/4 across and -2/2 to 2/2 down, so with step up to 149
      // the points stay within x 171 to 469 and y 91 to 389. Earlier lines are not erased, so the
      // picture grows denser with each frame.
      int x = 320 + step * (frame_number % 9 - 4) / 4, y = 240 - step * (frame_number % 5 - 2) / 2;
      frame.Set(x, y, static_cast<unsigned char>(frame_number % 15 + 1));
    }
    // The second argument is 0 up to frame 19 and 1 from frame 20, so the same painter also has to
    // carry the screen across that switch.
    CellGrid grid = PictureCells(frame, frame_number / 20, kColumns, kRows, GetParam());
    terminal.Feed(painter.Paint(grid, std::nullopt));
    ASSERT_EQ(terminal.Seen(), Expected(grid)) << "frame " << frame_number;
  }
}

// Tests are named by their place in the list, 0 for kHalfBlocks to 3 for kBraille, so reordering
// the shapes renames them.
INSTANTIATE_TEST_SUITE_P(Shapes, BlockPictureReplayTest,
                         ::testing::Values(kHalfBlocks, kQuadrants, kSextants, kBraille),
                         [](const auto& info) { return std::to_string(info.index); });

// Compares with the grid itself rather than with another painter's output, so a mistake that
// incremental and full painting share would show here.
TEST(TerminalPainterTest, DirectColourScreensArriveExactly) {
  RandomScreens random(7);
  CellGrid grid(17, 6);
  TerminalPainter painter(ColorDepth::kDirect);
  VirtualTerminal terminal(17, 6);
  for (int frame = 0; frame < 100; ++frame) {
    random.Change(&grid);
    terminal.Feed(painter.Paint(grid, std::nullopt));
    ASSERT_EQ(terminal.Seen(), Expected(grid)) << "frame " << frame;
  }
}

// A screen that was not blank before the painter started, or was disturbed, is cleared first.
TEST(TerminalPainterTest, ForgetClearsWhateverTheScreenHeld) {
  CellGrid grid(10, 3);
  grid.At(2, 1) = {U'x', kPalette[4], kPalette[1]};
  VirtualTerminal terminal(10, 3);
  // Leaves text in two places and a red background still set, so the first Paint can count on
  // neither blank cells nor default colours.
  terminal.Feed("\x1b[41mgarbage\x1b[2;2Hmore");
  TerminalPainter painter(ColorDepth::kDirect);
  terminal.Feed(painter.Paint(grid, std::nullopt));
  EXPECT_EQ(terminal.Seen(), Expected(grid));

  terminal.Feed("\x1b[3;1Hstray");
  // The grid hasn't changed, so without Forget the painter would see nothing to send and the stray
  // text would stay.
  painter.Forget();
  terminal.Feed(painter.Paint(grid, std::nullopt));
  EXPECT_EQ(terminal.Seen(), Expected(grid));
}

TEST(TerminalPainterTest, ANewSizeRedrawsEverything) {
  RandomScreens random(3);
  CellGrid small(12, 4), large(20, 7);
  random.Change(&small);
  for (int i = 0; i < 20; ++i) random.Change(&large);
  TerminalPainter painter(ColorDepth::kDirect);
  VirtualTerminal before(12, 4);
  before.Feed(painter.Paint(small, std::nullopt));
  VirtualTerminal after(20, 7);
  // These 25 characters wrap at column 20, so the first two rows hold remains that the repaint has
  // to remove.
  after.Feed("leftovers of the old size");
  after.Feed(painter.Paint(large, std::nullopt));
  EXPECT_EQ(after.Seen(), Expected(large));
}

TEST(TerminalPainterTest, OneChangedCellSendsOnlyThatCell) {
  CellGrid grid(80, 25);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column)
      grid.At(column, row) = {U'\u2580', kPalette[row % 16], kPalette[column % 16]};
  }
  TerminalPainter painter(ColorDepth::kDirect);
  size_t full = painter.Paint(grid, std::nullopt).size();
  grid.At(40, 12).glyph = U'x';
  std::string update = painter.Paint(grid, std::nullopt);
  // Enough for a cursor move such as "[13;41H" with its Esc (8 bytes), two 24-bit colours (19
  // bytes each at most) and the letter: 47 in all.
  EXPECT_LT(update.size(), 50u) << update;
  EXPECT_NE(update.find('x'), std::string::npos);
  EXPECT_GT(full, 80u * 25u);
  // An unchanged grid sends no bytes at all.
  EXPECT_EQ(painter.Paint(grid, std::nullopt), "");
}

TEST(TerminalPainterTest, MovesOnlyTheCursorWhenNoCellChanged) {
  CellGrid grid(80, 25);
  TerminalPainter painter(ColorDepth::kDirect);
  // This first output isn't fed to the terminal, whose cursor starts at 0, 0 anyway; the second
  // output alone has to bring it to column 9, row 4.
  painter.Paint(grid, CellPosition{0, 0});
  VirtualTerminal terminal(80, 25);
  terminal.Feed(painter.Paint(grid, CellPosition{9, 4}));
  EXPECT_EQ(terminal.column(), 9);
  EXPECT_EQ(terminal.row(), 4);
}

}  // namespace
}  // namespace aula
