// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/graphics.h"

#include <gtest/gtest.h>

#include "platform/pc/arith.h"
#include "platform/pc/console.h"
#include "tests/support/headless_run.h"

namespace aula {
namespace {

// Checks the graphics calls by reading back the pixels and the kept texts of a headless machine's
// frame. The fixture starts a run and opens graphics before each of its tests, so each begins with
// a cleared picture, while GraphicsErrors opens nothing by itself and lets its tests make calls in
// the wrong state. Pixel takes screen coordinates, but the drawing calls count from the viewport's
// corner, so the expected places are the sum of the two.
class Graphics : public HeadlessRun {
 protected:
  void SetUp() override {
    Start();
    short driver = 9, mode = 2;
    pc::initgraph(&driver, &mode, " ");
    // A failed initgraph leaves a negative driver, so an unchanged 9 means that graphics is open.
    // A failure here keeps the test body from running.
    ASSERT_EQ(driver, 9);
  }
};

TEST_F(Graphics, InitgraphOpensAClearedScreenEveryTime) {
  EXPECT_EQ(machine().mode, ScreenMode::kGraphics);
  pc::setcolor(4);
  pc::line(0, 0, 639, 479);
  EXPECT_EQ(Pixel(639, 479), 4);
  // If the second initgraph kept this viewport, the line at the end would start at 10, 10 instead
  // of 0, 0.
  pc::setviewport(10, 10, 20, 20, 1);
  short driver = 3, mode = 2;
  pc::initgraph(&driver, &mode, "");  // again, without leaving graphics
  EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
  pc::line(0, 0, 5, 0);  // viewport the whole screen again, current colour 15
  EXPECT_EQ(Pixel(0, 0), 15);
  EXPECT_EQ(Pixel(5, 0), 15);
}

TEST_F(Graphics, LinesAreRelativeToTheViewportAndClippedOnlyWithTheFlag) {
  pc::setcolor(2);
  pc::setviewport(64, 96, 576, 432, 1);
  // On the screen this runs from 64 - 10 = 54 to 64 + 600 = 664 in row 96 + 10 = 106. Clipping
  // keeps 64 to 576, both edges included, which makes 513 pixels.
  pc::line(-10, 10, 600, 10);
  EXPECT_EQ(Pixel(63, 106), 0);
  EXPECT_EQ(Pixel(64, 106), 2);
  EXPECT_EQ(Pixel(576, 106), 2);
  EXPECT_EQ(Pixel(577, 106), 0);
  EXPECT_EQ(Count(2), 513);

  pc::setviewport(64, 0, 576, 38, 0);
  pc::line(-10, 71, 600, 71);  // no clip: cut only at the screen
  EXPECT_EQ(Pixel(54, 71), 2);
  EXPECT_EQ(Pixel(53, 71), 0);
  EXPECT_EQ(Pixel(639, 71), 2);
}

TEST_F(Graphics, CoordinatesThatAreNotNumbersDrawNothing) {
  pc::setcolor(14);
  // kNoPixel is what trunc_pixel gives for infinities and NaN. One such coordinate drops the whole
  // shape, even if its other point is on the screen.
  pc::line(0, 0, pc::kNoPixel, 10);
  pc::circle(160, pc::kNoPixel, 150);
  pc::putpixel(pc::kNoPixel, 3, 14);
  pc::outtextxy(pc::kNoPixel, 0, "x");
  EXPECT_EQ(Count(14), 0);
  // Saturated coordinates are points outside like any other: the visible part is drawn.
  pc::line(pc::trunc_pixel(-1e30L), 5, 10, 5);
  EXPECT_EQ(Pixel(0, 5), 14);
  EXPECT_EQ(Pixel(10, 5), 14);
}

TEST_F(Graphics, TextAdvancesTheCurrentPositionEightPixelsACharacter) {
  pc::setcolor(3);
  pc::setviewport(64, 96, 576, 432, 1);
  pc::moveto(0, 171);
  pc::outtext("A");
  pc::outtext("B");
  std::array<unsigned char, kScreenWidth * kScreenHeight> by_parts;
  // The picture is copied because cleardevice wipes the frame before the same text is drawn in one
  // call.
  std::copy_n(machine().frame.data(), by_parts.size(), by_parts.begin());
  pc::cleardevice();
  pc::outtextxy(0, 171, "AB");  // cleardevice kept the viewport
  EXPECT_TRUE(std::equal(by_parts.begin(), by_parts.end(), machine().frame.data()));
  EXPECT_GT(Count(3), 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (Pixel(x, y) == 3) {
        // Two characters of 8 pixels starting at 64 end before 80. The top row is 96 + 171 = 267,
        // so the text hangs down from its position.
        EXPECT_TRUE(x >= 64 && x < 80 && y >= 267 && y < 275) << x << "," << y;
      }
    }
  }
}

TEST_F(Graphics, SetviewportMovesTheCurrentPositionToItsCorner) {
  pc::setcolor(5);
  pc::moveto(100, 100);
  pc::setviewport(64, 0, 576, 38, 0);
  // Had the position from moveto survived, the glyph would lie at row 100 or lower. The scan of
  // the top 50 rows would then find nothing and first_x would stay at the screen's width.
  pc::outtext("^");
  int first_x = kScreenWidth, first_y = kScreenHeight;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (Pixel(x, y) == 5) first_x = std::min(first_x, x), first_y = std::min(first_y, y);
  EXPECT_GE(first_x, 64);
  EXPECT_LT(first_x, 72);
  EXPECT_LT(first_y, 8);
}

TEST_F(Graphics, AViewportOutsideTheScreenIsRefused) {
  pc::setviewport(10, 10, 20, 20, 1);
  // Neither this call nor the next takes effect: one reaches past the screen, the other has its
  // left edge beyond its right. The pixel at 0, 0 therefore lands at 10, 10, the corner of the
  // last viewport accepted.
  pc::setviewport(-1, 0, 700, 479, 1);
  pc::setviewport(30, 30, 20, 40, 1);
  pc::setcolor(6);
  pc::putpixel(0, 0, 6);
  EXPECT_EQ(Pixel(10, 10), 6);
}

TEST_F(Graphics, ColourValuesOutsideThePaletteNeverFallOnTheBackground) {
  struct Case {
    int value, shown;
  };
  // Only 0 gives the background. Other values go round the fifteen colours 1 to 15, below zero as
  // well: 16 gives 1, 31 gives 1 again, and -1 gives 14. 65537 must give 2, which it would not if
  // it were first cut to 16 bits.
  const Case cases[] = {{0, 0},    {7, 7},     {15, 15},    {16, 1},   {17, 2},
                        {18, 3},   {30, 15},   {31, 1},     {-1, 14},  {-14, 1},
                        {-15, 15}, {32767, 7}, {-32768, 7}, {65537, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(ColorIndex(c.value), c.shown) << c.value;
    pc::putpixel(1, 1, c.value);
    EXPECT_EQ(Pixel(1, 1), c.shown) << c.value;
    pc::setcolor(c.value);
    // A line whose two ends are the same point still draws that one pixel.
    pc::line(2, 2, 2, 2);
    EXPECT_EQ(Pixel(2, 2), c.shown) << c.value;
  }
}

TEST_F(Graphics, CircleReachesItsRadiusOnBothAxes) {
  pc::setcolor(14);
  pc::circle(160, 240, 150);
  for (auto [x, y] : {std::pair{310, 240}, {10, 240}, {160, 90}, {160, 390}}) {
    EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
  }
  EXPECT_EQ(Pixel(311, 240), 0);
  EXPECT_EQ(Pixel(160, 89), 0);
}

TEST_F(Graphics, RestorecrtmodeGoesBackToAClearedTextScreen) {
  // Leaves a character on the text screen while graphics is open, so a restorecrtmode that changed
  // the mode without clearing would be noticed.
  machine().text.Write('Q');
  pc::restorecrtmode();
  EXPECT_EQ(machine().mode, ScreenMode::kText);
  EXPECT_EQ(machine().text.At(1, 1), ' ');
}

TEST_F(Graphics, ConsoleTextIsDrawnOverThePictureInCharacterCells) {
  pc::setcolor(2);
  pc::line(0, 0, 639, 0);
  pc::printf("A");
  // Console cells are 8 by 16 pixels. The glyph has the console's own colour, not the 2 chosen
  // with setcolor.
  bool glyph = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) glyph |= Pixel(x, y) == GraphicsConsole::kColor;
  EXPECT_TRUE(glyph);
  EXPECT_EQ(Pixel(8, 0), 2);  // the next cell is untouched
  pc::printf("\nB");
  EXPECT_EQ(machine().graphics_console.row(), 2);
  pc::clrscr();
  EXPECT_EQ(machine().graphics_console.row(), 1);
  EXPECT_EQ(Pixel(8, 0), 2);  // clrscr leaves the picture
}

// Each string drawn is kept as text where it was drawn, in its colour: the
// graphics calls' 8 x 8 texts, the console's characters joined into its rows
// (and overwritten where a character is written again), all of it gone with
// the picture when the screen is cleared.
TEST_F(Graphics, TheStringsDrawnAreKeptAsTextUntilTheScreenIsCleared) {
  pc::setcolor(3);
  pc::setviewport(64, 96, 576, 432, 1);
  pc::outtextxy(0, 171, "Premere b per uscire");
  pc::moveto(10, 20);
  pc::outtext("^ V(t)");
  pc::printf("scegliere il colore (1..15):12\b3\nok");
  // Each entry holds x, y, height, colour and text. The graphics texts add the viewport's corner:
  // 96 + 171 = 267, and 64 + 10 = 74 with 96 + 20 = 116. The console ignores viewport and colour
  // and starts at 0, 0. Its \b steps back onto the 2, so 3 replaces it and the row ends in 13.
  const std::vector<DrawnText> want = {{64, 267, 8, 3, "Premere b per uscire"},
                                       {74, 116, 8, 3, "^ V(t)"},
                                       {0, 0, 16, 15, "scegliere il colore (1..15):13"},
                                       {0, 16, 16, 15, "ok"}};
  EXPECT_EQ(machine().frame.texts(), want);
  pc::cleardevice();
  EXPECT_TRUE(machine().frame.texts().empty());
  pc::outtextxy(0, 0, "x");
  short driver = 9, mode = 2;
  pc::initgraph(&driver, &mode, "");
  EXPECT_TRUE(machine().frame.texts().empty());
}

// A console line past the bottom scrolls the picture up a character row, and its texts with it.
TEST_F(Graphics, ConsoleScrollingMovesTheTextsUp) {
  pc::outtextxy(0, 8, "gone");
  pc::outtextxy(0, 100, "kept");
  // These newlines bring the cursor to the bottom row without scrolling. The one after "last" then
  // moves everything up 16 pixels: "kept" goes from 100 to 84, "last" to the row above the bottom,
  // and "gone", at 8, leaves the screen and the list.
  for (int row = 1; row < GraphicsConsole::kRows; ++row) pc::printf("\n");
  pc::printf("last\n");
  const std::vector<DrawnText> want = {{0, 84, 8, 15, "kept"},
                                       {0, 16 * (GraphicsConsole::kRows - 2), 16, 15, "last"}};
  EXPECT_EQ(machine().frame.texts(), want);
}

// The library's error exit: the exact bytes on standard output and status 255.
class GraphicsErrors : public HeadlessRun {};

TEST_F(GraphicsErrors, CallsWithoutGraphicsEndTheRunWith255) {
  const std::string not_initialized =
      "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n";
  const std::string not_in_graphics = "\r\nBGI Error: Not in graphics mode\r\n\r\n";
  std::string path = TestPath("stdout");
  struct Case {
    const char* name;
    const char* screen;  // as AULA_SCREEN gives it
    void (*calls)();
    std::string expected;
  };
  const Case cases[] = {
      {"before initgraph", "headless", [] { pc::setcolor(1); }, not_initialized},
      {"initgraph failed", "nographics",
       [] {
         short driver = 9, mode = 2;
         // With "nographics" this call returns without ending the run; the graphics call after it
         // is the one that exits.
         pc::initgraph(&driver, &mode, " ");
         pc::setactivepage(0);
       },
       not_initialized},
      {"after restorecrtmode", "headless",
       [] {
         short driver = 9, mode = 2;
         pc::initgraph(&driver, &mode, " ");
         pc::restorecrtmode();
         pc::cleardevice();
       },
       not_in_graphics},
  };
  for (const Case& c : cases) {
    Start("", c.screen);
    // The child exits with its standard output going to the file, which is read back here
    // afterwards. EXPECT_EXIT itself matches only standard error.
    EXPECT_EXIT(AULA_WITH_STDOUT_TO(path, c.calls()), testing::ExitedWithCode(255), "") << c.name;
    EXPECT_EQ(ReadWholeFile(path), c.expected) << c.name;
  }
}

TEST_F(GraphicsErrors, NoGraphicsLeavesTheDriverNegative) {
  Start("", "nographics");
  short driver = 9, mode = 2;
  pc::initgraph(&driver, &mode, " ");
  EXPECT_LT(driver, 0);
  EXPECT_EQ(machine().mode, ScreenMode::kText);
}

}  // namespace
}  // namespace aula
