#include "platform/display/terminal/terminal_block_picture.h"

namespace aula {

std::string BlockPicture::Paint(const Framebuffer& frame, int background) {
  return cells_.Paint(PictureCells(frame, background, columns_, rows_, shape_), std::nullopt);
}

}  // namespace aula
