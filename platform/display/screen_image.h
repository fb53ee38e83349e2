// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture the PC's monitor shows for the machine, as palette indices: the text
// screen drawn in 8 x 16 cells (640 x 400), or the graphics screen (640 x 480).
// Pure: shared by the displays that draw pixels themselves (the window, the web page).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/placement.h"
#include "platform/machine/machine.h"

namespace aula {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kTextImageWidth = kTextColumns * kCellWidth;  // 640
constexpr int kTextImageHeight = kTextRows * kCellHeight;   // 400
// Light grey on black, as the PC starts its text screen.
constexpr unsigned char kTextInk = 7;
constexpr unsigned char kTextPaper = 0;
// The cursor is an underline over these rows of its cell, as on a VGA text screen.
constexpr int kCursorTopRow = 13;
constexpr int kCursorBottomRow = 14;
// Half a blink of the cursor: lit, then dark, for this long each.
constexpr int64_t kCursorBlinkMs = 267;

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // palette indices, row after row
  // 0xRRGGBB for each index; in graphics mode index 0 shows the background colour.
  std::array<uint32_t, 16> palette = kPalette;

  unsigned char At(int x, int y) const { return pixels[y * width + x]; }
  uint32_t RgbAt(int x, int y) const { return palette[At(x, y)]; }
};

// Whether the blinking cursor is lit at this time of the run.
bool CursorLit(int64_t now_ms);

// When a display that draws the image must look again without an event: at the
// deadline, at the cursor's next blink, and longest_sleep_ms from now at the latest.
int64_t NextWakeMs(const Machine& machine, std::optional<int64_t> until_ms,
                   int64_t longest_sleep_ms);

// Everything the screen image depends on: while it stays the same, so does the image.
struct ImageState {
  ScreenMode mode = ScreenMode::kText;
  uint64_t version = 0;  // of the text screen or of the framebuffer, as the mode shows
  int background = 0;
  bool cursor_lit = false;
  bool operator==(const ImageState&) const = default;
};
ImageState ImageStateOf(const Machine& machine);

// Draws the screen the machine shows into *image (reusing its memory); the text
// cursor is drawn only when cursor_lit.
void RenderScreen(const Machine& machine, bool cursor_lit, ScreenImage* image);

// Draws the cursor's cell again into *image, an image of the same text screen,
// with the cursor lit or dark; returns the cell's rectangle, the only part changed.
ImageRect RenderCursorCell(const TextScreen& text, bool cursor_lit, ScreenImage* image);

// Where an image stands in an area: scaled by a whole number, centred.
struct Placement {
  int x = 0;  // the image's top-left corner in the area (negative when it is cut)
  int y = 0;
  int scale = 1;
  bool operator==(const Placement&) const = default;
};

// The largest whole-number scale at which the image fits the area, at least 1.
Placement FitWholeScale(int area_width, int area_height, int image_width, int image_height);

// A band of whole rows of an image.
struct RowSpan {
  int first = 0;
  int count = 0;  // none when 0
  bool operator==(const RowSpan&) const = default;
};
// The smallest band holding both.
RowSpan JoinRows(RowSpan a, RowSpan b);
// The rows in which the two images differ: all of them when their size or palette
// differs, none when they are the same.
RowSpan ChangedRows(const ScreenImage& before, const ScreenImage& after);

// The smallest rectangle of after holding every pixel that differs from before: the
// whole image when their size or palette differs, none (zero size) when they are the same.
ImageRect ChangedPart(const ScreenImage& before, const ScreenImage& after);

// The image as 32-bit pixels 0xFFRRGGBB (SDL's ARGB8888 and XRGB8888), width x
// height of them; pitch_pixels is the distance between two rows of out.
void ToXrgb(const ScreenImage& image, uint32_t* out, int pitch_pixels);
// The same for a band of rows only, its first row at out.
void ToXrgbRows(const ScreenImage& image, RowSpan rows, uint32_t* out, int pitch_pixels);
// The image as bytes R, G, B, 255 per pixel, row after row (a canvas's ImageData).
void ToRgba(const ScreenImage& image, uint8_t* out);
// The image as the window shows it at scale 1 in one 640 x 480 screen (centred,
// black around it), each pixel the number of its colour in kPalette: one picture
// for both modes, whatever the background. out holds kScreenWidth x kScreenHeight.
void ToStandardScreen(const ScreenImage& image, unsigned char* out);
// The same for the pixels of part only, into the whole image's RGBA at out.
void ToRgbaPart(const ScreenImage& image, const ImageRect& part, uint8_t* out);

}  // namespace aula
