/*
 * Turns a frame of palette indexes into terminal output that redraws just the part that changed.
 * Paint compares the new frame with the copy it kept of the last one, widens the difference to
 * whole character cells and sixel bands, and puts a cursor move in front of the encoded image. The
 * rectangle arithmetic is compiled in every build, the encoding and painting only with
 * AULA_HAVE_SIXEL.
 */
#include "platform/terminal_sixel.h"

#include <algorithm>

#ifdef AULA_HAVE_SIXEL
#include <sixel/sixel.h>
#endif

namespace aula {

// Smallest rectangle holding every differing pixel; both buffers must hold a full screen.
// Differences at (10, 5) and (20, 7) give left 10, top 5, width 11, height 3.
PixelRect ChangedRect(const unsigned char* before, const unsigned char* after) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    const unsigned char* was = before + y * kScreenWidth;
    const unsigned char* is = after + y * kScreenWidth;
    if (std::equal(was, was + kScreenWidth, is)) continue;
    top = std::min(top, y);
    bottom = y;
    auto first = std::mismatch(was, was + kScreenWidth, is).first - was;
    // The row is known to differ somewhere, so the backward search stops before it runs off the
    // start.
    int last = kScreenWidth - 1;
    while (was[last] == is[last]) --last;
    left = std::min(left, static_cast<int>(first));
    right = std::max(right, last);
  }
  // No row set bottom, so the frames are equal.
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Moves the left and top edges back to a cell boundary and keeps the right and bottom edges where
// they were: left 10, width 11 with cells 8 wide becomes left 8, width 13. Cell sizes must not be
// zero.
PixelRect AlignToCells(PixelRect rect, int cell_width, int cell_height) {
  int left = rect.left - rect.left % cell_width;
  int top = rect.top - rect.top % cell_height;
  return {left, top, rect.width + rect.left - left, rect.height + rect.top - top};
}

#ifdef AULA_HAVE_SIXEL

namespace {

constexpr int kSixelBand = 6;

// Output callback for libsixel, which may hand over the image in several pieces; out is the string
// given to sixel_output_new.
int AppendTo(char* data, int size, void* out) {
  static_cast<std::string*>(out)->append(data, size);
  return size;
}

}  // namespace

std::string SixelImage(const Framebuffer& frame, int background, PixelRect rect) {
  std::vector<unsigned char> pixels(static_cast<size_t>(rect.width) * rect.height);
  for (int y = 0; y < rect.height; ++y) {
    const unsigned char* row = frame.data() + (rect.top + y) * kScreenWidth + rect.left;
    // Masking keeps each index inside the 16-entry palette built below.
    std::transform(row, row + rect.width, pixels.begin() + y * rect.width,
                   [](unsigned char index) { return index & 15; });
  }
  unsigned char palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    // Index 0 is drawn in the current background colour; the other entries come straight from
    // kPalette.
    uint32_t color = kPalette[i == 0 ? ColorIndex(background) : i];
    palette[3 * i] = color >> 16;
    palette[3 * i + 1] = (color >> 8) & 0xFF;
    palette[3 * i + 2] = color & 0xFF;
  }
  std::string out;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  if (SIXEL_SUCCEEDED(sixel_dither_new(&dither, 16, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_output_new(&output, AppendTo, &out, nullptr))) {
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel_encode(pixels.data(), rect.width, rect.height, 8, dither, output))) {
      // Drops whatever was appended before the failure, so half an image is never returned.
      out.clear();
    }
  }
  if (output != nullptr) sixel_output_unref(output);
  if (dither != nullptr) sixel_dither_unref(dither);
  return out;
}

PixelRect SixelPainter::ChangedPart(const Framebuffer& frame, int background) const {
  PixelRect whole = {0, 0, kScreenWidth, kScreenHeight};
  // A new background recolours the pixels of index 0 without changing a byte of the frame, so
  // comparing frames would miss it.
  if (shown_.empty() || background != shown_background_) return whole;
  PixelRect changed = ChangedRect(shown_.data(), frame.data());
  if (changed.empty()) return changed;
  // The cursor can be placed only on a cell, so without a cell size the image has to start at the
  // top left corner.
  if (cell_width_ <= 0 || cell_height_ <= 0) return whole;
  changed = AlignToCells(changed, cell_width_, cell_height_);
  // Sixels are drawn six rows at a time: fill the last band with picture rather
  // than leave its spare rows to the terminal's taste.
  int banded = (changed.height + kSixelBand - 1) / kSixelBand * kSixelBand;
  // A height of 16 becomes 18, unless that would reach past the bottom of the screen.
  changed.height = std::min(banded, kScreenHeight - changed.top);
  return changed;
}

std::string SixelPainter::Paint(const Framebuffer& frame, int background) {
  PixelRect rect = ChangedPart(frame, background);
  if (rect.empty()) return "";
  // The division is exact, since ChangedPart returns either the whole screen or a rectangle
  // aligned to cells.
  int column = cell_width_ > 0 ? rect.left / cell_width_ : 0;
  int row = cell_height_ > 0 ? rect.top / cell_height_ : 0;
  // Terminal rows and columns count from 1, hence the added ones.
  std::string out = "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  out += SixelImage(frame, background, rect);
  // Kept for the next call's comparison, together with the background it was drawn with.
  shown_.assign(frame.data(), frame.data() + kScreenWidth * kScreenHeight);
  shown_background_ = background;
  return out;
}

#endif

}  // namespace aula
