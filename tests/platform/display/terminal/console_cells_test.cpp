// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/console_cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_render.h"
#include "platform/machine/machine.h"
#include "tests/support/cell_look.h"

namespace aula {
namespace {

using aula_test::CellLook;

constexpr uint16_t kPlain = 0x07;  // grey on black, as a console starts

// A console cell as a student sees it, in the terms of the painter's cells.
std::string Look(const ConsoleCell& cell) {
  return CellLook(
      {cell.glyph, kPalette[cell.attributes & 0x0F], kPalette[(cell.attributes >> 4) & 0x0F]});
}

// A grid's cell as the console should show it: the default colours are the console's own.
std::string Look(TerminalCell cell) {
  if (cell.foreground == kDefaultColor) cell.foreground = kPalette[kPlain & 0x0F];
  if (cell.background == kDefaultColor) cell.background = kPalette[kPlain >> 4];
  return CellLook(cell);
}

std::string Seen(const ConsoleCells& console) {
  std::string out;
  for (int row = 0; row < console.rows(); ++row) {
    for (int column = 0; column < console.columns(); ++column) out += Look(console.At(column, row));
    out += '\n';
  }
  return out;
}

std::string Expected(const CellGrid& grid) {
  std::string out;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) out += Look(grid.At(column, row));
    out += '\n';
  }
  return out;
}

// Screens of the painter's glyphs in the PC's colours and the console's own, changed
// a few cells at a time and now and then whole, painted in 16 colours as a console
// without escape sequences is: each ends in the console's cells as the grid says,
// the cursor where it is asked, shown or hidden.
TEST(ConsoleCellsTest, HoldWhatThePainterDraws) {
  std::mt19937 random(20261221);
  auto pick = [&](size_t count) { return static_cast<int>(random() % count); };
  const std::vector<char32_t> glyphs = {U' ', U'a', U'Z', U'\u2580', U'\u2584', U'\u2588',
                                        U'\u2551', U'\u00e0', U'\u259A', U'\u28FF'};
  auto color = [&] {
    const int index = pick(18);
    return index >= 16 ? kDefaultColor : kPalette[index];
  };
  CellGrid grid(80, 25);
  TerminalPainter painter(ColorDepth::k16);
  ConsoleCells console(80, 25, kPlain);
  for (int frame = 0; frame < 200; ++frame) {
    const int changes = pick(10) == 0 ? 80 * 25 : 1 + pick(30);
    for (int i = 0; i < changes; ++i) {
      const char32_t glyph = glyphs[pick(glyphs.size())];
      grid.At(pick(80), pick(25)) = {glyph, color(), color()};
    }
    std::optional<CellPosition> cursor;
    if (pick(3) != 0) cursor = CellPosition{pick(80), pick(25)};
    const std::string bytes = painter.Paint(grid, cursor);
    // Cut anywhere between two writes, as a sequence or a character may be.
    const size_t cut = bytes.empty() ? 0 : pick(bytes.size());
    console.Feed(bytes.substr(0, cut));
    console.Feed(bytes.substr(cut));
    ASSERT_EQ(Seen(console), Expected(grid)) << "frame " << frame;
    ASSERT_EQ(console.cursor_visible(), cursor.has_value()) << "frame " << frame;
    if (cursor) {
      ASSERT_EQ(console.cursor_column(), cursor->column) << "frame " << frame;
      ASSERT_EQ(console.cursor_row(), cursor->row) << "frame " << frame;
    }
  }
}

// The picture in half blocks, frame after frame of a turning line, as the classic
// console shows it.
TEST(ConsoleCellsTest, HoldThePictureInHalfBlocks) {
  TerminalPainter painter(ColorDepth::k16);
  ConsoleCells console(80, 25, kPlain);
  Framebuffer frame;
  for (int x = 0; x < kScreenWidth; x += 7) frame.Set(x, 240, 8);
  for (int frame_number = 0; frame_number < 30; ++frame_number) {
    for (int step = 0; step < 150; ++step) {
      frame.Set(320 + step * (frame_number % 9 - 4) / 4, 240 - step * (frame_number % 5 - 2) / 2,
                static_cast<unsigned char>(frame_number % 15 + 1));
    }
    CellGrid grid = PictureCells(frame, frame_number / 15, 80, 25, kHalfBlocks);
    console.Feed(painter.Paint(grid, std::nullopt));
    ASSERT_EQ(Seen(console), Expected(grid)) << "frame " << frame_number;
  }
}

