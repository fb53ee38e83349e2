// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the PC's picture stands in the room a display gives it (a window, a page's
// stage, a projector's full screen), in whole device pixels. Pure arithmetic, shared
// by the window and, in its own script, mirrored by the web page.
#pragma once

#include <optional>
#include <string_view>

namespace aula {

// How the picture is scaled: by whole numbers only, or to fill the room.
enum class ScaleMode { kPixelPerfect, kFill };

// The image's rectangle in the area: its top-left corner (negative when it is cut)
// and its size, every one a whole number of device pixels.
struct ImageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ImageRect&) const = default;
};

// A whole scale is kept in kFill while it covers at least this share of the room:
// below it the black border costs more than the evenness of the pixels gains.
constexpr int kWholeScaleLeastPercent = 90;

// kPixelPerfect: the largest whole scale that fits, at least 1, centred.
// kFill: that whole scale when it fills at least kWholeScaleLeastPercent of the
// room's width or height; otherwise the image keeps its shape and fills the
// room's width or height exactly (shrinking it too, when the room is smaller).
ImageRect PlaceImage(int area_width, int area_height, int image_width, int image_height,
                     ScaleMode mode);

// The mode's word as it is remembered and shown ("pixel-perfect", "fill"), and back.
std::string_view ScaleModeName(ScaleMode mode);
std::optional<ScaleMode> ScaleModeNamed(std::string_view name);

}  // namespace aula
