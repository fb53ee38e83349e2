// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/gif_frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace aula {
namespace {

// Checks the three steps that turn screen pictures into GIF frames: the rectangle that changed
// between two pictures, the delay between two clock times, and the splitting of a long delay over
// several frames. Each is called directly on small inputs, with nothing carried from one test to
// the next.
struct ChangeCase {
  const char* name;
  std::vector<std::pair<int, int>> changed;  // (x, y) of the pixels that differ
  PixelRect rect;
};

// A 7 x 5 picture with the given pixels changed.
TEST(ChangedRect, IsTheSmallestRectangleAroundEveryChange) {
  const ChangeCase cases[] = {
      {"none", {}, {}},
      {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
      {"top-left corner", {{0, 0}}, {0, 0, 1, 1}},
      {"bottom-right corner", {{6, 4}}, {6, 4, 1, 1}},
      {"a diagonal", {{1, 3}, {5, 1}}, {1, 1, 5, 3}},
      {"the widest row is not the first", {{2, 0}, {0, 2}, {6, 2}, {3, 4}}, {0, 0, 7, 5}},
      {"a column", {{4, 1}, {4, 2}, {4, 3}}, {4, 1, 1, 3}},
  };
  for (const ChangeCase& c : cases) {
    std::vector<unsigned char> before(7 * 5, 3);
    std::vector<unsigned char> after = before;
    for (auto [x, y] : c.changed) after[y * 7 + x] = 12;
    // Pixels are stored row by row, so (6, 4) is byte 4 * 7 + 6 = 34, the last of the 35.
    EXPECT_EQ(ChangedRect(before.data(), after.data(), 7, 5), c.rect) << c.name;
    EXPECT_EQ(ChangedRect(before.data(), after.data(), 7, 5).empty(), c.changed.empty()) << c.name;
  }
}

// Delays count whole hundredths of the clock, so consecutive ones add up to it.
TEST(FrameDelay, AddsUpToTheClock) {
  const std::vector<int64_t> times = {0, 0, 4, 9, 10, 105, 199, 1000, 1000, 123456};
  int64_t total = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    const int64_t delay = FrameDelay(times[i - 1], times[i]);
    EXPECT_GE(delay, 0);
    // The 9 allows for a boundary crossed early: from 9 to 10 the clock moves 1 but the delay is
    // 1, and 10 <= 1 + 9.
    EXPECT_LE(delay * 10, times[i] - times[i - 1] + 9);
    total += delay;
  }
  EXPECT_EQ(total, 123456 / 10);
  EXPECT_EQ(FrameDelay(0, 100), 10);
  EXPECT_EQ(FrameDelay(95, 105), 1);
}

TEST(SplitDelay, CarriesAnyDelayInFramesAGifCanHold) {
  const int64_t delays[] = {0, 10, kLongestFrameDelay, kLongestFrameDelay + 1,
                            3 * int64_t{kLongestFrameDelay} + 7};
  for (int64_t delay : delays) {
    const std::vector<int> parts = SplitDelay(delay);
    ASSERT_FALSE(parts.empty());
    int64_t total = 0;
    for (int part : parts) {
      EXPECT_GE(part, 0);
      EXPECT_LE(part, kLongestFrameDelay);
      total += part;
    }
    EXPECT_EQ(total, delay);
    // Rounding up gives two parts for one more than the longest delay; zero would give no part,
    // yet one frame is still needed.
    EXPECT_EQ(parts.size(),
              static_cast<size_t>(
                  delay == 0 ? 1 : (delay + kLongestFrameDelay - 1) / kLongestFrameDelay));
  }
}

}  // namespace
}  // namespace aula
