// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/screen_image.h"

#include <algorithm>
#include <cstring>

#include "platform/machine/font.h"
#include "platform/machine/gif_frames.h"

namespace aula {
namespace {

// Draws the machine's screen as palette indices and converts them to the pixel formats displays
// need. RenderScreen fills a ScreenImage, drawing text cell by cell or copying the framebuffer,
// and RenderCursorCell redraws only the cursor's cell. ChangedRows and ChangedPart compare two
// images, so that ToXrgbRows or ToRgbaPart can convert just a part. The converters take colours
// from the image's own palette, so pixels and palette must come from the same rendering.
void Resize(ScreenImage* image, int width, int height) {
  image->width = width;
  image->height = height;
  image->pixels.resize(static_cast<size_t>(width) * height);
}

// Columns and rows count from 1, so cell (2, 2) of a 640-pixel-wide image starts at pixel 16 * 640
// + 8 = 10248.
void DrawTextCell(ScreenImage* image, int column, int row, unsigned char code) {
  const Glyph8x16& glyph = GlyphOf8x16(code);
  unsigned char* top_left =
      &image->pixels[(row - 1) * kCellHeight * image->width + (column - 1) * kCellWidth];
  for (int y = 0; y < kCellHeight; ++y) {
    unsigned char* line = top_left + y * image->width;
    for (int x = 0; x < kCellWidth; ++x) {
      // The highest bit is the leftmost pixel: a glyph row of 0x81 inks the first and the last.
      line[x] = (glyph[y] & (0x80 >> x)) ? kTextInk : kTextPaper;
    }
  }
}

void DrawCursor(ScreenImage* image, int column, int row) {
  for (int y = kCursorTopRow; y <= kCursorBottomRow; ++y) {
    unsigned char* line =
        &image->pixels[((row - 1) * kCellHeight + y) * image->width + (column - 1) * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) line[x] = kTextInk;
  }
}

void RenderText(const TextScreen& text, bool cursor_lit, ScreenImage* image) {
  Resize(image, kTextImageWidth, kTextImageHeight);
  // A reused image may still hold a graphics palette with another background, so the standard one
  // is put back.
  image->palette = kPalette;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      DrawTextCell(image, column, row, text.At(column, row));
    }
  }
  // The underline overwrites the glyph's pixels, so it must be drawn after the cells.
  if (cursor_lit) DrawCursor(image, text.column(), text.row());
}

void RenderGraphics(const Framebuffer& frame, int background, ScreenImage* image) {
  Resize(image, kScreenWidth, kScreenHeight);
  image->pixels.assign(frame.data(), frame.data() + kScreenWidth * kScreenHeight);
  image->palette = PaletteShown(background);
}

// The number in kPalette of each colour of a palette (0 for one it lacks).
std::array<unsigned char, 16> StandardNumbers(const std::array<uint32_t, 16>& palette) {
  std::array<unsigned char, 16> numbers{};
  for (size_t index = 0; index < numbers.size(); ++index) {
    // Colours are matched by value: if index 0 shows the colour first found at kPalette[4], its
    // number becomes 4.
    const auto* found = std::find(kPalette.begin(), kPalette.end(), palette[index]);
    if (found != kPalette.end())
      numbers[index] = static_cast<unsigned char>(found - kPalette.begin());
  }
  return numbers;
}

}  // namespace

// Lit from 0 to 266 ms, dark from 267 to 533, lit again at 534.
bool CursorLit(int64_t now_ms) { return (now_ms / kCursorBlinkMs) % 2 == 0; }

int64_t NextWakeMs(const Machine& machine, std::optional<int64_t> until_ms,
                   int64_t longest_sleep_ms) {
  const int64_t now = machine.clock.NowMs();
  int64_t wake = now + longest_sleep_ms;
  // A deadline already past is returned as it is, so the result can lie before now.
  if (until_ms) wake = std::min(wake, *until_ms);
  if (machine.mode == ScreenMode::kText) {
    // The next multiple of the half blink, strictly after now: at 300 ms it is 534.
    wake = std::min(wake, (now / kCursorBlinkMs + 1) * kCursorBlinkMs);
  }
  return wake;
}

ImageState ImageStateOf(const Machine& machine) {
  if (machine.mode == ScreenMode::kText) {
    return {ScreenMode::kText, machine.text.version(), 0, CursorLit(machine.clock.NowMs())};
  }
  // The cursor is fixed as dark here, and the background as 0 in text mode, so that what the mode
  // does not show never makes two states differ.
  return {ScreenMode::kGraphics, machine.frame.version(), machine.background, false};
}

void RenderScreen(const Machine& machine, bool cursor_lit, ScreenImage* image) {
  if (machine.mode == ScreenMode::kText) {
    RenderText(machine.text, cursor_lit, image);
  } else {
    RenderGraphics(machine.frame, machine.background, image);
  }
}

// Only the cell where the cursor stands now is redrawn. After a move the old cell would keep its
// underline, so that case needs RenderScreen.
ImageRect RenderCursorCell(const TextScreen& text, bool cursor_lit, ScreenImage* image) {
  const int column = text.column(), row = text.row();
  DrawTextCell(image, column, row, text.At(column, row));
  if (cursor_lit) DrawCursor(image, column, row);
  return {(column - 1) * kCellWidth, (row - 1) * kCellHeight, kCellWidth, kCellHeight};
}

