// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/gif_frames.h"

#include <algorithm>
#include <cstring>

namespace aula {

static bool RowsDiffer(const unsigned char* before, const unsigned char* after, int width, int y) {
  return std::memcmp(before + y * width, after + y * width, width) != 0;
}

PixelRect ChangedRect(const unsigned char* before, const unsigned char* after, int width,
                      int height) {
  int top = 0;
  while (top < height && !RowsDiffer(before, after, width, top)) ++top;
  // Identical pictures must leave here, because the upward scan below has no bound of its own and
  // relies on finding a differing row.
  if (top == height) return {};
  int bottom = height - 1;
  while (!RowsDiffer(before, after, width, bottom)) --bottom;
  // Left and right start as an empty span, and each row is searched only outside the span found so
  // far, so they can only widen.
  int left = width;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const unsigned char* old_row = before + y * width;
    const unsigned char* new_row = after + y * width;
    for (int x = 0; x < left; ++x) {
      if (old_row[x] != new_row[x]) left = x;
    }
    for (int x = width - 1; x > right; --x) {
      if (old_row[x] != new_row[x]) right = x;
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

int64_t FrameDelay(int64_t from_ms, int64_t to_ms) {
  // Each end is rounded down before subtracting: 14 to 25 ms gives 1 and 25 to 39 ms gives 1,
  // together the 2 of 14 to 39 ms.
  return std::max<int64_t>(0, to_ms / 10 - from_ms / 10);
}

std::vector<int> SplitDelay(int64_t delay) {
  std::vector<int> parts;
  // A delay of exactly 65535 stays one part; 70000 becomes 65535 and 4465.
  while (delay > kLongestFrameDelay) {
    parts.push_back(kLongestFrameDelay);
    delay -= kLongestFrameDelay;
  }
  parts.push_back(static_cast<int>(delay));
  return parts;
}

}  // namespace aula
