// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An animated GIF of the 640 x 480 screen in the standard palette, made a frame
// at a time, with giflib (gif_writer.cpp) or, in a build without it, with the
// project's own encoder (gif_writer_builtin.cpp); the bytes are handed out as
// they are made, the same bytes either way.
#pragma once

#include <cstddef>
#include <string>

#include "platform/machine/gif_frames.h"

struct GifFileType;

namespace aula {

class GifWriter {
 public:
  // The header: the screen, its palette and the loop for ever that slides expect.
  GifWriter();
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // A frame of the rectangle of screen (kScreenWidth x kScreenHeight indices),
  // shown for delay hundredths of a second; the frame before stays under it.
  // Returns where its two delay bytes (little-endian) start, counted from the
  // file's first byte, so the delay can be put right once it is known.
  size_t AddFrame(const unsigned char* screen, PixelRect rect, int delay);
  // The trailer; nothing can be added after it.
  void End();

  // The bytes made since the last call.
  std::string TakeBytes() {
    std::string made;
    made.swap(bytes_);
    taken_ += made.size();
    return made;
  }
  // False once giflib has failed (it cannot run out of room in memory but for a lack of it).
  bool ok() const { return ok_; }

 private:
  GifFileType* gif_ = nullptr;  // giflib's state, in the build that uses giflib
  std::string bytes_;  // made, not yet taken
  size_t taken_ = 0;   // bytes handed out before bytes_
  bool ok_ = true;
};

}  // namespace aula
