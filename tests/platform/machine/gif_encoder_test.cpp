// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The project's GIF encoder against giflib's: the same frames give the same bytes,
// so that a build without giflib (Windows) records the file the Linux build does.
#include "platform/machine/gif_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/run/gif_writer.h"

namespace aula {
namespace {

struct Frame {
  const char* name;
  PixelRect rect;
  int delay;
};

// A screen of colour numbers: stripes, a ramp and noise, so that the coder meets
// long runs, strings that grow slowly and a table that fills up and clears.
std::vector<unsigned char> TestScreen(unsigned seed) {
  std::vector<unsigned char> screen(kScreenWidth * kScreenHeight);
  std::mt19937 noise(seed);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      unsigned char color;
      if (y < 120) {
        color = static_cast<unsigned char>(x / 40 % 16);
      } else if (y < 240) {
        color = static_cast<unsigned char>((x + y) % 16);
      } else {
        color = static_cast<unsigned char>(noise() % 16);
      }
      screen[static_cast<size_t>(y) * kScreenWidth + x] = color;
    }
  }
  return screen;
}

TEST(GifEncoder, MakesGiflibsBytes) {
  const Frame frames[] = {
      {"the whole screen", {0, 0, kScreenWidth, kScreenHeight}, 0},
      {"one pixel", {0, 0, 1, 1}, 7},
      {"a pixel in the corner", {kScreenWidth - 1, kScreenHeight - 1, 1, 1}, 65535},
      {"a row", {3, 200, 600, 1}, 12},
      {"a column", {321, 0, 1, kScreenHeight}, 300},
      {"the noise, far past one table", {0, 240, kScreenWidth, 240}, 1},
      {"a block of stripes", {37, 11, 101, 53}, 256},
  };
  GifWriter giflib;
  std::string own;
  AppendGifHeader(&own);
  std::string made = giflib.TakeBytes();
  ASSERT_EQ(made, own) << "the header";
  unsigned seed = 1;
  for (const Frame& frame : frames) {
    const std::vector<unsigned char> screen = TestScreen(seed++);
    const size_t giflib_delay_at = giflib.AddFrame(screen.data(), frame.rect, frame.delay);
    const size_t own_delay_at = AppendGifFrame(&own, screen.data(), frame.rect, frame.delay);
    made += giflib.TakeBytes();
    ASSERT_TRUE(giflib.ok()) << frame.name;
    EXPECT_EQ(own_delay_at, giflib_delay_at) << frame.name;
    ASSERT_EQ(made.size(), own.size()) << frame.name;
    ASSERT_TRUE(made == own) << frame.name;
  }
  giflib.End();
  made += giflib.TakeBytes();
  AppendGifTrailer(&own);
  EXPECT_TRUE(made == own) << "the trailer";
}

// Where the delay bytes are said to be, the delay is.
TEST(GifEncoder, SaysWhereTheDelayIs) {
  const std::vector<unsigned char> screen = TestScreen(9);
  std::string gif;
  AppendGifHeader(&gif);
  const size_t at = AppendGifFrame(&gif, screen.data(), {5, 6, 7, 8}, 0x1234);
  ASSERT_LT(at + 1, gif.size());
  EXPECT_EQ(static_cast<unsigned char>(gif[at]), 0x34);
  EXPECT_EQ(static_cast<unsigned char>(gif[at + 1]), 0x12);
}

}  // namespace
}  // namespace aula
