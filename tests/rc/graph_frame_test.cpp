// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph frame as the snapshot at key wait 2 shows it: grid, time axis,
// labels and key hints, in the colours derived from the typed base colour.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "platform/machine/font.h"
#include "platform/machine/machine.h"
#include "platform/machine/raster.h"
#include "tests/rc/rc_picture.h"

namespace rc_test {
namespace {

// Where the grid lines fall in the plot window, line n = 0 to 20.
constexpr std::array<int, 21> kVerticalX = {0,   25,  51,  76,  102, 128, 153, 179, 204, 230, 256,
                                            281, 307, 332, 358, 384, 409, 435, 460, 486, 512};
constexpr std::array<int, 21> kHorizontalY = {0,   16,  33,  50,  67,  83,  100, 117, 134, 151, 167,
                                              184, 201, 218, 235, 251, 268, 285, 302, 319, 335};

constexpr char kInput[] = "10\n1\n1\n5\n";
constexpr char kChargedInput[] = "10\n0\n1\n1\n5\n";

// The frame as the grid table, the axis, the labels and the hints put it on a
// black screen: inner lines in grid, border lines and axis in border, labels in label.
std::vector<unsigned char> ExpectedFrame(unsigned char grid, unsigned char border,
                                         unsigned char label) {
  aula::Framebuffer frame;
  const aula::ClipRect window{kLeft, kTop, kLeft + 512, kTop + 336};
  for (int n = 0; n <= 20; ++n) {
    unsigned char color = (n == 0 || n == 20) ? border : grid;
    aula::DrawLine(frame, window, kLeft + kVerticalX[n], kTop, kLeft + kVerticalX[n], kTop + 335,
                   color);
    aula::DrawLine(frame, window, kLeft, kTop + kHorizontalY[n], kLeft + 512,
                   kTop + kHorizontalY[n], color);
  }
  aula::DrawLine(frame, window, kLeft, kTop + 167, kLeft + 512, kTop + 167, border);
  aula::DrawText8x8(frame, window, 64, 267, "0", label);
  aula::DrawText8x8(frame, window, 568, 271, "t", label);
  aula::DrawText8x8(frame, window, 568, 261, ">", label);
  aula::DrawText8x8(frame, window, 64, 98, "^ V(t),I(t)", label);
  const aula::ClipRect screen;
  aula::DrawText8x8(frame, screen, 64, 24, "Premere un tasto qualsiasi", grid);
  aula::DrawText8x8(frame, screen, 64, 48, "per continuare", grid);
  aula::DrawText8x8(frame, screen, 64, 71, "Premere b per uscire", grid);
  return {frame.data(), frame.data() + 640 * 480};
}

std::string FirstDifference(const Snapshot& shown, const std::vector<unsigned char>& expected) {
  for (int i = 0; i < 640 * 480; ++i) {
    if (shown.pixels[i] != expected[i]) {
      return "(" + std::to_string(i % 640) + "," + std::to_string(i / 640) + ") shows " +
             std::to_string(shown.pixels[i]) + ", expected " + std::to_string(expected[i]);
    }
  }
  return "";
}

// A typed base colour and the palette indices the frame and the curves show:
// color, color + 1, color + 2 and color + 3 (values outside 0-15 mapped by the platform).
struct ColourCase {
  const char* typed;
  unsigned char grid, border, label, current;
};

// Test names show the case, not its bytes.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.typed; }

class GraphFrameColours : public testing::TestWithParam<ColourCase> {};

TEST_P(GraphFrameColours, FrameAndCurvesShowTheDerivedColours) {
  const ColourCase& c = GetParam();
  Cycle cycle = RunCycle("emptycap", std::string(kInput) + c.typed + "\n");
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  EXPECT_EQ(FirstDifference(cycle.frame(), ExpectedFrame(c.grid, c.border, c.label)), "");
  // The first step's voltage starts on the axis; its dash lies on row 20.
  EXPECT_EQ(PlotPixel(cycle.charge(), 0, 167), c.label);
  EXPECT_EQ(PlotPixel(cycle.charge(), 3, 20), c.current);
}

INSTANTIATE_TEST_SUITE_P(TypedColours, GraphFrameColours,
                         testing::Values(ColourCase{"4", 4, 5, 6, 7},
                                         // The inner lines and the hints vanish in the background.
                                         ColourCase{"0", 0, 1, 2, 3},
                                         ColourCase{"13", 13, 14, 15, 1},  // 16 shows 1
                                         ColourCase{"14", 14, 15, 1, 2},   // 16, 17
                                         ColourCase{"15", 15, 1, 2, 3},    // 16, 17, 18
                                         ColourCase{"-1", 14, 0, 1, 2},    // -1 shows 14
                                         ColourCase{"65537", 1, 2, 3, 4},  // low 16 bits: 1
                                         // 16-bit sums: 32767 + 1 wraps to -32768, which shows 7.
                                         ColourCase{"32767", 7, 7, 8, 9}));

TEST(GraphFrame, IsTheSameInBothPrograms) {
  Cycle empty = RunCycle("emptycap", std::string(kInput) + "4\n");
  Cycle charged = RunCycle("chargedcap", std::string(kChargedInput) + "4\n");
  ASSERT_EQ(empty.run.status, 0) << empty.run.err;
  ASSERT_EQ(charged.run.status, 0) << charged.run.err;
  EXPECT_EQ(FirstDifference(charged.frame(), empty.frame().pixels), "");
  EXPECT_EQ(FirstDifference(charged.frame(), ExpectedFrame(4, 5, 6)), "");
}

class GraphFrameLines : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    cycle_ = new Cycle(RunCycle("emptycap", std::string(kInput) + "4\n"));
  }
  static void TearDownTestSuite() { delete cycle_; }
  static const Snapshot& frame() { return cycle_->frame(); }
  static Cycle* cycle_;
};
Cycle* GraphFrameLines::cycle_ = nullptr;

