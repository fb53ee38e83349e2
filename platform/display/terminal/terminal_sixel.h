// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture as sixel graphics, at full resolution, for the terminals that draw
// them; after the first picture only the part that changed is sent.
#pragma once

#include <string>
#include <vector>

#include "platform/display/terminal/terminal_picture.h"
#include "platform/machine/machine.h"
#include "platform/machine/pixel_rect.h"

namespace aula {

// The parts of the picture to send again after a change, as rectangles of whole
// character cells (a sixel image can only be placed at a cell): on each row of
// cells, the runs of cells whose pixels differ, a short gap bridged; the same
// run on the rows below joined to it. Cell sizes are in pixels, above 0.
std::vector<PixelRect> ChangedCells(const unsigned char* before, const unsigned char* after,
                                    int cell_width, int cell_height);

#ifdef AULA_HAVE_SIXEL

// One sixel image (DCS ... ST) of a part of the picture, in the palette's colours,
// index 0 in the background colour; only the colours it uses are defined.
std::string SixelImage(const Framebuffer& frame, int background, PixelRect rect);

// Keeps what it has drawn in the terminal's top-left corner to send only changes.
class SixelPainter : public PicturePainter {
 public:
  // The size in pixels of a character cell, 0 when the terminal does not tell:
  // then each change sends the whole picture.
  SixelPainter(int cell_width, int cell_height)
      : cell_width_(cell_width), cell_height_(cell_height) {}
  // The first picture, or the first after Forget, clears the screen first.
  std::string Paint(const Framebuffer& frame, int background) override;
  void Forget() override { shown_.clear(); }

 private:
  std::vector<PixelRect> ChangedParts(const Framebuffer& frame, int background) const;

  int cell_width_;
  int cell_height_;
  std::vector<unsigned char> shown_;  // empty: nothing known
  int shown_background_ = 0;
};

#endif

}  // namespace aula
