// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_kitty.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/kitty_canvas.h"

namespace aula {
namespace {

using aula_test::KittyCanvas;

// Checks where the image lands in the terminal and the byte strings the painter gives for it.
// PlaceKittyImage is tried on a table of window and cell sizes. The painter's strings go in order
// to a KittyCanvas, which plays the terminal and whose image is then compared with the
// framebuffer. Painter and canvas both keep state from frame to frame, so a string that is not fed
// to the canvas can leave the two apart.
struct PlaceCase {
  int columns, rows, cell_width, cell_height;
  KittyPlacement placement;
};

TEST(PlaceKittyImageTest, TheLargestWholeScaleThatFitsCentred) {
  // A placement reads as scale, column, row, then the pixels left over inside that cell. 150
  // columns of 7 pixels are 1050 wide; a 640-pixel image leaves 410, and half of it, 205, is
  // column 29 (203) and 2 pixels. 25 rows of 19 pixels are 475, short of 480, which gives scale 1
  // at the corner, as does an untold cell size of 0.
  const PlaceCase kCases[] = {
      {100, 40, 10, 20, {1, 18, 8, 0, 0}}, {200, 60, 10, 20, {2, 36, 6, 0, 0}},
      {150, 50, 7, 15, {1, 29, 9, 2, 0}},  {300, 100, 8, 16, {3, 30, 5, 0, 0}},
      {133, 47, 9, 21, {1, 30, 12, 8, 1}}, {80, 25, 9, 19, {1, 0, 0, 0, 0}},
      {80, 25, 0, 0, {1, 0, 0, 0, 0}},     {64, 24, 10, 20, {1, 0, 0, 0, 0}},
  };
  for (const PlaceCase& c : kCases) {
    EXPECT_EQ(PlaceKittyImage(c.columns, c.rows, c.cell_width, c.cell_height), c.placement)
        << c.columns << " x " << c.rows << " cells of " << c.cell_width << " x " << c.cell_height;
  }
}

// Lines and dots in random colours, now and then a large block.
void Scribble(std::mt19937& random, Framebuffer* frame) {
  int strokes = random() % 6 == 0 ? 40 : 1 + random() % 4;
  for (int i = 0; i < strokes; ++i) {
    int x = random() % kScreenWidth, y = random() % kScreenHeight;
    int length = 1 + random() % 200;
    auto color = static_cast<unsigned char>(random() % 16);
    for (int step = 0; step < length && x + step < kScreenWidth; ++step)
      frame->Set(x + step, y, color);
  }
}

struct PainterCase {
  const char* what;
  int scale;
  KittyUpdate update;
};

class KittyPainterTest : public ::testing::TestWithParam<PainterCase> {};

// Frame after frame, the image in the terminal is the framebuffer scaled, and
// an unchanged frame sends nothing.
TEST_P(KittyPainterTest, TheImageFollowsTheFramebuffer) {
  std::mt19937 random(4135);
  KittyPainter painter({GetParam().scale, 3, 2, 0, 0}, GetParam().update);
  KittyCanvas canvas;
  Framebuffer frame;
  std::string error;
  // The whole image at a scale is slow to make: fewer frames of it.
  const int steps = GetParam().update == KittyUpdate::kWholeImage ? 12 : 40;
  for (int step = 0; step < steps; ++step) {
    Scribble(random, &frame);
    // The last four frames use another background, so the painter must follow that change too in
    // the middle of a run.
    int background = step < steps - 4 ? 0 : 1;
    ASSERT_TRUE(canvas.Take(painter.Paint(frame, background), &error)) << error;
    ASSERT_EQ(canvas.Mismatch(frame, background, GetParam().scale), "") << "frame " << step;
    ASSERT_EQ(canvas.column(), 3);
    ASSERT_EQ(canvas.row(), 2);
    EXPECT_EQ(painter.Paint(frame, background), "") << "frame " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Updates, KittyPainterTest,
    ::testing::Values(PainterCase{"parts", 1, KittyUpdate::kChangedParts},
                      PainterCase{"parts_scaled", 2, KittyUpdate::kChangedParts},
                      PainterCase{"whole", 1, KittyUpdate::kWholeImage},
                      PainterCase{"whole_scaled", 2, KittyUpdate::kWholeImage}),
    [](const auto& info) { return std::string(info.param.what); });

// A small change sends a small part, far less than the whole image.
TEST(KittyPainterTest, ASmallChangeSendsASmallPart) {
  Framebuffer frame;
  for (int x = 0; x < kScreenWidth; ++x) frame.Set(x, (x * 7) % kScreenHeight, x % 15 + 1);
  KittyPainter painter({2, 0, 0, 0, 0});
  size_t whole = painter.Paint(frame, 0).size();
  // Column 300 has its dot at row 2100 % 480 = 180, so this pixel is still colour 0 and really
  // changes.
  frame.Set(300, 200, 14);
  std::string part = painter.Paint(frame, 0);
  EXPECT_LT(part.size() * 20, whole) << part.size() << " of " << whole;
  // a=f is the kitty protocol's action for frame data, which edits the image already there.
  EXPECT_NE(part.find("a=f"), std::string::npos);
}

// Leaving deletes the image; the next picture is placed afresh.
TEST(KittyPainterTest, LeaveDeletesTheImageAndForgetPlacesItAgain) {
  Framebuffer frame;
  frame.Set(10, 10, 4);
  KittyPainter painter({1, 0, 0, 0, 0});
  KittyCanvas canvas;
  std::string error;
  ASSERT_TRUE(canvas.Take(painter.Paint(frame, 0), &error)) << error;
  EXPECT_TRUE(canvas.shown());
  std::string leave = painter.Leave();
  EXPECT_EQ(leave, KittyDeleteImage());
  ASSERT_TRUE(canvas.Take(leave, &error)) << error;
  EXPECT_FALSE(canvas.shown());
  EXPECT_EQ(painter.Leave(), "") << "nothing left to delete";
  // The frame has not changed since the first Paint, so a painter that still remembered it after
  // Leave would send nothing here.
  ASSERT_TRUE(canvas.Take(painter.Paint(frame, 0), &error)) << error;
  EXPECT_EQ(canvas.Mismatch(frame, 0, 1), "");
  // Unlike Leave, this gives no bytes to send; the next Paint clears the screen and transmits the
  // image anew (a=T), even for an unchanged frame.
  painter.Forget();
  std::string again = painter.Paint(frame, 0);
  EXPECT_NE(again.find("a=T"), std::string::npos);
  EXPECT_NE(again.find("\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace aula