TEST_F(GraphFrameLines, LinesLieAtTheirPositionsWithNothingBeside) {
  for (int n = 0; n <= 20; ++n) {
    unsigned char expected = (n == 0 || n == 20) ? 5 : 4;
    int x = kVerticalX[n];
    EXPECT_EQ(PlotPixel(frame(), x, 125), expected) << "vertical line " << n;
    if (n > 0) {
      EXPECT_EQ(PlotPixel(frame(), x - 1, 125), 0) << "left of vertical line " << n;
    }
    if (n < 20) {
      EXPECT_EQ(PlotPixel(frame(), x + 1, 125), 0) << "right of vertical line " << n;
    }
    int y = kHorizontalY[n];
    EXPECT_EQ(PlotPixel(frame(), 40, y), n == 10 ? 5 : expected) << "horizontal line " << n;
    EXPECT_EQ(PlotPixel(frame(), 40, y + 1), 0) << "below horizontal line " << n;
    if (n > 0) {
      EXPECT_EQ(PlotPixel(frame(), 40, y - 1), 0) << "above horizontal line " << n;
    }
  }
}

TEST_F(GraphFrameLines, CrossingsShowTheLineDrawnLast) {
  for (int n = 1; n <= 19; ++n) {
    EXPECT_EQ(PlotPixel(frame(), kVerticalX[n], 0), 4) << "top border at line " << n;
    EXPECT_EQ(PlotPixel(frame(), 0, kHorizontalY[n]), n == 10 ? 5 : 4)
        << "left border at line " << n;
  }
  for (int n = 0; n <= 20; ++n) {
    EXPECT_EQ(PlotPixel(frame(), kVerticalX[n], 335), 5) << "bottom border at line " << n;
    EXPECT_EQ(PlotPixel(frame(), 512, kHorizontalY[n]), 5) << "right border at line " << n;
  }
  // The whole middle line is the axis, up to the arrowhead drawn over its end.
  EXPECT_EQ(CountInWindow(frame(), 5, {0, 167, 503, 167}), 504);
}

TEST_F(GraphFrameLines, BottomRowOfThePlotWindowStaysEmpty) {
  for (int x = 0; x < 640; ++x) ASSERT_EQ(frame().Pixel(x, 432), 0) << "screen row 432, x " << x;
}

TEST_F(GraphFrameLines, ThirdKeyHintStartsOnRow71) {
  // "Premere" begins the first and the third hint: the same pixels 47 rows apart.
  for (int y = 0; y < 8; ++y) {
    for (int x = 64; x < 64 + 7 * 8; ++x) {
      ASSERT_EQ(frame().Pixel(x, 71 + y), frame().Pixel(x, 24 + y)) << x << "," << 71 + y;
    }
  }
  // Below the second hint, the first ink is the top of the "P" at 71.
  int glyph_top = 0;
  while (glyph_top < 7 && aula::GlyphOf8x8('P')[glyph_top] == 0) ++glyph_top;
  int top_row = -1;
  for (int y = 60; y < 90 && top_row < 0; ++y) {
    for (int x = 64; x < 64 + 160; ++x) {
      if (frame().Pixel(x, y) != 0) top_row = y;
    }
  }
  EXPECT_EQ(top_row, 71 + glyph_top);
}

}  // namespace
}  // namespace rc_test
