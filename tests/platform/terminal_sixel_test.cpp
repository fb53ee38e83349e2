/*
 * Checks that the difference between two framebuffers is covered by rectangles of whole character
 * cells, and that the sixel images painted from a frame rebuild it when decoded. The painting
 * tests need libsixel and are built only with AULA_HAVE_SIXEL. In them a canvas plays the terminal
 * and keeps what earlier images left, so it must take in every output of its painter, in order and
 * with the same cell size. A painter made with cell size 0 sends whole pictures, which the canvas
 * takes with cells of 1 x 1.
 */
#include "platform/terminal_sixel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/raster.h"

#ifdef AULA_HAVE_SIXEL
#include <sixel/sixel.h>
#endif

namespace aula {
namespace {

struct ChangeCase {
  const char* what;
  std::vector<std::pair<int, int>> pixels;  // changed
  int cell_width, cell_height;
  // In pixels, as left, top, width, height; the order counts, since results are compared index by
  // index.
  std::vector<PixelRect> expected;
};

TEST(ChangedCellsTest, CoversTheChangedCellsInFewRectangles) {
  // With cells of 8 x 16, pixel 17,300 lies in column 2, row 18, so its rectangle starts at
  // 16,288. Pixels 0 and 24 are in columns 0 and 3: the two unchanged cells between them are
  // included, giving width 32. Pixel 32 is in column 4, and a gap of three splits the row. With
  // cells of 9 x 17 the last one starts at 639,476, leaving 1 x 4 pixels of screen.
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
    std::vector<PixelRect> rects = ChangedCells(before.data(), after.data(), c.cell_width, c.cell_height);
    ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i], c.expected[i]) << c.what << ", rectangle " << i << ": " << rects[i].left
                                         << "," << rects[i].top << " " << rects[i].width << "x"
                                         << rects[i].height;
    }
  }
}

#ifdef AULA_HAVE_SIXEL

// What a terminal shows after taking in sixel images: 640 x 480 colours.
class SixelCanvas {
 public:
  SixelCanvas() : colors_(kScreenWidth * kScreenHeight, 0) {}

  // Draws each image, placed at the character cell that the move before it names.
  void Take(const std::string& output, int cell_width, int cell_height) {
    ASSERT_FALSE(output.empty());
    // Each piece runs from its cursor move through the two bytes, ESC and backslash, that end the
    // image.
    for (size_t at = 0; at < output.size();) {
      size_t end = output.find("\x1b\\", at);
      ASSERT_NE(end, std::string::npos) << "an image without its end";
      TakeOne(output.substr(at, end + 2 - at), cell_width, cell_height);
      at = end + 2;
    }
  }

  // The first pixel whose colour is not the framebuffer's (sixel colours are in
  // percent, so each channel may be off by one); empty when all match.
  std::string Mismatch(const Framebuffer& frame, int background) const {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        unsigned char index = frame.At(x, y);
        // Index 0 shows the background colour, whatever the palette holds at 0.
        uint32_t want = kPalette[index == 0 ? background : index];
        uint32_t got = colors_[y * kScreenWidth + x];
        for (int shift : {0, 8, 16}) {
          if (std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)) > 1) {
            return "pixel " + std::to_string(x) + "," + std::to_string(y);
          }
        }
      }
    }
    return "";
  }

 private:
  void TakeOne(const std::string& output, int cell_width, int cell_height) {
    int row = 1, column = 1;
    // The move gives the row before the column, both counted from 1.
    ASSERT_EQ(std::sscanf(output.c_str(), "\x1b[%d;%dH", &row, &column), 2) << "no cursor move";
    size_t image = output.find("\x1bP");
    ASSERT_NE(image, std::string::npos);
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colors = 0;
    std::string bytes = output.substr(image);
    // With no allocator passed, libsixel allocates both buffers with malloc, hence the std::free
    // calls below.
    ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &pixels, &width, &height, &palette,
                               &colors, nullptr),
              SIXEL_OK);
    // Column 3 with cells 10 wide puts the left edge at pixel 20.
    int left = (column - 1) * cell_width, top = (row - 1) * cell_height;
    // An image past the screen's edge would be written outside colors_ or wrap into the next row.
    ASSERT_LE(left + width, kScreenWidth);
    ASSERT_LE(top + height, kScreenHeight);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned char* rgb = palette + 3 * pixels[y * width + x];
        colors_[(top + y) * kScreenWidth + left + x] = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
      }
    }
    std::free(pixels);
    std::free(palette);
  }

  // Row by row, red in the high byte, as 0xRRGGBB.
  std::vector<uint32_t> colors_;
};

