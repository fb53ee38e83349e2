// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One way of drawing the graphics screen in a terminal: in block characters,
// as sixel pictures or as a kitty graphics image.
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace aula {

class PicturePainter {
 public:
  virtual ~PicturePainter() = default;
  // What brings the terminal's picture up to date with the framebuffer, index 0
  // in the background colour; empty when nothing changed.
  virtual std::string Paint(const Framebuffer& frame, int background) = 0;
  // The terminal no longer shows what this painter drew (text drawn over it, a
  // resize, a return from suspension): the next paint starts afresh.
  virtual void Forget() = 0;
  // What takes the picture away before cells are drawn there again; empty when
  // the picture is in the cells themselves, or cleared with them.
  virtual std::string Leave() { return ""; }
  // True when the picture is made of character cells, so that the text painter
  // can go on from them without clearing the screen.
  virtual bool InCells() const { return false; }
};

}  // namespace aula
