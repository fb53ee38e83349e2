// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/sixel_canvas.h"

#ifdef AULA_HAVE_SIXEL
#include <sixel/sixel.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace aula_test {

using aula::kScreenHeight;
using aula::kScreenWidth;

// Replays the sixel images found in a terminal's output onto a canvas of screen pixels, and
// compares that canvas with a framebuffer. Take() pairs an image with the cursor move before it,
// decodes it and copies its colours into colors_. The canvas is kept between calls, so later
// images paint over earlier ones and Mismatch() judges the sum of them.
bool SixelCanvas::Take(const std::string& output, int cell_width, int cell_height,
                       std::string* error) {
#ifdef AULA_HAVE_SIXEL
  for (size_t start = output.find("\x1bP"); start != std::string::npos;
       start = output.find("\x1bP", start + 2)) {
    size_t end = output.find("\x1b\\", start);
    size_t move = output.rfind("\x1b[", start);
    int row = 0, column = 0;
    char final = 0;
    // The move must have the form row;column H, and its H must be the byte right before the image,
    // so text between the two is an error.
    if (end == std::string::npos || move == std::string::npos ||
        std::sscanf(output.c_str() + move, "\x1b[%d;%d%c", &row, &column, &final) != 3 ||
        final != 'H' || output.find('H', move) + 1 != start) {
      *error = "an image without its place or its end";
      return false;
    }
    std::string image = output.substr(start, end + 2 - start);
    unsigned char* pixels = nullptr;
    unsigned char* palette = nullptr;
    int width = 0, height = 0, colors = 0;
    if (sixel_decode_raw(reinterpret_cast<unsigned char*>(image.data()),
                         static_cast<int>(image.size()), &pixels, &width, &height, &palette,
                         &colors, nullptr) != SIXEL_OK) {
      *error = "an image that does not decode";
      return false;
    }
    // Cells count from 1 and pixels from 0: row 3, column 5 with cells of 10 x 20 gives left 40
    // and top 40.
    int left = (column - 1) * cell_width, top = (row - 1) * cell_height;
    bool fits = left + width <= kScreenWidth && top + height <= kScreenHeight;
    for (int y = 0; fits && y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // A pixel is an index into a palette of three bytes per colour, so index 2 reads bytes 6
        // to 8.
        const unsigned char* rgb = palette + 3 * pixels[y * width + x];
        colors_[(top + y) * kScreenWidth + left + x] = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
      }
    }
    // The decoder allocated both buffers; they are released before the check below can return.
    std::free(pixels);
    std::free(palette);
    if (!fits) {
      *error = "an image beyond the picture";
      return false;
    }
  }
  return true;
#else
  (void)output, (void)cell_width, (void)cell_height;
  *error = "this build has no libsixel";
  return false;
#endif
}

std::string SixelCanvas::Mismatch(const aula::Framebuffer& frame, int background) const {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      unsigned char index = frame.At(x, y);
      // Index 0 stands for the background, so the colour expected there is the one the caller
      // passes.
      uint32_t want = aula::kPalette[index == 0 ? aula::ColorIndex(background) : index];
      uint32_t got = colors_[y * kScreenWidth + x];
      for (int shift : {0, 8, 16}) {
        // Channels are compared one by one: 0x80 against 0x81 passes, 0x80 against 0x82 does not.
        if (std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)) > 1) {
          return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
  }
  return "";
}

}  // namespace aula_test
