// An animated GIF of the 640 x 480 screen in the standard palette, made with
// giflib a frame at a time; the bytes are handed out as they are made.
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
  std::string TakeBytes();
  // False once giflib has failed (it cannot run out of room in memory but for a lack of it).
  bool ok() const { return ok_; }

 private:
  GifFileType* gif_ = nullptr;
  std::string bytes_;  // made, not yet taken
  size_t taken_ = 0;   // bytes handed out before bytes_
  bool ok_ = true;
};

}  // namespace aula
