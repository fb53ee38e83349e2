// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_block_picture.h"

#include <optional>

#include "platform/display/terminal/terminal_picture_texts.h"

namespace aula {

std::string BlockPicture::Paint(const Framebuffer& frame, int background) {
  std::optional<Framebuffer> plain;  // a copy only where there are texts
  if (!frame.texts().empty()) plain = WithoutTexts(frame);
  CellGrid grid = PictureCells(plain ? *plain : frame, background, columns_, rows_, shape_);
  PlaceTexts(frame.texts(), FitPicture(columns_, rows_, shape_), PaletteShown(background), &grid);
  return cells_.Paint(grid, std::nullopt);
}

}  // namespace aula
