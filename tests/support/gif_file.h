// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads an animated GIF with giflib's decoder, as a viewer shows it frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aula_test {

struct GifFrame {
  int x = 0, y = 0, width = 0, height = 0;  // the rectangle the frame carries
  int delay = 0;                            // hundredths of a second
  std::vector<unsigned char> screen;        // the whole screen once the frame is drawn
  unsigned char At(int px, int py) const { return screen[py * 640 + px]; }
};

struct GifFile {
  std::string error;  // empty when giflib decoded the whole file
  int width = 0, height = 0;
  std::vector<uint32_t> palette;  // 0xRRGGBB, the global colour table
  std::vector<GifFrame> frames;
  int TotalDelay() const;
};

GifFile ReadGif(const std::string& path);

}  // namespace aula_test
