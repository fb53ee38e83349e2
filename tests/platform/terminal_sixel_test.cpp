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

TEST(ChangedRectTest, BoundsEveryChangedPixel) {
  Framebuffer before, after;
  EXPECT_TRUE(ChangedRect(before.data(), after.data()).empty());
  after.Set(17, 300, 3);
  EXPECT_EQ(ChangedRect(before.data(), after.data()), (PixelRect{17, 300, 1, 1}));
  after.Set(600, 12, 9);
  after.Set(2, 479, 1);
  EXPECT_EQ(ChangedRect(before.data(), after.data()), (PixelRect{2, 12, 599, 468}));
}

TEST(AlignToCellsTest, GrowsToTheCellCorner) {
  EXPECT_EQ(AlignToCells({17, 40, 5, 3}, 8, 16), (PixelRect{16, 32, 6, 11}));
  EXPECT_EQ(AlignToCells({16, 32, 5, 3}, 8, 16), (PixelRect{16, 32, 5, 3}));
  EXPECT_EQ(AlignToCells({639, 479, 1, 1}, 10, 20), (PixelRect{630, 460, 10, 20}));
}

#ifdef AULA_HAVE_SIXEL

// What a terminal shows after taking in sixel images: 640 x 480 colours.
class SixelCanvas {
 public:
  SixelCanvas() : colors_(kScreenWidth * kScreenHeight, 0) {}

  // Draws one image, placed at the character cell that the move before it names.
  void Take(const std::string& output, int cell_width, int cell_height) {
    int row = 1, column = 1;
    ASSERT_EQ(std::sscanf(output.c_str(), "\x1b[%d;%dH", &row, &column), 2) << "no cursor move";
    size_t image = output.find("\x1bP");
    ASSERT_NE(image, std::string::npos);
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colors = 0;
    std::string bytes = output.substr(image);
    ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &pixels, &width, &height, &palette,
                               &colors, nullptr),
              SIXEL_OK);
    int left = (column - 1) * cell_width, top = (row - 1) * cell_height;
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

  // The first pixel whose colour is not the framebuffer's (sixel colours are in
  // percent, so each channel may be off by one); empty when all match.
  std::string Mismatch(const Framebuffer& frame, int background) const {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        unsigned char index = frame.At(x, y);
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
  std::vector<uint32_t> colors_;
};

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
  std::mt19937 random(99);
  ClipRect screen;
  for (int step = 0; step < 30; ++step) {
    int x = random() % kScreenWidth, y = random() % kScreenHeight;
    DrawLine(frame, screen, x, y, x + random() % 40, y + random() % 30, random() % 16);
    std::string update = painter.Paint(frame, 0);
    if (update.empty()) continue;  // the line changed nothing
    canvas.Take(update, kCellWidth, kCellHeight);
    ASSERT_EQ(canvas.Mismatch(frame, 0), "") << "step " << step;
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
  canvas.Take(painter.Paint(frame, 1), 8, 16);
  EXPECT_EQ(canvas.Mismatch(frame, 1), "");
}

#endif

}  // namespace
}  // namespace aula
