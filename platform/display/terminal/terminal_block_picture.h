// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture in block characters (half blocks, quadrants or sextants), the
// strings drawn on it as text over the blocks, through the same cell painter as
// the text screen, so that only changed cells are sent.
#pragma once

#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_picture.h"
#include "platform/display/terminal/terminal_render.h"

namespace aula {

class BlockPicture : public PicturePainter {
 public:
  // For a terminal of columns x rows cells; cells is the display's painter.
  BlockPicture(CellShape shape, int columns, int rows, TerminalPainter& cells)
      : shape_(shape), columns_(columns), rows_(rows), cells_(cells) {}
  std::string Paint(const Framebuffer& frame, int background) override;
  void Forget() override { cells_.Forget(); }
  bool InCells() const override { return true; }

 private:
  CellShape shape_;
  int columns_;
  int rows_;
  TerminalPainter& cells_;
};

}  // namespace aula
