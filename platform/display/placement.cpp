// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/display/screen_image.h"

namespace aula {
namespace {

// a * b / c rounded to the nearest whole number, without overflow for screen sizes.
int MulDivRounded(int a, int b, int c) {
  // Doubling both terms lets c add one half before the division truncates: 5 * 1 / 2 is (10 + 2) /
  // 4 = 3. This holds for a and b not negative and c above 0.
  return static_cast<int>((2 * static_cast<int64_t>(a) * b + c) / (2 * static_cast<int64_t>(c)));
}

ImageRect Centred(int area_width, int area_height, int width, int height) {
  // An image wider than the area gets a negative corner and is cut on both sides: 640 in 600
  // starts at -20.
  return {(area_width - width) / 2, (area_height - height) / 2, width, height};
}

// The image at the one scale that fills the room's width or its height, shape kept.
ImageRect Filled(int area_width, int area_height, int image_width, int image_height) {
  // Compares the two scales by cross-multiplying, with no rounding. For 640 x 480 in 1000 x 700,
  // 480000 exceeds 448000, so the height binds and the width becomes 933.
  const bool width_bound = static_cast<int64_t>(area_width) * image_height <=
                           static_cast<int64_t>(area_height) * image_width;
  if (width_bound) {
    const int height = std::min(area_height, MulDivRounded(image_height, area_width, image_width));
    // A very flat image could round to a height of 0; one row is kept.
    return Centred(area_width, area_height, area_width, std::max(1, height));
  }
  const int width = std::min(area_width, MulDivRounded(image_width, area_height, image_height));
  return Centred(area_width, area_height, std::max(1, width), area_height);
}

}  // namespace

ImageRect PlaceImage(int area_width, int area_height, int image_width, int image_height,
                     ScaleMode mode) {
  const Placement whole = FitWholeScale(area_width, area_height, image_width, image_height);
  const ImageRect at_whole = {whole.x, whole.y, image_width * whole.scale,
                              image_height * whole.scale};
  // A room without width or height has nothing to fill, so the placement at scale 1 stands.
  if (mode == ScaleMode::kPixelPerfect || area_width <= 0 || area_height <= 0) return at_whole;
  const ImageRect filled = Filled(area_width, area_height, image_width, image_height);
  // FitWholeScale never goes below 1, so in a small room its image can stick out; kFill then
  // shrinks it instead.
  const bool whole_fits = at_whole.width <= area_width && at_whole.height <= area_height;
  // For a 640 x 480 image, a room of 700 x 525 keeps scale 1 (64000 against 63000), while 800 x
  // 600 is filled (64000 against 72000).
  if (whole_fits && 100 * static_cast<int64_t>(at_whole.width) >=
                        kWholeScaleLeastPercent * static_cast<int64_t>(filled.width)) {
    return at_whole;
  }
  return filled;
}

std::string_view ScaleModeName(ScaleMode mode) {
  return mode == ScaleMode::kPixelPerfect ? "pixel-perfect" : "fill";
}

std::optional<ScaleMode> ScaleModeNamed(std::string_view name) {
  // Searching through ScaleModeName keeps both directions in step; a mode missing from this list
  // could not be read back.
  for (ScaleMode mode : {ScaleMode::kPixelPerfect, ScaleMode::kFill}) {
    if (ScaleModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

}  // namespace aula
