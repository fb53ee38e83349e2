// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_sixel.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/raster.h"
#include "tests/support/sixel_canvas.h"

namespace aula {
namespace {

// Checks which parts of a picture are sent again after a change, and that the sixel output
// rebuilds the picture. ChangedCells compares two framebuffers and gives pixel rectangles aligned
// to character cells. Where sixel support is built in, SixelPainter's output is decoded into a
// SixelCanvas and compared with the framebuffer. A painter and its canvas have to stay together
// from frame to frame, because later output may hold only the changes.
struct ChangeCase {
  const char* what;
  std::vector<std::pair<int, int>> pixels;  // changed
  int cell_width, cell_height;
  std::vector<PixelRect> expected;
};

// With 8 x 16 cells, pixel (17, 300) lies in column 2, row 18, hence the rectangle at 16, 288.
// With 9 x 17 cells, the last pixel's cell starts at 639, 476, and only 1 x 4 pixels of it are on
// the screen.
TEST(ChangedCellsTest, CoversTheChangedCellsInFewRectangles) {
  const ChangeCase kCases[] = {
      {"nothing", {}, 8, 16, {}},
      {"one pixel", {{17, 300}}, 8, 16, {{16, 288, 8, 16}}},
      {"a gap of two cells bridged", {{0, 0}, {24, 5}}, 8, 16, {{0, 0, 32, 16}}},
      {"a gap of three cells not", {{0, 0}, {32, 5}}, 8, 16, {{0, 0, 8, 16}, {32, 0, 8, 16}}},
      {"a column down three rows", {{100, 20}, {101, 40}, {109, 70}}, 10, 20, {{100, 20, 10, 60}}},
      {"rows apart stay apart", {{5, 5}, {5, 45}}, 10, 20, {{0, 0, 10, 20}, {0, 40, 10, 20}}},
      {"the last cell, cut by the screen's edge", {{639, 479}}, 9, 17, {{639, 476, 1, 4}}},
  };
  for (const ChangeCase& c : kCases) {
    Framebuffer before, after;
    for (auto [x, y] : c.pixels) after.Set(x, y, 5);
    std::vector<PixelRect> rects =
        ChangedCells(before.data(), after.data(), c.cell_width, c.cell_height);
    // Has to stop the test on a mismatch, since the loop below indexes both lists. The order of
    // the rectangles counts too.
    ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i], c.expected[i])
          << c.what << ", rectangle " << i << ": " << rects[i].left << "," << rects[i].top << " "
          << rects[i].width << "x" << rects[i].height;
    }
  }
}

#ifdef AULA_HAVE_SIXEL

using aula_test::SixelCanvas;

// Draws what the painter sent into the canvas, failing the test on a bad image.
void Take(SixelCanvas& canvas, const std::string& output, int cell_width, int cell_height) {
  // Empty output is a failure here, so a caller that may get no update has to check for that
  // first. A failed ASSERT leaves only this function; the caller carries on.
  std::string error;
  ASSERT_FALSE(output.empty());
  ASSERT_TRUE(canvas.Take(output, cell_width, cell_height, &error)) << error;
}

// The diagonal touches two opposite corners and the single pixel a third, so losses at the
// picture's edges show up.
Framebuffer Drawing() {
  Framebuffer frame;
  ClipRect screen;
  for (int x = 64; x <= 576; x += 32) DrawLine(frame, screen, x, 96, x, 432, 3);
  DrawLine(frame, screen, 0, 0, 639, 479, 14);
  DrawCircle(frame, screen, 200, 240, 150, 12);
  DrawText8x8(frame, screen, 10, 10, "V(t)", 15);
  DrawPixel(frame, screen, 639, 0, 9);
  return frame;
}

TEST(SixelImageTest, DecodesToTheFramebuffer) {
  Framebuffer frame = Drawing();
  for (int background : {0, 1, 7}) {
    SixelCanvas canvas;
    SixelPainter painter(0, 0);
    Take(canvas, painter.Paint(frame, background), 1, 1);
    EXPECT_EQ(canvas.Mismatch(frame, background), "") << "background " << background;
  }
}

// Frame after frame, with the changes only: what the terminal ends up with is the picture.
TEST(SixelPainterTest, ChangesAloneKeepThePictureRight) {
  // 19 doesn't divide the screen height of 480, which leaves a cut row of 5 pixels, and it is no
  // multiple of the 6 pixel rows in a sixel band.
  const int kCellWidth = 10, kCellHeight = 19;
  Framebuffer frame = Drawing();
  SixelPainter painter(kCellWidth, kCellHeight);
  SixelCanvas canvas;
  std::string first = painter.Paint(frame, 0);
  Take(canvas, first, kCellWidth, kCellHeight);
  std::mt19937 random(99);
  ClipRect screen;
  for (int step = 0; step < 30; ++step) {
    int x = random() % kScreenWidth, y = random() % kScreenHeight;
    DrawLine(frame, screen, x, y, x + random() % 40, y + random() % 30, random() % 16);
    std::string update = painter.Paint(frame, 0);
    if (update.empty()) continue;  // the line changed nothing
    Take(canvas, update, kCellWidth, kCellHeight);
    ASSERT_EQ(canvas.Mismatch(frame, 0), "") << "step " << step;
    EXPECT_LT(update.size(), first.size() / 2) << "step " << step;
  }
  EXPECT_EQ(painter.Paint(frame, 0), "");
}

TEST(SixelPainterTest, WithoutTheCellSizeSendsTheWholePicture) {
  Framebuffer frame = Drawing();
  SixelPainter painter(0, 0);
  SixelCanvas canvas;
  Take(canvas, painter.Paint(frame, 0), 1, 1);
  frame.Set(300, 300, 4);
  std::string update = painter.Paint(frame, 0);
  // Without a cell size the painter can't address a part of the picture, so even one changed pixel
  // is sent from the top left corner.
  EXPECT_EQ(update.substr(0, 6), "\x1b[1;1H");
  Take(canvas, update, 1, 1);
  EXPECT_EQ(canvas.Mismatch(frame, 0), "");
  EXPECT_EQ(painter.Paint(frame, 0), "");
}

TEST(SixelPainterTest, ANewBackgroundRedrawsEverything) {
  Framebuffer frame = Drawing();
  SixelPainter painter(8, 16);
  SixelCanvas canvas;
  Take(canvas, painter.Paint(frame, 0), 8, 16);
  // The pixels are the same as before; the new background alone has to cause output, as Take fails
  // on an empty string.
  Take(canvas, painter.Paint(frame, 1), 8, 16);
  EXPECT_EQ(canvas.Mismatch(frame, 1), "");
}

#endif

}  // namespace
}  // namespace aula
