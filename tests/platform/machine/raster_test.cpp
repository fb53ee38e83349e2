// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/machine/font.h"

namespace aula {
namespace {

// Draws lines, circles, pixels, text and character cells into a framebuffer and checks the result
// pixel by pixel. What is expected comes from small pictures, from exact geometry, from a plain
// stepping of the whole line, or from an unclipped drawing masked afterwards. The fixture holds
// two framebuffers, for comparing two drawings, and a random generator. Shapes add to what is
// already there, so loops fill the framebuffer before each trial.
constexpr unsigned char kInk = 14;
constexpr ClipRect kWholeScreen{};

// A framebuffer region as text: '.' for colour 0, a hex digit for any other.
std::string Picture(const Framebuffer& frame, int left, int top, int width, int height) {
  std::string picture;
  for (int y = top; y < top + height; ++y) {
    // The line break comes before every row but the first, so the text has none at its end, like
    // the literals it is compared with.
    if (y > top) picture += '\n';
    for (int x = left; x < left + width; ++x) {
      // The colour indexes the digits directly and so must be 0 to 15; kInk, 14, shows as E.
      picture += frame.At(x, y) == 0 ? '.' : "0123456789ABCDEF"[frame.At(x, y)];
    }
  }
  return picture;
}

// Counts every colour but 0, so it needs a screen filled with 0 beforehand. The region's right and
// bottom edges belong to it.
int CountInk(const Framebuffer& frame, const ClipRect& region = kWholeScreen) {
  int count = 0;
  for (int y = region.top; y <= region.bottom; ++y) {
    for (int x = region.left; x <= region.right; ++x) count += frame.At(x, y) != 0;
  }
  return count;
}

bool SameScreen(const Framebuffer& a, const Framebuffer& b) {
  return std::equal(a.data(), a.data() + kScreenWidth * kScreenHeight, b.data());
}

bool Inside(const ClipRect& clip, int64_t x, int64_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

// The corners are drawn in any order and then sorted, so the clip always holds at least one pixel:
// {500, 300, 20, 90} becomes {20, 90, 500, 300}.
ClipRect RandomClip(std::mt19937& random) {
  std::uniform_int_distribution<int> across(0, kScreenWidth - 1), down(0, kScreenHeight - 1);
  ClipRect clip{across(random), down(random), across(random), down(random)};
  if (clip.left > clip.right) std::swap(clip.left, clip.right);
  if (clip.top > clip.bottom) std::swap(clip.top, clip.bottom);
  return clip;
}

struct Segment {
  int x1, y1, x2, y2;
};

// Both limits can occur. The braces fix the order of the four draws, so a seed gives the same
// segments everywhere the distribution does.
Segment RandomSegment(std::mt19937& random, int low, int high) {
  std::uniform_int_distribution<int> coordinate(low, high);
  return {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
}

// googletest builds a new fixture for each test, so every test starts with fresh framebuffers and
// the same seed, whichever tests ran before it.
class RasterTest : public ::testing::Test {
 protected:
  void Line(const Segment& s, const ClipRect& clip = kWholeScreen) {
    DrawLine(frame_, clip, s.x1, s.y1, s.x2, s.y2, kInk);
  }
  Framebuffer frame_;
  Framebuffer other_;
  std::mt19937 random_{20240611};
};

TEST_F(RasterTest, LineIsTheSameEitherWayAndHasOneNearestPixelPerStep) {
  for (int trial = 0; trial < 500; ++trial) {
    // Both coordinates stay below the screen height, the smaller dimension, so both ends are on
    // the screen and no pixel is lost to clipping.
    const Segment s = RandomSegment(random_, 0, kScreenHeight - 1);
    frame_.Fill(0);
    other_.Fill(0);
    Line(s);
    DrawLine(other_, kWholeScreen, s.x2, s.y2, s.x1, s.y1, kInk);
    ASSERT_TRUE(SameScreen(frame_, other_)) << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2;
    ASSERT_EQ(frame_.At(s.x1, s.y1), kInk);
    ASSERT_EQ(frame_.At(s.x2, s.y2), kInk);

    // Along the longer axis every step has one pixel, no farther than half a
    // pixel across from the ideal line.
    const int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    // One pixel for each step and one for the start: (0,0) to (4,1) has 5.
    ASSERT_EQ(CountInk(frame_), steps + 1);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (frame_.At(x, y) == 0) continue;
        // The distance from the ideal line, measured across the longer axis and multiplied by
        // `steps`, which keeps it in whole numbers. On the line (0,0) to (4,1), pixel (2,1) gives
        // 1 * 4 - 2 * 1 = 2, and 2 * 2 <= 4 is exactly half a pixel.
        const int64_t across = (y - s.y1) * dx - (x - s.x1) * dy;
        ASSERT_LE(2 * std::abs(across), steps) << "pixel " << x << "," << y;
        // The distance alone would accept pixels on the line's extension, past its ends.
        if (x_major) {
          ASSERT_TRUE(x >= std::min(s.x1, s.x2) && x <= std::max(s.x1, s.x2));
        } else {
          ASSERT_TRUE(y >= std::min(s.y1, s.y2) && y <= std::max(s.y1, s.y2));
        }
      }
    }
  }
}

struct ExactLine {
  const char* name;
  Segment segment;
  int step_x, step_y;  // from (x1, y1) to (x2, y2), one pixel at a time
};

TEST_F(RasterTest, AxisAndDiagonalLinesAreExact) {
  const ExactLine cases[] = {
      {"horizontal", {10, 20, 30, 20}, 1, 0}, {"horizontal leftwards", {30, 7, 2, 7}, -1, 0},
      {"vertical", {5, 3, 5, 40}, 0, 1},      {"vertical upwards", {600, 470, 600, 400}, 0, -1},
      {"diagonal", {5, 5, 15, 15}, 1, 1},     {"anti-diagonal", {100, 50, 60, 90}, -1, 1},
      {"single point", {9, 9, 9, 9}, 0, 0},   {"whole row", {0, 479, 639, 479}, 1, 0},
  };
  for (const ExactLine& c : cases) {
    SCOPED_TRACE(c.name);
    frame_.Fill(0);
    Line(c.segment);
    // For a single point this is 0, and the loop below still checks one pixel.
    const int steps =
        std::max(std::abs(c.segment.x2 - c.segment.x1), std::abs(c.segment.y2 - c.segment.y1));
    for (int k = 0; k <= steps; ++k) {
      EXPECT_EQ(frame_.At(c.segment.x1 + k * c.step_x, c.segment.y1 + k * c.step_y), kInk);
    }
    // The loop shows that the right pixels are there, the count that there are no others.
    EXPECT_EQ(CountInk(frame_), steps + 1);
  }
}

// The first line is level with the middle of two rows at x = 2 and takes row 1, the larger. The
// second is drawn from right to left and must do the same, taking row 3. The third has its tie
// across columns, at y = 2, and goes to column 7.
TEST_F(RasterTest, HalfwayStepsRoundTheSameWayFromEitherEnd) {
  Line({0, 0, 4, 1});
  Line({4, 3, 0, 2});
  Line({6, 0, 7, 4});
  EXPECT_EQ(Picture(frame_, 0, 0, 8, 5),
            "EE....E.\n"
            "..EEE.E.\n"
            "EE.....E\n"
            "..EEE..E\n"
            ".......E");
}

// Steps the whole line without any cut, halfway steps rounded toward the end
// with the larger coordinate along the longer axis, and counts the pixels
// that fall inside `clip`; each of them must be drawn.
int64_t CheckWholeLineInside(const Framebuffer& frame, const ClipRect& clip, Segment s) {
  const bool x_major = std::abs(int64_t{s.x2} - s.x1) >= std::abs(int64_t{s.y2} - s.y1);
  // Puts the ends in rising order along the longer axis, so that a tie always goes toward the
  // second end, whichever way the segment was given.
  if (x_major ? s.x1 > s.x2 : s.y1 > s.y2) s = {s.x2, s.y2, s.x1, s.y1};
  const int64_t major_length = x_major ? s.x2 - s.x1 : s.y2 - s.y1;
  const int64_t minor_length = x_major ? s.y2 - s.y1 : s.x2 - s.x1;
  const int64_t minor_step = minor_length < 0 ? -1 : 1;
  int64_t minor = 0, error = 0, inside = 0;
  for (int64_t k = 0; k <= major_length; ++k) {
    const int64_t x = x_major ? s.x1 + k : s.x1 + minor * minor_step;
    const int64_t y = x_major ? s.y1 + minor * minor_step : s.y1 + k;
    if (Inside(clip, x, y)) {
      ++inside;
      // An EXPECT, since googletest's ASSERT macros need a function that returns nothing, and this
      // one returns a count.
      EXPECT_EQ(frame.At(static_cast<int>(x), static_cast<int>(y)), kInk) << x << "," << y;
    }
    error += 2 * std::abs(minor_length);
    // `error` holds twice the distance still owed across, in units of 1 / major_length. For (0,0)
    // to (4,1) it reaches 2, then 4, which is >= 4: the line steps to row 1 for x = 2 and `error`
    // falls to -4. With > in place of >= the tie would go the other way. A single point has length
    // 0 and steps only after its one pixel.
    if (error >= major_length) {
      ++minor;
      error -= 2 * major_length;
    }
  }
  return inside;
}

TEST_F(RasterTest, ClippedLineIsTheWholeLineMasked) {
  struct Range {
    int low, high;
  };
  const Range ranges[] = {{-100, 740}, {-70000, 70000}, {-32768, 32767}};
  for (const Range& range : ranges) {
    for (int trial = 0; trial < 100; ++trial) {
      const Segment s = RandomSegment(random_, range.low, range.high);
      // Every fourth trial uses the whole screen, the rest a random rectangle.
      const ClipRect clip = trial % 4 == 0 ? kWholeScreen : RandomClip(random_);
      frame_.Fill(0);
      Line(s, clip);
      SCOPED_TRACE(testing::Message() << s.x1 << "," << s.y1 << " " << s.x2 << "," << s.y2);
      // Every expected pixel was found drawn, so equal counts mean that nothing else was.
      EXPECT_EQ(CountInk(frame_), CheckWholeLineInside(frame_, clip, s));
    }
  }
}

TEST_F(RasterTest, LineFarOffScreenLooksTheSameWhenMoved) {
  for (int trial = 0; trial < 200; ++trial) {
    Segment s = RandomSegment(random_, -70000, 70000);
    // Through the screen, so that there is something to compare.
    const int through_x = std::uniform_int_distribution<int>(100, 540)(random_);
    const int through_y = std::uniform_int_distribution<int>(100, 380)(random_);
    // Mirrors the first end about the chosen point, which becomes the exact middle of the line:
    // from x1 = -70000 through 300, x2 is 70600. The second end drawn at random is replaced.
    s.x2 = 2 * through_x - s.x1;
    s.y2 = 2 * through_y - s.y1;
    const int shift_x = std::uniform_int_distribution<int>(-50, 50)(random_);
    const int shift_y = std::uniform_int_distribution<int>(-50, 50)(random_);
    frame_.Fill(0);
    other_.Fill(0);
    Line(s);
    DrawLine(other_, kWholeScreen, s.x1 + shift_x, s.y1 + shift_y, s.x2 + shift_x, s.y2 + shift_y,
             kInk);
    // The shift is at most 50 either way, so this margin keeps the moved pixel on the screen: x
    // goes up to 589, and 589 + 50 = 639.
    for (int y = 50; y < kScreenHeight - 50; ++y) {
      for (int x = 50; x < kScreenWidth - 50; ++x) {
        ASSERT_EQ(frame_.At(x, y), other_.At(x + shift_x, y + shift_y)) << x << "," << y;
      }
    }
  }
}

// Ends at the limits of int: the visible part must still be the exact line.
TEST_F(RasterTest, LinesFromTheEndsOfTheIntRangeStayExact) {
  constexpr int kMin = INT_MIN, kMax = INT_MAX;
  // The length of these lines, up to 2^32 - 1, does not fit an int. On the anti-diagonal x + y is
  // 639 at both ends, so it enters the screen at (639, 0) and leaves it at (160, 479). Here
  // `steps` is the number of pixels, not one less.
  const struct {
    const char* name;
    Segment segment;
    int first_x, first_y, step_x, step_y, steps;  // the pixels expected on the screen
  } cases[] = {
      {"row", {kMin, 5, kMax, 5}, 0, 5, 1, 0, kScreenWidth},
      {"column", {7, kMax, 7, kMin}, 7, 0, 0, 1, kScreenHeight},
      {"diagonal", {kMin, kMin, kMax, kMax}, 0, 0, 1, 1, kScreenHeight},
      {"anti-diagonal", {kMax, 639 - kMax, 639 - kMax, kMax}, 639, 0, -1, 1, kScreenHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame_.Fill(0);
    Line(c.segment);
    for (int k = 0; k < c.steps; ++k) {
      ASSERT_EQ(frame_.At(c.first_x + k * c.step_x, c.first_y + k * c.step_y), kInk) << k;
    }
    EXPECT_EQ(CountInk(frame_), c.steps);
  }
}

// A display redraws when the framebuffer's version has moved: every shape that
// changes a pixel moves it, and one wholly outside the clip leaves it alone.
TEST_F(RasterTest, VersionMovesExactlyWhenAShapeWritesPixels) {
  const ClipRect clip{100, 100, 200, 150};
  // The near misses matter most. The line past a corner has a bounding box that overlaps the clip,
  // but it is at x = 210 when it reaches the top row, 100, beyond the right edge at 200. The
  // circle around has radius 300, while the clip's corners are under 56 from its centre. The text
  // above fills rows 92 to 99. Cells take no clip, only the screen's edge.
  const struct {
    const char* name;
    void (*draw)(Framebuffer&, const ClipRect&);
    bool writes;
  } cases[] = {
      {"line inside",
       [](Framebuffer& f, const ClipRect& c) { DrawLine(f, c, 90, 120, 250, 130, 2); }, true},
      {"line beside", [](Framebuffer& f, const ClipRect& c) { DrawLine(f, c, 90, 90, 300, 99, 2); },
       false},
      {"line past a corner",
       [](Framebuffer& f, const ClipRect& c) { DrawLine(f, c, 190, 80, 220, 110, 2); }, false},
      {"circle crossing",
       [](Framebuffer& f, const ClipRect& c) { DrawCircle(f, c, 100, 100, 30, 2); }, true},
      {"circle around",
       [](Framebuffer& f, const ClipRect& c) { DrawCircle(f, c, 150, 125, 300, 2); }, false},
      {"pixel inside", [](Framebuffer& f, const ClipRect& c) { DrawPixel(f, c, 200, 150, 2); },
       true},
      {"pixel outside", [](Framebuffer& f, const ClipRect& c) { DrawPixel(f, c, 201, 150, 2); },
       false},
      {"text across",
       [](Framebuffer& f, const ClipRect& c) { DrawText8x8(f, c, 96, 140, "AB", 2); }, true},
      {"text above", [](Framebuffer& f, const ClipRect& c) { DrawText8x8(f, c, 120, 92, "AB", 2); },
       false},
      {"cell on the screen",
       [](Framebuffer& f, const ClipRect&) { DrawCell8x16(f, 636, 470, 'W', 3, 1); }, true},
      {"cell off the screen",
       [](Framebuffer& f, const ClipRect&) { DrawCell8x16(f, 640, 10, 'W', 3, 1); }, false},
  };
  for (const auto& c : cases) {
    frame_.Fill(0);
    // Read after the fill, so that only the shape can account for a change.
    const uint64_t before = frame_.version();
    c.draw(frame_, clip);
    EXPECT_EQ(frame_.version() != before, c.writes) << c.name;
    EXPECT_EQ(CountInk(frame_) > 0, c.writes) << c.name;
  }
}

TEST_F(RasterTest, PixelIsCutAtTheClip) {
  const ClipRect clip{10, 20, 30, 40};
  // All four edges belong to the clip: its corners (10,20) and (30,40) are drawn, and one pixel
  // beyond an edge nothing is.
  const struct {
    int x, y;
    bool drawn;
  } cases[] = {{10, 20, true},  {30, 40, true},  {9, 20, false},  {31, 40, false},
               {10, 19, false}, {30, 41, false}, {-5, -5, false}, {70000, 30, false}};
  for (const auto& c : cases) {
    frame_.Fill(0);
    DrawPixel(frame_, clip, c.x, c.y, 3);
    EXPECT_EQ(CountInk(frame_), c.drawn ? 1 : 0) << c.x << "," << c.y;
    if (c.drawn) {
      EXPECT_EQ(frame_.At(c.x, c.y), 3);
    }
  }
}

// Runs on the same fixture once for each radius listed below.
class CircleTest : public RasterTest, public ::testing::WithParamInterface<int> {};

TEST_P(CircleTest, IsRoundAndSymmetric) {
  const int radius = GetParam();
  const int cx = 320, cy = 240;
  DrawCircle(frame_, kWholeScreen, cx, cy, radius, kInk);
  EXPECT_EQ(frame_.At(cx + radius, cy), kInk);
  EXPECT_EQ(frame_.At(cx - radius, cy), kInk);
  EXPECT_EQ(frame_.At(cx, cy + radius), kInk);
  EXPECT_EQ(frame_.At(cx, cy - radius), kInk);
  // Goes one pixel beyond the radius on every side, to catch ink outside the circle's box as well.
  for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
    for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
      const bool drawn = frame_.At(cx + dx, cy + dy) != 0;
      // Mirrored left-right, top-bottom and about the diagonal.
      ASSERT_EQ(drawn, frame_.At(cx - dx, cy + dy) != 0) << dx << "," << dy;
      ASSERT_EQ(drawn, frame_.At(cx + dx, cy - dy) != 0) << dx << "," << dy;
      ASSERT_EQ(drawn, frame_.At(cx + dy, cy + dx) != 0) << dx << "," << dy;
      if (drawn) {
        // Every inked pixel is within half a pixel of the true circle: for radius 3, (1,3) is at
        // 3.16 and passes, while (2,3) at 3.61 would fail.
        ASSERT_LE(std::abs(std::hypot(dx, dy) - radius), 0.5) << dx << "," << dy;
      }
    }
  }
  // An unbroken outline: every column and every row it spans has ink.
  for (int d = -radius; d <= radius; ++d) {
    bool column_inked = false, row_inked = false;
    for (int e = -radius; e <= radius; ++e) {
      column_inked |= frame_.At(cx + d, cy + e) != 0;
      row_inked |= frame_.At(cx + e, cy + d) != 0;
    }
    ASSERT_TRUE(column_inked && row_inked) << d;
  }
}

// Radius 0 is a single pixel. At 238 the extra ring checked ends on rows 1 and 479; a radius of
// 239 would take it to row 480, off the screen.
INSTANTIATE_TEST_SUITE_P(Radii, CircleTest,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 7, 10, 33, 100, 150, 238));

