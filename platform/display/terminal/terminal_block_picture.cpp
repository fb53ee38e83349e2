#include "platform/display/terminal/terminal_block_picture.h"

#include "platform/display/terminal/terminal_picture_texts.h"

namespace aula {

std::string BlockPicture::Paint(const Framebuffer& frame, int background) {
  CellGrid grid = PictureCells(frame, background, columns_, rows_, shape_);
  PlaceTexts(frame.texts(), FitPicture(columns_, rows_, shape_), PaletteShown(background), &grid);
  return cells_.Paint(grid, std::nullopt);
}

}  // namespace aula
