// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The GIF writer of a build without giflib (the Windows build: Debian has no giflib
// for mingw): the project's own encoder, which makes the same bytes.
#include "platform/machine/gif_encoder.h"
#include "platform/run/gif_writer.h"

namespace aula {

GifWriter::GifWriter() { AppendGifHeader(&bytes_); }

GifWriter::~GifWriter() {}

size_t GifWriter::AddFrame(const unsigned char* screen, PixelRect rect, int delay) {
  return taken_ + AppendGifFrame(&bytes_, screen, rect, delay);
}

void GifWriter::End() { AppendGifTrailer(&bytes_); }

}  // namespace aula
