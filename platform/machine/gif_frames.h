// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames of an animated GIF of the screen: what changed between two pictures,
// and how long each picture stays, in the GIF's hundredths of a second. Pure.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/pixel_rect.h"

namespace aula {

// The smallest rectangle holding every pixel where the two pictures (width x
// height palette indices each) differ; empty when they are the same.
PixelRect ChangedRect(const unsigned char* before, const unsigned char* after, int width,
                      int height);

// The longest delay one GIF frame can carry (16 bits of hundredths).
constexpr int kLongestFrameDelay = 65535;

// The delay of a picture shown from from_ms to to_ms of the run's clock. Counted
// on the clock's whole hundredths, so the delays of a run add up to its clock.
int64_t FrameDelay(int64_t from_ms, int64_t to_ms);

// A delay as the frames that carry it: one, or more when it is longer than a
// frame can say (the picture is then repeated). Never empty.
std::vector<int> SplitDelay(int64_t delay);

}  // namespace aula
