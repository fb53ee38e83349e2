// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"

namespace aula {
namespace {

// Drives TextScreen with cursor moves and raw bytes, then checks the cells, the row text and the
// cursor. Columns and rows count from 1, on a screen of 80 by 25. Write passes the string on as
// unsigned bytes, so a code such as \xEA goes in as 234 and not as a negative number. Each test
// makes its own screens, so no cell or cursor position carries over from another.
void Write(TextScreen& screen, const std::string& text) {
  for (unsigned char byte : text) screen.Write(byte);
}

TEST(TextScreen, GotoxyOutsideTheScreenIsIgnored) {
  struct Case {
    int column, row;
    bool moves;
  };
  const Case cases[] = {{1, 1, true},   {80, 25, true}, {20, 26, false}, {0, 5, false},
                        {81, 5, false}, {5, 0, false},  {-1, -1, false}, {40, 13, true}};
  for (const Case& c : cases) {
    TextScreen screen;
    // Starts from a place that no case asks for, so an ignored move shows as 7, 3. A move applied
    // in part fails too: {20, 26} must not leave the cursor in column 20.
    screen.MoveCursor(7, 3);
    screen.MoveCursor(c.column, c.row);
    EXPECT_EQ(screen.column(), c.moves ? c.column : 7) << c.column << "," << c.row;
    EXPECT_EQ(screen.row(), c.moves ? c.row : 3) << c.column << "," << c.row;
  }
}

TEST(TextScreen, NewlineOnTheBottomRowScrollsUpOneRow) {
  TextScreen screen;
  for (int row = 1; row <= 25; ++row) Write(screen, "row " + std::to_string(row) + "\n");
  // The 25th newline scrolled "row 1" out; the cursor is at the start of the empty bottom row.
  EXPECT_EQ(screen.RowUtf8(1), "row 2");
  EXPECT_EQ(screen.RowUtf8(24), "row 25");
  EXPECT_EQ(screen.RowUtf8(25), "");
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 25);
}

TEST(TextScreen, WritingInColumn80WrapsAtOnce) {
  TextScreen screen;
  screen.MoveCursor(79, 2);
  Write(screen, "ab");
  EXPECT_EQ(screen.At(79, 2), 'a');
  EXPECT_EQ(screen.At(80, 2), 'b');
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 3);
  Write(screen, "c\n");
  EXPECT_EQ(screen.RowUtf8(3), "c");
  EXPECT_EQ(screen.row(), 4);  // a full row followed by "\n" leaves one empty row, as on the PC

  TextScreen bottom;
  bottom.MoveCursor(80, 25);
  Write(bottom, "z");
  EXPECT_EQ(bottom.RowUtf8(24).back(), 'z');
  EXPECT_EQ(bottom.row(), 25);
  EXPECT_EQ(bottom.column(), 1);
}

TEST(TextScreen, ControlBytesMoveTheCursor) {
  TextScreen screen;
  Write(screen, "abc\rX");
  EXPECT_EQ(screen.RowUtf8(1), "Xbc");
  // The cursor stands in column 2 after the X. The first \b takes it to column 1 and the second
  // has nowhere to go, so Y replaces X. \a must put nothing in a cell, or it would overwrite the
  // b.
  Write(screen, "\b\bY\a");
  EXPECT_EQ(screen.RowUtf8(1), "Ybc");
  Write(screen, "\tT");
  EXPECT_EQ(screen.At(9, 1), 'T');
  screen.MoveCursor(1, 1);
  Write(screen, "\b");
  EXPECT_EQ(screen.column(), 1);
}

TEST(TextScreen, ClearEmptiesTheCellsAndHomesTheCursor) {
  TextScreen screen;
  Write(screen, "hello\nworld");
  screen.Clear();
  EXPECT_EQ(TextScreenDump(screen), std::string(25, '\n'));
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 1);
}

TEST(TextScreen, RowsAreShownAsUtf8) {
  TextScreen screen;
  Write(screen, "R (in \xEA) capacit\x85 \xE7=RC   ");
  EXPECT_EQ(screen.RowUtf8(1), "R (in \u03A9) capacit\u00E0 \u03C4=RC");
}

}  // namespace
}  // namespace aula
