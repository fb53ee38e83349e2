// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/gif_writer.h"

#include <gif_lib.h>

#include <vector>

#include "platform/machine/machine.h"

namespace aula {
namespace {

// Builds an animated GIF in memory: giflib passes its output to Collect, which appends it to the
// string registered at opening. The constructor writes what precedes the pictures, then AddFrame
// appends a control block and a rectangle of the screen per call, until End closes the stream. A
// failure clears ok_ for good, and later frames then write nothing.
int Collect(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), count);
  return count;
}

constexpr int kPaletteBits = 4;
constexpr int kColorResolution = 8;
// The graphics control block's delay follows its introducer, label, size and flags.
constexpr size_t kDelayInControlBlock = 4;

}  // namespace

GifWriter::GifWriter() {
  int error = 0;
  gif_ = EGifOpen(&bytes_, Collect, &error);
  if (gif_ == nullptr) {
    ok_ = false;
    return;
  }
  GifColorType colors[16];
  for (int i = 0; i < 16; ++i) {
    // The casts keep the low byte of the shifted entry: 0x00AA55 gives 0, 170, 85.
    colors[i] = {static_cast<GifByteType>(kPalette[i] >> 16),
                 static_cast<GifByteType>(kPalette[i] >> 8), static_cast<GifByteType>(kPalette[i])};
  }
  ColorMapObject* map = GifMakeMapObject(1 << kPaletteBits, colors);
  // Must precede the screen descriptor, which writes the version; extensions need GIF89a.
  EGifSetGifVersion(gif_, true);
  ok_ = map != nullptr &&
        EGifPutScreenDesc(gif_, kScreenWidth, kScreenHeight, kColorResolution, 0, map) == GIF_OK;
  // The descriptor call made its own copy of the map.
  GifFreeMapObject(map);
  // Sub-block number 1, then a 16-bit repeat count where 0 means endless.
  static const GifByteType kLoopForEver[] = {1, 0, 0};
  ok_ = ok_ && EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_OK &&
        EGifPutExtensionBlock(gif_, sizeof kLoopForEver, kLoopForEver) == GIF_OK &&
        EGifPutExtensionTrailer(gif_) == GIF_OK;
}

GifWriter::~GifWriter() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

size_t GifWriter::AddFrame(const unsigned char* screen, PixelRect rect, int delay) {
  // Taken before anything is written, while the end of the data is still where the control block
  // will start.
  const size_t delay_at = taken_ + bytes_.size() + kDelayInControlBlock;
  if (!ok_) return delay_at;
  GraphicsControlBlock control = {};
  // The previous picture stays, so a frame can cover just part of the screen.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  ok_ = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK &&
        EGifPutImageDesc(gif_, rect.left, rect.top, rect.width, rect.height, false, nullptr) ==
            GIF_OK;
  std::vector<GifPixelType> row(rect.width);
  for (int y = rect.top; ok_ && y < rect.top + rect.height; ++y) {
    const unsigned char* from = screen + y * kScreenWidth + rect.left;
    // EGifPutLine takes a writable line, hence the copy.
    row.assign(from, from + rect.width);
    ok_ = EGifPutLine(gif_, row.data(), rect.width) == GIF_OK;
  }
  return delay_at;
}

void GifWriter::End() {
  if (gif_ == nullptr) return;
  // Closing writes the trailer through Collect, then frees giflib's state.
  ok_ = EGifCloseFile(gif_, nullptr) == GIF_OK && ok_;
  // Keeps the destructor or a second End from closing it again.
  gif_ = nullptr;
}

}  // namespace aula
