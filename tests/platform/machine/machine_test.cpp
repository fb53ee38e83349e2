// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/machine.h"

#include <gtest/gtest.h>

namespace aula {
namespace {

// How many pixels of a character cell of the graphics console are lit in white.
int WhitePixelsInCell(const Framebuffer& frame, int column, int row) {
  int count = 0;
  for (int y = (row - 1) * 16; y < row * 16; ++y) {
    for (int x = (column - 1) * 8; x < column * 8; ++x) count += frame.At(x, y) == 15;
  }
  return count;
}

TEST(MachineConsole, OutputGoesWhereTheScreenModeShowsIt) {
  struct Case {
    ScreenMode mode;
    const char* bytes;
    const char* row1;  // of the text screen afterwards
    const char* row2;
    int console_column;  // of the graphics console afterwards
    int console_row;
  };
  const Case cases[] = {
      {ScreenMode::kText, "AB\nC", "AB", "C", 1, 1},
      {ScreenMode::kText, "xy\b\bZ", "Zy", "", 1, 1},
      {ScreenMode::kGraphics, "AB\nC", "", "", 2, 2},
      {ScreenMode::kGraphics, "\r\nE", "", "", 2, 2},
  };
  for (const Case& c : cases) {
    Machine machine(true);
    machine.mode = c.mode;
    const uint64_t frame_version = machine.frame.version();
    machine.WriteConsole(c.bytes);
    EXPECT_EQ(machine.text.RowUtf8(1), c.row1) << c.bytes;
    EXPECT_EQ(machine.text.RowUtf8(2), c.row2) << c.bytes;
    EXPECT_EQ(machine.graphics_console.column(), c.console_column) << c.bytes;
    EXPECT_EQ(machine.graphics_console.row(), c.console_row) << c.bytes;
    const bool graphics = c.mode == ScreenMode::kGraphics;
    EXPECT_EQ(machine.frame.version() != frame_version, graphics) << c.bytes;
    // The last character written sits in column 1 of row 2 of the console grid.
    EXPECT_EQ(WhitePixelsInCell(machine.frame, 1, 2) > 0, graphics) << c.bytes;
  }
}

TEST(PaletteShown, IndexZeroTakesTheBackgroundColourTheOthersStay) {
  struct Case {
    int background;
    uint32_t zero;
  };
  // 16 shows as 1 and -1 as 14, as every colour value outside 0-15 does.
  const Case cases[] = {
      {0, 0x000000}, {1, 0x0000AA}, {14, 0xFFFF55}, {16, 0x0000AA}, {-1, 0xFFFF55}};
  for (const Case& c : cases) {
    const std::array<uint32_t, 16> palette = PaletteShown(c.background);
    EXPECT_EQ(palette[0], c.zero) << c.background;
    for (int index = 1; index < 16; ++index) EXPECT_EQ(palette[index], kPalette[index]) << index;
  }
}

}  // namespace
}  // namespace aula