// Radii 0, 1 and 3 side by side. For radius 1 the diagonal neighbours, 1.41 from the centre, are
// within the half pixel allowed in CircleTest and yet stay empty, so only a picture settles the
// shape.
TEST_F(RasterTest, SmallCirclesHaveTheirExactShape) {
  DrawCircle(frame_, kWholeScreen, 1, 1, 0, kInk);
  DrawCircle(frame_, kWholeScreen, 5, 2, 1, kInk);
  DrawCircle(frame_, kWholeScreen, 11, 3, 3, kInk);
  EXPECT_EQ(Picture(frame_, 0, 0, 16, 7),
            "..........EEE...\n"
            ".E...E...E...E..\n"
            "....E.E.E.....E.\n"
            ".....E..E.....E.\n"
            "........E.....E.\n"
            ".........E...E..\n"
            "..........EEE...");
}

TEST_F(RasterTest, NegativeRadiusDrawsNothing) {
  DrawCircle(frame_, kWholeScreen, 320, 240, -1, kInk);
  DrawCircle(frame_, kWholeScreen, 320, 240, -32768, kInk);
  EXPECT_EQ(CountInk(frame_), 0);
}

TEST_F(RasterTest, ClippedCircleIsTheWholeCircleMasked) {
  // Centres may lie up to 200 pixels off the screen, so some circles show only an arc and some
  // nothing.
  std::uniform_int_distribution<int> centre_x(-200, 840), centre_y(-200, 680), radius(0, 400);
  for (int trial = 0; trial < 200; ++trial) {
    const int cx = centre_x(random_), cy = centre_y(random_), r = radius(random_);
    const ClipRect clip = RandomClip(random_);
    frame_.Fill(0);
    other_.Fill(0);
    DrawCircle(frame_, clip, cx, cy, r, kInk);
    DrawCircle(other_, kWholeScreen, cx, cy, r, kInk);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // Outside the clip the background must still be 0, so ink leaking past an edge fails too.
        const unsigned char expected = Inside(clip, x, y) ? other_.At(x, y) : 0;
        ASSERT_EQ(frame_.At(x, y), expected) << cx << "," << cy << " r " << r;
      }
    }
  }
}