// Only the rows written to are given to the console again.
TEST(ConsoleCellsTest, TellTheRowsThatChanged) {
  ConsoleCells console(10, 5, kPlain);
  ASSERT_TRUE(console.TakeChanged());  // all of them, at first
  EXPECT_FALSE(console.TakeChanged());
  console.Feed("\x1b[2;3Hab\x1b[4;1H\x1b[K\x1b[?25l");
  std::optional<ChangedRows> changed = console.TakeChanged();
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->first, 1);
  EXPECT_EQ(changed->last, 3);
  console.Feed("\x1b[5;5H");
  EXPECT_FALSE(console.TakeChanged());
  console.Resize(12, 6);
  changed = console.TakeChanged();
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->first, 0);
  EXPECT_EQ(changed->last, 5);
}

struct SequenceCase {
  const char* name;
  std::string bytes;
  int column, row;             // of the cell looked at
  char16_t glyph;
  uint16_t attributes;
  int cursor_column, cursor_row;
};

class ConsoleSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ConsoleSequenceTest, LeavesTheCellAndTheCursor) {
  const SequenceCase& c = GetParam();
  ConsoleCells console(10, 4, 0x1E);  // yellow on blue: the console's own colours
  console.Feed(c.bytes);
  EXPECT_EQ(console.At(c.column, c.row).glyph, c.glyph);
  EXPECT_EQ(console.At(c.column, c.row).attributes, c.attributes);
  EXPECT_EQ(console.cursor_column(), c.cursor_column);
  EXPECT_EQ(console.cursor_row(), c.cursor_row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSequenceTest,
    ::testing::Values(
        SequenceCase{"PlainText", "ab", 1, 0, u'b', 0x1E, 2, 0},
        // SGR red first, the console blue first: 31 red is 4, 44 blue is 1.
        SequenceCase{"ColoursReordered", "\x1b[31;44mx", 0, 0, u'x', 0x14, 1, 0},
        SequenceCase{"BrightColours", "\x1b[94;101mx", 0, 0, u'x', 0xC9, 1, 0},
        SequenceCase{"DefaultsAreTheConsoles", "\x1b[31;44m\x1b[39;49mx", 0, 0, u'x', 0x1E, 1, 0},
        SequenceCase{"ResetIsTheConsoles", "\x1b[32m\x1b[0mx", 0, 0, u'x', 0x1E, 1, 0},
        SequenceCase{"PositionCounted1", "\x1b[3;4Hq", 3, 2, u'q', 0x1E, 4, 2},
        SequenceCase{"PositionHome", "\x1b[3;4H\x1b[Hq", 0, 0, u'q', 0x1E, 1, 0},
        SequenceCase{"PositionClamped", "\x1b[99;99Hq", 9, 3, u'q', 0x1E, 9, 3},
        SequenceCase{"RelativeMoves", "\x1b[2;2H\x1b[2C\x1b[B\x1b[Dq", 2, 2, u'q', 0x1E, 3, 2},
        SequenceCase{"LastColumnOverwritten", "\x1b[1;9Habc", 9, 0, u'c', 0x1E, 9, 0},
        SequenceCase{"EraseTakesTheBackground", "ab\x1b[1;1H\x1b[42m\x1b[K", 1, 0, u' ', 0x2E, 0, 0},
        SequenceCase{"ClearTakesTheBackground", "ab\x1b[41m\x1b[2J", 5, 3, u' ', 0x4E, 2, 0},
        SequenceCase{"Utf8Glyph", "\xe2\x96\x80", 0, 0, u'\u2580', 0x1E, 1, 0},
        SequenceCase{"BeyondTheBmpIsAQuestionMark", "\xf0\x9f\xac\x9e", 0, 0, u'?', 0x1E, 1, 0},
        SequenceCase{"PrivateModesPassedOver", "\x1b[?1049h\x1b[?7lz", 0, 0, u'z', 0x1E, 1, 0},
        SequenceCase{"ControlBytesPassedOver", "a\r\nb", 1, 0, u'b', 0x1E, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleCellsTest, CursorShownOrHidden) {
  ConsoleCells console(4, 2, kPlain);
  EXPECT_TRUE(console.cursor_visible());
  console.Feed("\x1b[?25l");
  EXPECT_FALSE(console.cursor_visible());
  console.Feed("\x1b[?25h");
  EXPECT_TRUE(console.cursor_visible());
}

}  // namespace
}  // namespace aula
