// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/gif_file.h"

#include <gif_lib.h>

namespace aula_test {

// Decodes a GIF with giflib and replays its frames on one canvas, so that each frame keeps the
// whole picture as of its turn. ReadGif copies the size and the global palette, then hands the
// decoded images to Compose. When opening or decoding fails, it returns just the error text, with
// no frames.
int GifFile::TotalDelay() const {
  int total = 0;
  for (const GifFrame& frame : frames) total += frame.delay;
  return total;
}

static void Compose(const GifFileType& gif, GifFile* file) {
  std::vector<unsigned char> screen(static_cast<size_t>(gif.SWidth) * gif.SHeight,
                                    static_cast<unsigned char>(gif.SBackGroundColor));
  for (int i = 0; i < gif.ImageCount; ++i) {
    const SavedImage& image = gif.SavedImages[i];
    const GifImageDesc& at = image.ImageDesc;
    GifFrame frame{at.Left, at.Top, at.Width, at.Height};
    GraphicsControlBlock control;
    // Without a control block the delay stays 0. The cast is there because giflib takes a
    // non-const pointer, although this is a read.
    if (DGifSavedExtensionToGCB(const_cast<GifFileType*>(&gif), i, &control) == GIF_OK) {
      frame.delay = control.DelayTime;
    }
    for (int y = 0; y < at.Height; ++y) {
      for (int x = 0; x < at.Width; ++x) {
        // Pixels beyond the right or bottom edge are dropped; otherwise they would land in the
        // next row or past the canvas.
        if (at.Top + y < gif.SHeight && at.Left + x < gif.SWidth) {
          screen[(at.Top + y) * gif.SWidth + at.Left + x] = image.RasterBits[y * at.Width + x];
        }
      }
    }
    // A copy, since the canvas goes on to the next frame.
    frame.screen = screen;
    file->frames.push_back(std::move(frame));
  }
}

GifFile ReadGif(const std::string& path) {
  GifFile file;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    file.error = GifErrorString(error);
    return file;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    // The message is taken before DGifCloseFile frees the handle.
    file.error = GifErrorString(gif->Error);
  } else {
    file.width = gif->SWidth;
    file.height = gif->SHeight;
    if (gif->SColorMap != nullptr) {
      for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        file.palette.push_back(uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue);
      }
    }
    Compose(*gif, &file);
  }
  DGifCloseFile(gif, &error);
  return file;
}

}  // namespace aula_test
