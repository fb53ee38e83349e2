// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_colors.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/machine/machine.h"

namespace aula {

namespace {

int Red(uint32_t color) { return (color >> 16) & 0xFF; }
int Green(uint32_t color) { return (color >> 8) & 0xFF; }
int Blue(uint32_t color) { return color & 0xFF; }

// The squared distance is enough, as callers only compare results; its largest value, 3 * 255 *
// 255 = 195075, fits an int.
int Distance(uint32_t a, uint32_t b) {
  int red = Red(a) - Red(b), green = Green(a) - Green(b), blue = Blue(a) - Blue(b);
  return red * red + green * green + blue * blue;
}

// The xterm 256-colour index nearest a colour: the 6 x 6 x 6 cube or the grey ramp.
int Nearest256(uint32_t color) {
  // The step from 0 to 95 is wider than the later ones of 40, so the nearest level is searched
  // for, not divided out.
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  auto nearest_level = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      // A tie keeps the lower level: 115 is 20 from both 95 and 135, and gives 95.
      if (std::abs(kLevels[i] - value) < std::abs(kLevels[best] - value)) best = i;
    }
    return best;
  };
  int r = nearest_level(Red(color)), g = nearest_level(Green(color)),
      b = nearest_level(Blue(color));
  uint32_t cube = (kLevels[r] << 16) | (kLevels[g] << 8) | kLevels[b];
  // Adding 5 rounds the average to the nearest step of 10. The clamp is for the bright end: white
  // gives 252 / 10 = 25, held to 23, the grey 238.
  int grey_step = std::clamp(((Red(color) + Green(color) + Blue(color)) / 3 - 8 + 5) / 10, 0, 23);
  uint32_t grey_level = 8 + 10 * grey_step;
  uint32_t grey = (grey_level << 16) | (grey_level << 8) | grey_level;
  if (Distance(color, grey) < Distance(color, cube)) return 232 + grey_step;
  // For 0xAA0000 red is nearest 175, level 3, so the index is 16 + 36 * 3 = 124.
  return 16 + 36 * r + 6 * g + b;
}

// The ANSI colour number (0-15) nearest a colour, from the standard 16-colour
// palette, whose order (blue first) differs from ANSI's (red first).
int Nearest16(uint32_t color) {
  // Going between the two orders swaps bits 0 and 2 and keeps the brightness bit 8: palette 9
  // becomes 12.
  static constexpr std::array<int, 16> kAnsiOfPalette = {0, 4,  2,  6,  1, 5,  3,  7,
                                                         8, 12, 10, 14, 9, 13, 11, 15};
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Distance(color, kPalette[i]) < Distance(color, kPalette[best])) best = i;
  }
  return kAnsiOfPalette[best];
}

}  // namespace

ColorDepth ColorDepthOf(const char* colorterm, const char* term) {
  // A string_view must not be built from a null pointer, so an unset variable reads as empty.
  std::string_view announced = colorterm != nullptr ? colorterm : "";
  std::string_view name = term != nullptr ? term : "";
  // COLORTERM goes first, so a TERM with 256 in it does not lower an announced 24-bit colour.
  if (announced == "truecolor" || announced == "24bit") return ColorDepth::kDirect;
  if (name.find("direct") != std::string_view::npos) return ColorDepth::kDirect;
  if (name.find("256") != std::string_view::npos) return ColorDepth::k256;
  return ColorDepth::k16;
}

std::string ColorParameters(uint32_t color, bool background, ColorDepth depth) {
  // Tested before any conversion, as the red, green and blue bits of kDefaultColor are all 0 and
  // would pass for black.
  if (color == kDefaultColor) return background ? "49" : "39";
  switch (depth) {
    case ColorDepth::kDirect:
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(Red(color)) + ";" +
             std::to_string(Green(color)) + ";" + std::to_string(Blue(color));
    case ColorDepth::k256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(Nearest256(color));
    case ColorDepth::k16:
      break;
  }
  int ansi = Nearest16(color);
  // Colours 8-15 have their own range: 9 as a foreground is 90 + 1 = 91.
  int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  return std::to_string(base + ansi % 8);
}

}  // namespace aula
