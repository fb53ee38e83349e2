// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace aula {

void PrintTo(const ImageRect& rect, std::ostream* out) {
  *out << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y;
}

namespace {

struct PlaceCase {
  int area_width, area_height, image_width, image_height;
  ScaleMode mode;
  ImageRect expected;
};

constexpr ScaleMode kFill = ScaleMode::kFill;
constexpr ScaleMode kWhole = ScaleMode::kPixelPerfect;

TEST(PlaceImage, WholeScalesWhereTheyFillTheRoomElseTheRoomFilledOnWholePixels) {
  const PlaceCase cases[] = {
      // The projector and the school laptop: the graphics screen fills the height.
      {1024, 768, 640, 480, kFill, {0, 0, 1024, 768}},
      {1366, 768, 640, 480, kFill, {171, 0, 1024, 768}},
      {1366, 768, 640, 400, kFill, {68, 0, 1229, 768}},
      // A phone upright, in device pixels: the width filled, the height rounded.
      {1170, 2000, 640, 480, kFill, {0, 561, 1170, 878}},
      // A whole scale that covers 90 % of the room or more stays.
      {1920, 1035, 640, 480, kFill, {320, 37, 1280, 960}},
      {1280, 960, 640, 480, kFill, {0, 0, 1280, 960}},
      {1300, 975, 640, 480, kFill, {10, 7, 1280, 960}},
      {1400, 1050, 640, 480, kFill, {60, 45, 1280, 960}},
      // Just below 90 %: filled.
      {1430, 1072, 640, 480, kFill, {0, 0, 1429, 1072}},
      {1920, 1080, 640, 480, kFill, {240, 0, 1440, 1080}},
      {1000, 700, 640, 480, kFill, {33, 0, 933, 700}},
      // A room smaller than the picture: all of it, smaller.
      {600, 300, 640, 480, kFill, {100, 0, 400, 300}},
      // Pixel perfect: whole scales only, cut when the room is too small.
      {1024, 768, 640, 480, kWhole, {192, 144, 640, 480}},
      {1920, 1080, 640, 400, kWhole, {320, 140, 1280, 800}},
      {1430, 1072, 640, 480, kWhole, {75, 56, 1280, 960}},
      {600, 300, 640, 480, kWhole, {-20, -90, 640, 480}},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(PlaceImage(c.area_width, c.area_height, c.image_width, c.image_height, c.mode),
              c.expected)
        << c.image_width << "x" << c.image_height << " in " << c.area_width << "x" << c.area_height
        << ", " << ScaleModeName(c.mode);
  }
}

// Whatever the room, the filled picture keeps its shape to within a pixel, stays
// inside the room and is centred to within half a pixel.
TEST(PlaceImage, FilledPictureKeepsItsShapeInsideTheRoomCentred) {
  for (int area_width = 200; area_width <= 4000; area_width += 37) {
    for (int area_height = 150; area_height <= 3000; area_height += 29) {
      for (auto [image_width, image_height] : {std::pair{640, 480}, {640, 400}}) {
        const ImageRect at = PlaceImage(area_width, area_height, image_width, image_height, kFill);
        ASSERT_GE(at.x, 0);
        ASSERT_GE(at.y, 0);
        ASSERT_LE(at.x + at.width, area_width);
        ASSERT_LE(at.y + at.height, area_height);
        ASSERT_LE(std::abs(2 * at.x + at.width - area_width), 1);
        ASSERT_LE(std::abs(2 * at.y + at.height - area_height), 1);
        ASSERT_TRUE(at.width == area_width || at.height == area_height ||
                    at.width % image_width == 0)
            << area_width << "x" << area_height;
        ASSERT_LE(std::abs(at.width * image_height - at.height * image_width),
                  std::max(image_width, image_height))
            << area_width << "x" << area_height;
      }
    }
  }
}

TEST(ScaleModeName, EachNameGivesItsModeBackAndNothingElseIsAMode) {
  for (ScaleMode mode : {kWhole, kFill}) EXPECT_EQ(ScaleModeNamed(ScaleModeName(mode)), mode);
  EXPECT_EQ(ScaleModeName(kWhole), "pixel-perfect");
  EXPECT_EQ(ScaleModeName(kFill), "fill");
  for (const char* name : {"", "Fill", "fill\n", "pixel perfect", "whole"}) {
    EXPECT_EQ(ScaleModeNamed(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace aula