Placement FitWholeScale(int area_width, int area_height, int image_width, int image_height) {
  Placement placement;
  // Integer division rounds each scale down: 640 x 480 in 1920 x 1080 gives min(3, 2) = 2, placed
  // at (320, 60). The image's sides must not be 0.
  placement.scale = std::max(1, std::min(area_width / image_width, area_height / image_height));
  placement.x = (area_width - image_width * placement.scale) / 2;
  placement.y = (area_height - image_height * placement.scale) / 2;
  return placement;
}

RowSpan JoinRows(RowSpan a, RowSpan b) {
  // An empty band is left out, since its first row of 0 would stretch the result to the top.
  if (a.count == 0) return b;
  if (b.count == 0) return a;
  const int first = std::min(a.first, b.first);
  // Rows {10, 5} and {20, 2} join into {10, 12}, the gap between them included.
  return {first, std::max(a.first + a.count, b.first + b.count) - first};
}

RowSpan ChangedRows(const ScreenImage& before, const ScreenImage& after) {
  // Equal indices mean equal colours only under the same palette, and equal sizes keep the memcmp
  // below within both buffers.
  if (before.width != after.width || before.height != after.height ||
      before.palette != after.palette || before.pixels.size() != after.pixels.size()) {
    return {0, after.height};
  }
  auto row_differs = [&](int y) {
    const size_t start = static_cast<size_t>(y) * after.width;
    return std::memcmp(&before.pixels[start], &after.pixels[start], after.width) != 0;
  };
  int first = 0;
  while (first < after.height && !row_differs(first)) ++first;
  if (first == after.height) return {};
  // Row first is known to differ, so the search upwards stops there at the latest and needs no
  // bounds test.
  int last = after.height - 1;
  while (!row_differs(last)) --last;
  return {first, last - first + 1};
}

ImageRect ChangedPart(const ScreenImage& before, const ScreenImage& after) {
  if (before.width != after.width || before.height != after.height ||
      before.palette != after.palette || before.pixels.size() != after.pixels.size()) {
    return {0, 0, after.width, after.height};
  }
  // ChangedRect is given indices and one size for both buffers, hence the checks before it.
  const PixelRect changed =
      ChangedRect(before.pixels.data(), after.pixels.data(), after.width, after.height);
  return {changed.left, changed.top, changed.width, changed.height};
}

void ToXrgb(const ScreenImage& image, uint32_t* out, int pitch_pixels) {
  ToXrgbRows(image, {0, image.height}, out, pitch_pixels);
}

void ToXrgbRows(const ScreenImage& image, RowSpan rows, uint32_t* out, int pitch_pixels) {
  std::array<uint32_t, 16> colors;
  // The sixteen pixels are made once, with the top byte set to opaque, so each pixel below costs
  // one lookup.
  for (size_t i = 0; i < colors.size(); ++i) colors[i] = 0xFF000000u | image.palette[i];
  for (int y = 0; y < rows.count; ++y) {
    const unsigned char* in = &image.pixels[(rows.first + y) * image.width];
    uint32_t* line = out + y * pitch_pixels;
    for (int x = 0; x < image.width; ++x) line[x] = colors[in[x] & 15];
  }
}

namespace {

// Writing byte by byte gives the same order on any processor: 0x112233 becomes 11 22 33 FF. The
// returned pointer is where the next pixel goes.
uint8_t* PutRgba(uint32_t rgb, uint8_t* out) {
  *out++ = static_cast<uint8_t>(rgb >> 16);
  *out++ = static_cast<uint8_t>(rgb >> 8);
  *out++ = static_cast<uint8_t>(rgb);
  *out++ = 255;
  return out;
}

}  // namespace

void ToRgba(const ScreenImage& image, uint8_t* out) {
  for (unsigned char index : image.pixels) out = PutRgba(image.palette[index & 15], out);
}

void ToRgbaPart(const ScreenImage& image, const ImageRect& part, uint8_t* out) {
  for (int y = part.y; y < part.y + part.height; ++y) {
    // out is the start of the whole image: for a part at (8, 16) in a 640-wide image, writing
    // starts at byte (16 * 640 + 8) * 4 = 40992.
    uint8_t* line = out + (static_cast<size_t>(y) * image.width + part.x) * 4;
    for (int x = part.x; x < part.x + part.width; ++x) {
      line = PutRgba(image.palette[image.At(x, y) & 15], line);
    }
  }
}

void ToStandardScreen(const ScreenImage& image, unsigned char* out) {
  const std::array<unsigned char, 16> standard_of = StandardNumbers(image.palette);
  // When each index already has its standard number, rows can be copied without translation.
  bool same_numbers = true;
  for (size_t index = 0; index < standard_of.size(); ++index) {
    same_numbers &= standard_of[index] == index;
  }
  // The image must not exceed 640 x 480, or these offsets turn negative. A text image of 640 x 400
  // gets left 0 and top 40.
  const int left = (kScreenWidth - image.width) / 2;
  const int top = (kScreenHeight - image.height) / 2;
  // The rows below cover only the image, so the border has to be blackened first.
  std::fill(out, out + kScreenWidth * kScreenHeight, 0);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* in = &image.pixels[y * image.width];
    unsigned char* line = out + (top + y) * kScreenWidth + left;
    if (same_numbers) {
      std::copy(in, in + image.width, line);  // most pictures: a copy is enough
    } else {
      for (int x = 0; x < image.width; ++x) line[x] = standard_of[in[x] & 15];
    }
  }
}

}  // namespace aula
