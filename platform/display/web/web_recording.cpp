// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/web/web_recording.h"

#include <emscripten.h>

#include <string>

#include "platform/machine/gif_frames.h"
#include "platform/machine/png.h"

// JavaScript inside, which the C++ formatter would mangle.
// clang-format off
// The page's side: what it asked for, and where the answers go.
EM_JS(int, aula_web_picture_asked, (), {
  const asked = !!Module.aulaPictureAsked;
  Module.aulaPictureAsked = false;
  return asked ? 1 : 0;
});
// Unlike the picture and data requests, which are cleared as they are read, this one is a state
// that lasts: Follow compares it with recording_ to find the start and the end.
EM_JS(int, aula_web_recording_asked, (), { return Module.aulaRecording ? 1 : 0; });
// The slice is a copy, so the page may keep it after the string in Follow that owns the bytes is
// gone.
EM_JS(void, aula_web_picture, (const uint8_t* png, int size), {
  if (Module.onPicture) Module.onPicture(HEAPU8.slice(png, png + size));
});
EM_JS(int, aula_web_data_asked, (), {
  const asked = !!Module.aulaDataAsked;
  Module.aulaDataAsked = false;
  return asked ? 1 : 0;
});
EM_JS(void, aula_web_data, (const char* csv, int size), {
  if (Module.onData) Module.onData(HEAPU8.slice(csv, csv + size));
});
EM_JS(void, aula_web_record_frame,
      (const uint8_t* pixels, int x, int y, int width, int height, double now_ms), {
  if (Module.onRecordFrame) {
    Module.onRecordFrame({x, y, width, height, ms: now_ms,
                          pixels: HEAPU8.slice(pixels, pixels + width * height)});
  }
});
EM_JS(void, aula_web_record_end, (double now_ms), {
  if (Module.onRecordEnd) Module.onRecordEnd(now_ms);
});
// clang-format on

namespace aula {

// Graphics are encoded straight from the machine's frame; text is drawn into an image of its own,
// so the one the canvas shows is left as it is.
std::string PagePicture(const Machine& machine) {
  if (machine.mode == ScreenMode::kGraphics) {
    return EncodeIndexedPng(machine.frame.data(), kScreenWidth, kScreenHeight, kPalette);
  }
  ScreenImage image;
  RenderScreen(machine, false, &image);
  return EncodeIndexedPng(image.pixels.data(), image.width, image.height, image.palette);
}

// Called with false on each turn of the display's wait, so that requests are answered while the
// screen stands still, and with true after each drawing.
void WebRecording::Follow(const Machine& machine, const ScreenImage& image, bool image_changed) {
  if (aula_web_picture_asked()) {
    const std::string png = PagePicture(machine);
    aula_web_picture(reinterpret_cast<const uint8_t*>(png.data()), static_cast<int>(png.size()));
  }
  if (aula_web_data_asked()) {
    const std::string csv = machine.data.Csv();
    aula_web_data(csv.data(), static_cast<int>(csv.size()));
  }
  const bool asked = aula_web_recording_asked();
  if (asked && !recording_) {
    recording_ = true;
    shown_.assign(kScreenWidth * kScreenHeight, 0);
    next_.assign(kScreenWidth * kScreenHeight, 0);
    ToStandardScreen(image, shown_.data());
    // The first frame is the whole screen, sent even if nothing has just changed: the later
    // rectangles are differences from it.
    aula_web_record_frame(shown_.data(), 0, 0, kScreenWidth, kScreenHeight,
                          static_cast<double>(machine.clock.NowMs()));
  } else if (!asked && recording_) {
    Stop(machine);
  } else if (recording_ && image_changed) {
    SendChange(image, machine.clock.NowMs());
  }
}

void WebRecording::SendChange(const ScreenImage& image, int64_t now_ms) {
  ToStandardScreen(image, next_.data());
  const PixelRect rect = ChangedRect(shown_.data(), next_.data(), kScreenWidth, kScreenHeight);
  if (rect.empty()) return;
  rect_pixels_.resize(static_cast<size_t>(rect.width) * rect.height);
  for (int y = 0; y < rect.height; ++y) {
    // One byte a pixel, rows packed without gaps: with left 8 and top 2, the first row starts at 2
    // * 640 + 8 = 1288.
    const unsigned char* row = &next_[(rect.top + y) * kScreenWidth + rect.left];
    std::copy(row, row + rect.width, &rect_pixels_[y * rect.width]);
  }
  // The new frame becomes the one to compare with; the older buffer is reused for the next
  // conversion.
  shown_.swap(next_);
  aula_web_record_frame(rect_pixels_.data(), rect.left, rect.top, rect.width, rect.height,
                        static_cast<double>(now_ms));
}

void WebRecording::Stop(const Machine& machine) {
  // Both Follow and the display's Close may call this; the page hears of one end for each
  // recording.
  if (!recording_) return;
  recording_ = false;
  aula_web_record_end(static_cast<double>(machine.clock.NowMs()));
}

}  // namespace aula
