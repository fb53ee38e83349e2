// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The bytes of an animated GIF of the screen in the 16 standard colours, made
// without a library: the same bytes giflib makes for the same frames (its LZW
// coder clears its table at the same moment and widens its codes at the same
// code), so a build without giflib records the same file. Pure.
#pragma once

#include <cstddef>
#include <string>

#include "platform/machine/pixel_rect.h"

namespace aula {

// The header: the screen, its palette, and the loop for ever that slides expect.
void AppendGifHeader(std::string* gif);

// A frame of the rectangle of screen (kScreenWidth x kScreenHeight colour numbers
// 0-15), shown for delay hundredths of a second, the frame before left under it.
// Returns where its two delay bytes (little-endian) start within *gif.
size_t AppendGifFrame(std::string* gif, const unsigned char* screen, PixelRect rect, int delay);

// The trailer; a GIF ends there.
void AppendGifTrailer(std::string* gif);

}  // namespace aula