// A picture that reaches the screen's corners, so that a lost last row or column shows up.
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
  // Backgrounds other than 0 show whether pixels of index 0 are really painted.
  for (int background : {0, 1, 7}) {
    SixelCanvas canvas;
    SixelPainter painter(0, 0);
    canvas.Take(painter.Paint(frame, background), 1, 1);
    EXPECT_EQ(canvas.Mismatch(frame, background), "") << "background " << background;
  }
}

// Frame after frame, with the changes only: what the terminal ends up with is the picture.
TEST(SixelPainterTest, ChangesAloneKeepThePictureRight) {
  const int kCellWidth = 10, kCellHeight = 19;
  Framebuffer frame = Drawing();
  SixelPainter painter(kCellWidth, kCellHeight);
  SixelCanvas canvas;
  std::string first = painter.Paint(frame, 0);
  canvas.Take(first, kCellWidth, kCellHeight);
  // A fixed seed, so that a failing step can be repeated.
  std::mt19937 random(99);
  ClipRect screen;
  // The canvas is never reset, so an area missed in one step would stay wrong in the picture.
  for (int step = 0; step < 30; ++step) {
    int x = random() % kScreenWidth, y = random() % kScreenHeight;
    DrawLine(frame, screen, x, y, x + random() % 40, y + random() % 30, random() % 16);
    std::string update = painter.Paint(frame, 0);
    if (update.empty()) continue;  // the line changed nothing
    canvas.Take(update, kCellWidth, kCellHeight);
    ASSERT_EQ(canvas.Mismatch(frame, 0), "") << "step " << step;
    // A short line must cost less than half the full picture, or more than the changes is being
    // sent.
    EXPECT_LT(update.size(), first.size() / 2) << "step " << step;
  }
  EXPECT_EQ(painter.Paint(frame, 0), "");
}

TEST(SixelPainterTest, WithoutTheCellSizeSendsTheWholePicture) {
  Framebuffer frame = Drawing();
  SixelPainter painter(0, 0);
  SixelCanvas canvas;
  canvas.Take(painter.Paint(frame, 0), 1, 1);
  frame.Set(300, 300, 4);
  std::string update = painter.Paint(frame, 0);
  // The pixel changed is at 300,300, yet the image starts at the top left cell: the whole picture
  // is sent.
  EXPECT_EQ(update.substr(0, 6), "\x1b[1;1H");
  canvas.Take(update, 1, 1);
  EXPECT_EQ(canvas.Mismatch(frame, 0), "");
  EXPECT_EQ(painter.Paint(frame, 0), "");
}

TEST(SixelPainterTest, ANewBackgroundRedrawsEverything) {
  Framebuffer frame = Drawing();
  SixelPainter painter(8, 16);
  SixelCanvas canvas;
  canvas.Take(painter.Paint(frame, 0), 8, 16);
  // The frame's indices are the same as before; only the colour shown for index 0 differs, so
  // comparing pixels alone would find nothing to send.
  canvas.Take(painter.Paint(frame, 1), 8, 16);
  EXPECT_EQ(canvas.Mismatch(frame, 1), "");
}

#endif

}  // namespace
}  // namespace aula