TEST_F(RasterTest, HugeCircleFarAwayStaysRound) {
  // The rightmost point is at x = 300 on row 240. So flat is the arc that it strays less than one
  // pixel from there over the screen's height, so it should cross nearly every row.
  const int cx = -32000, cy = 240, r = 32300;
  DrawCircle(frame_, kWholeScreen, cx, cy, r, kInk);
  EXPECT_EQ(frame_.At(cx + r, cy), kInk);
  EXPECT_GT(CountInk(frame_), kScreenHeight / 2);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (frame_.At(x, y) == 0) continue;
      ASSERT_LE(std::abs(std::hypot(x - cx, y - cy) - r), 0.5) << x << "," << y;
    }
  }
}

TEST_F(RasterTest, TextPaintsOnlyItsGlyphsTheRightWayRound) {
  frame_.Fill(1);
  // F looks different mirrored or upside down. The picture starts one pixel left of and above the
  // glyph, and the 1s show that the background is left unpainted.
  DrawText8x8(frame_, kWholeScreen, 3, 2, "F", 4);
  EXPECT_EQ(Picture(frame_, 2, 1, 10, 10),
            "1111111111\n"
            "1444444111\n"
            "1441111111\n"
            "1441111111\n"
            "1444441111\n"
            "1441111111\n"
            "1441111111\n"
            "1441111111\n"
            "1111111111\n"
            "1111111111");
}

