// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_kitty.h"

#include <algorithm>
#include <array>

#include "platform/display/terminal/terminal_sixel.h"
#include "platform/machine/png.h"

namespace aula {

namespace {

// The image's number, the same in every run: a run has one image at a time.
constexpr char kImageId[] = "i=4135";
// Base64 in pieces no longer than the protocol allows one command.
constexpr size_t kChunk = 4096;
// The changed parts are looked for in squares of this many pixels of the screen:
// measured against 8, 16 and 64, the fewest bytes for a sinusoid frame at
// scales 1 and 2 together.
constexpr int kTile = 32;

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[group >> 18];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return out;
}

// One command with a payload, cut into pieces: the keys go with the first.
std::string Command(const std::string& keys, const std::string& payload) {
  std::string data = Base64(payload), out;
  for (size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    bool more = at + kChunk < data.size();
    out += "\x1b_G";
    if (at == 0) out += keys + ",";
    out += more ? "m=1;" : "m=0;";
    out += data.substr(at, kChunk);
    out += "\x1b\\";
  }
  return out;
}

// A part of the screen as a PNG, each pixel a square of scale x scale.
std::string ScaledPng(const Framebuffer& frame, int background, PixelRect rect, int scale) {
  const std::array<uint32_t, 16> palette = PaletteShown(background);
  const int width = rect.width * scale;
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * rect.height * scale);
  for (int y = 0; y < rect.height; ++y) {
    const unsigned char* source = frame.data() + (rect.top + y) * kScreenWidth + rect.left;
    unsigned char* row = pixels.data() + static_cast<size_t>(y) * scale * width;
    for (int x = 0; x < rect.width; ++x) std::fill_n(row + x * scale, scale, source[x] & 15);
    for (int copy = 1; copy < scale; ++copy) std::copy_n(row, width, row + copy * width);
  }
  return EncodeIndexedPng(pixels.data(), width, rect.height * scale, palette);
}

}  // namespace

KittyPlacement PlaceKittyImage(int columns, int rows, int cell_width, int cell_height) {
  if (cell_width <= 0 || cell_height <= 0) return {};
  const int width = columns * cell_width, height = rows * cell_height;
  const int scale = std::min(width / kScreenWidth, height / kScreenHeight);
  if (scale < 1) return {};
  const int left = (width - kScreenWidth * scale) / 2, top = (height - kScreenHeight * scale) / 2;
  return {scale, left / cell_width, top / cell_height, left % cell_width, top % cell_height};
}

std::string KittyDeleteImage() { return std::string("\x1b_Ga=d,d=I,") + kImageId + ",q=2\x1b\\"; }

std::string KittyPainter::Paint(const Framebuffer& frame, int background) {
  std::string out;
  if (shown_.empty()) {
    out = "\x1b[0m\x1b[?25l\x1b[2J" + WholeImage(frame, background);
  } else if (background != shown_background_ || update_ == KittyUpdate::kWholeImage) {
    if (std::equal(shown_.begin(), shown_.end(), frame.data()) && background == shown_background_) {
      return "";
    }
    out = WholeImage(frame, background);
  } else {
    out = ChangedParts(frame, background);
  }
  shown_.assign(frame.data(), frame.data() + kScreenWidth * kScreenHeight);
  shown_background_ = background;
  return out;
}

std::string KittyPainter::Leave() {
  if (shown_.empty()) return "";
  shown_.clear();
  return KittyDeleteImage();
}

// Transmitted and placed at once, in place of any image of ours; the cursor stays.
std::string KittyPainter::WholeImage(const Framebuffer& frame, int background) const {
  const KittyPlacement& at = placement_;
  std::string keys = std::string("a=T,f=100,") + kImageId + ",p=1,q=2,C=1";
  if (at.x_offset > 0) keys += ",X=" + std::to_string(at.x_offset);
  if (at.y_offset > 0) keys += ",Y=" + std::to_string(at.y_offset);
  std::string move =
      "\x1b[" + std::to_string(at.row + 1) + ";" + std::to_string(at.column + 1) + "H";
  return move +
         Command(keys, ScaledPng(frame, background, {0, 0, kScreenWidth, kScreenHeight}, at.scale));
}

// Each part drawn into the image's first frame, which is the one shown.
std::string KittyPainter::ChangedParts(const Framebuffer& frame, int background) const {
  std::string out;
  for (PixelRect rect : ChangedCells(shown_.data(), frame.data(), kTile, kTile)) {
    const int scale = placement_.scale;
    std::string keys = std::string("a=f,r=1,f=100,") + kImageId +
                       ",q=2,x=" + std::to_string(rect.left * scale) +
                       ",y=" + std::to_string(rect.top * scale);
    out += Command(keys, ScaledPng(frame, background, rect, scale));
  }
  return out;
}

}  // namespace aula
