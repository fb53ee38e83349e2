// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drawing into the framebuffer in screen coordinates, cut at a clip rectangle.
#pragma once

#include <string_view>

#include "platform/machine/machine.h"

namespace aula {

// Inclusive bounds in screen pixels; always within the screen.
struct ClipRect {
  int left = 0;
  int top = 0;
  int right = kScreenWidth - 1;
  int bottom = kScreenHeight - 1;
};

// A straight line, both end points included. Clipping only leaves pixels out: a
// clipped line keeps exactly the pixels it would have had unclipped. The same
// pixels whichever end is given first.
void DrawLine(Framebuffer& frame, const ClipRect& clip, int x1, int y1, int x2, int y2,
              unsigned char color);
// A truly round outline of the given radius about (cx, cy).
void DrawCircle(Framebuffer& frame, const ClipRect& clip, int cx, int cy, int radius,
                unsigned char color);
void DrawPixel(Framebuffer& frame, const ClipRect& clip, int x, int y, unsigned char color);
// Text in the 8 x 8 font, the first cell's top-left corner at (x, y), 8 pixels a
// character; only the glyphs' pixels are painted.
void DrawText8x8(Framebuffer& frame, const ClipRect& clip, int x, int y, std::string_view text,
                 unsigned char color);
// One character in the 8 x 16 font with its cell painted in the background colour.
void DrawCell8x16(Framebuffer& frame, int x, int y, unsigned char code, unsigned char color,
                  unsigned char background);

}  // namespace aula