// Where text lands, each pixel is the glyph's: ink where the glyph has it and
// the clip lets it through, untouched elsewhere.
void ExpectTextAt(const Framebuffer& frame, const ClipRect& clip, int x, int y,
                  const std::string& text, unsigned char color, unsigned char paper) {
  for (size_t index = 0; index < text.size(); ++index) {
    // The cast keeps codes above 0x7F from becoming negative where char is signed.
    const Glyph8x8& glyph = GlyphOf8x8(static_cast<unsigned char>(text[index]));
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        const int px = x + 8 * static_cast<int>(index) + column, py = y + row;
        // Glyph pixels off the screen have nothing to compare and must be skipped before At is
        // called.
        if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
        // The highest bit of a glyph row is its leftmost pixel.
        const bool ink = (glyph[row] & (0x80 >> column)) && Inside(clip, px, py);
        ASSERT_EQ(frame.At(px, py), ink ? color : paper) << text << " at " << px << "," << py;
      }
    }
  }
}

TEST_F(RasterTest, TextAdvancesEightPixelsAndIsClippedPerPixel) {
  // Text starting at -13 loses its first character and part of the second, which covers -5 to 2.
  // At y = -4, with the clip ending at row 2, only glyph rows 4 to 6 show. The text at -70000
  // leaves no mark.
  const struct {
    int x, y;
    ClipRect clip;
  } cases[] = {{64, 24, kWholeScreen},     {-13, 5, kWholeScreen},     {630, 474, kWholeScreen},
               {60, 40, {66, 43, 90, 45}}, {-70000, 10, kWholeScreen}, {100, -4, {0, 0, 639, 2}}};
  const std::string text = "Premere b per uscire";
  for (const auto& c : cases) {
    frame_.Fill(8);
    DrawText8x8(frame_, c.clip, c.x, c.y, text, 15);
    ExpectTextAt(frame_, c.clip, c.x, c.y, text, 15, 8);
    // Twenty characters make 160 pixels, so text at 64 ends before 224. ExpectTextAt covers the
    // inside of that box; the loop below requires everything outside it to keep the fill colour.
    const int drawn_x_end = c.x + 8 * static_cast<int>(text.size());
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool in_text = x >= c.x && x < drawn_x_end && y >= c.y && y < c.y + 8;
        if (!in_text) {
          ASSERT_EQ(frame_.At(x, y), 8) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(RasterTest, CellPaintsGlyphAndBackgroundAndStopsAtTheScreen) {
  // At (636, 470) only 4 columns and 10 rows fit on the screen; at (-3, -9) the last 5 columns and
  // 7 rows do.
  const struct {
    int x, y;
    unsigned char code;
  } cases[] = {{0, 0, 'g'}, {632, 464, 0x85}, {636, 470, 'W'}, {-3, -9, '@'}, {200, 100, ' '}};
  for (const auto& c : cases) {
    frame_.Fill(5);
    DrawCell8x16(frame_, c.x, c.y, c.code, 14, 1);
    const Glyph8x16& glyph = GlyphOf8x16(c.code);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int row = y - c.y, column = x - c.x;
        unsigned char expected = 5;
        // The bounds are tested first because `row` and `column` index the glyph. Inside them a
        // pixel without ink must be 1, the cell's background, where DrawText8x8 would leave the 5.
        if (row >= 0 && row < 16 && column >= 0 && column < 8) {
          expected = (glyph[row] & (0x80 >> column)) ? 14 : 1;
        }
        ASSERT_EQ(frame_.At(x, y), expected) << int{c.code} << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace aula
