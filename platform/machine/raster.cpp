// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/machine/font.h"

namespace aula {
namespace {

// Wide enough for any product of two differences of ints.
__extension__ typedef __int128 Wide;

// n / d and n % d for d > 0, in 64 bits whenever n fits them, as it does for
// any line the programs draw.
std::pair<int64_t, int64_t> DivideWide(Wide n, int64_t d) {
  if (n >= INT64_MIN && n <= INT64_MAX) {
    const int64_t narrow = static_cast<int64_t>(n);
    return {narrow / d, narrow % d};
  }
  return {static_cast<int64_t>(n / d), static_cast<int64_t>(n % d)};
}

bool Inside(const ClipRect& clip, int64_t x, int64_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

// Whether the box [left, right] x [top, bottom] lies wholly within the clip.
bool BoxInside(const ClipRect& clip, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  return left >= clip.left && right <= clip.right && top >= clip.top && bottom <= clip.bottom;
}

// Writes pixels straight into the framebuffer: the clip, which lies within the
// screen, is checked by the shape's code, and the framebuffer's change is
// counted once, when the shape has written at least one pixel.
class PixelWriter {
 public:
  explicit PixelWriter(Framebuffer& frame) : frame_(frame), pixels_(frame.data()) {}
  ~PixelWriter() {
    if (wrote_) frame_.Touch();
  }
  unsigned char* At(int64_t x, int64_t y) {
    wrote_ = true;
    return pixels_ + y * kScreenWidth + x;
  }
  void Put(int64_t x, int64_t y, unsigned char color) { *At(x, y) = color; }
  void PutClipped(const ClipRect& clip, int64_t x, int64_t y, unsigned char color) {
    if (Inside(clip, x, y)) Put(x, y, color);
  }

 private:
  Framebuffer& frame_;
  unsigned char* pixels_;
  bool wrote_ = false;
};

// A line stepped along its major axis, from (major, minor) = (a0, b0) to (a1,
// b1) with a0 <= a1 and |b1 - b0| <= a1 - a0. Step k lies at minor offset
// round(k * |db| / da), halves rounded away from the start: the closed form
// (2*db*k + da) / (2*da). Being a closed form, it can be solved for the steps
// whose pixels fall inside the clip, which are then walked without a check, and
// they keep the pixels of the whole line.
struct MajorLine {
  int64_t a0, b0, a1, b1;
};

struct Bounds {
  int64_t low, high;  // inclusive
};

struct StepRange {
  int64_t first, last;  // inclusive step numbers; empty when first > last
};

// The steps whose major coordinate lies in `major` and whose minor coordinate
// lies in `minor`.
StepRange VisibleSteps(const MajorLine& line, Bounds major, Bounds minor) {
  const int64_t da = line.a1 - line.a0;
  const int64_t db = std::abs(line.b1 - line.b0);
  StepRange range{std::max<int64_t>(0, major.low - line.a0),
                  std::min<int64_t>(da, major.high - line.a0)};
  // The minor offsets allowed, from the start's minor coordinate.
  int64_t lowest = line.b1 < line.b0 ? line.b0 - minor.high : minor.low - line.b0;
  int64_t highest = line.b1 < line.b0 ? line.b0 - minor.low : minor.high - line.b0;
  lowest = std::max<int64_t>(lowest, 0);
  highest = std::min(highest, db);
  if (lowest > highest) return {1, 0};
  // The offset only grows with k, so each bound is the one step where it is
  // crossed.
  if (lowest > 0) {
    const Wide numerator = Wide{da} * (2 * lowest - 1);
    range.first = std::max(range.first, DivideWide(numerator + 2 * db - 1, 2 * db).first);
  }
  if (highest < db) {
    const Wide numerator = Wide{da} * (2 * highest + 1) - 1;
    range.last = std::min(range.last, DivideWide(numerator, 2 * db).first);
  }
  return range;
}

// Walks the steps of the range: major_stride and minor_stride are the distances
// in the framebuffer of one step along each axis (minor_stride already signed).
void WalkLine(PixelWriter& writer, const MajorLine& line, StepRange range, bool x_major,
              unsigned char color) {
  const int64_t da = line.a1 - line.a0;
  const int64_t db = std::abs(line.b1 - line.b0);
  const int64_t minor_sign = line.b1 < line.b0 ? -1 : 1;
  const int64_t count = range.last - range.first + 1;
  const Wide numerator = 2 * Wide{db} * range.first + da;
  const int64_t denominator = 2 * std::max<int64_t>(da, 1);
  auto [offset, rest] = DivideWide(numerator, denominator);
  const int64_t major = line.a0 + range.first, minor = line.b0 + minor_sign * offset;
  unsigned char* pixel = x_major ? writer.At(major, minor) : writer.At(minor, major);
  if (db == 0 && x_major) {
    std::memset(pixel, color, static_cast<size_t>(count));
    return;
  }
  const int64_t major_stride = x_major ? 1 : kScreenWidth;
  const int64_t minor_stride = minor_sign * (x_major ? kScreenWidth : 1);
  for (int64_t step = 0; step < count; ++step) {
    *pixel = color;
    pixel += major_stride;
    rest += 2 * db;
    if (rest >= denominator) {
      rest -= denominator;
      pixel += minor_stride;
    }
  }
}

}  // namespace

void DrawPixel(Framebuffer& frame, const ClipRect& clip, int x, int y, unsigned char color) {
  PixelWriter(frame).PutClipped(clip, x, y, color);
}

void DrawLine(Framebuffer& frame, const ClipRect& clip, int x1, int y1, int x2, int y2,
              unsigned char color) {
  const bool x_major = std::abs(int64_t{x2} - x1) >= std::abs(int64_t{y2} - y1);
  // Stepping always runs from the smaller major coordinate, so both orders give
  // the same pixels.
  if (x_major ? x1 > x2 : y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
  const MajorLine line = x_major ? MajorLine{x1, y1, x2, y2} : MajorLine{y1, x1, y2, x2};
  const Bounds across{clip.left, clip.right}, down{clip.top, clip.bottom};
  const StepRange range =
      x_major ? VisibleSteps(line, across, down) : VisibleSteps(line, down, across);
  if (range.first > range.last) return;
  PixelWriter writer(frame);
  WalkLine(writer, line, range, x_major, color);
}

void DrawCircle(Framebuffer& frame, const ClipRect& clip, int cx, int cy, int radius,
                unsigned char color) {
  if (radius < 0) return;
  const int64_t left = int64_t{cx} - radius, right = int64_t{cx} + radius;
  const int64_t top = int64_t{cy} - radius, bottom = int64_t{cy} + radius;
  if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom) return;
  PixelWriter writer(frame);
  auto plot_octants = [&](int64_t dx, int64_t dy, auto put) {
    put(cx + dx, cy + dy);
    put(cx - dx, cy + dy);
    put(cx + dx, cy - dy);
    put(cx - dx, cy - dy);
    put(cx + dy, cy + dx);
    put(cx - dy, cy + dx);
    put(cx + dy, cy - dx);
    put(cx - dy, cy - dx);
  };
  // Midpoint algorithm over one octant, from (0, r) while x <= y: `decision` is
  // x^2 + (y - 1/2)^2 - r^2 scaled to integers, negative while the midpoint
  // between the two candidate rows lies inside the circle.
  auto walk = [&](auto put) {
    int64_t x = 0;
    int64_t y = radius;
    int64_t decision = 1 - int64_t{radius};
    while (x <= y) {
      plot_octants(x, y, put);
      ++x;
      if (decision < 0) {
        decision += 2 * x + 1;
      } else {
        --y;
        decision += 2 * (x - y) + 1;
      }
    }
  };
  if (BoxInside(clip, left, top, right, bottom)) {
    walk([&](int64_t x, int64_t y) { writer.Put(x, y, color); });
  } else {
    walk([&](int64_t x, int64_t y) { writer.PutClipped(clip, x, y, color); });
  }
}

void DrawText8x8(Framebuffer& frame, const ClipRect& clip, int x, int y, std::string_view text,
                 unsigned char color) {
  if (int64_t{y} + 7 < clip.top || y > clip.bottom) return;
  PixelWriter writer(frame);
  auto draw_clipped = [&](const Glyph8x8& glyph, int64_t cell_x) {
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (glyph[row] & (0x80 >> column)) {
          writer.PutClipped(clip, cell_x + column, int64_t{y} + row, color);
        }
      }
    }
  };
  auto draw_inside = [&](const Glyph8x8& glyph, int64_t cell_x) {
    for (int row = 0; row < 8; ++row) {
      unsigned char* pixel = writer.At(cell_x, int64_t{y} + row);
      for (int column = 0; column < 8; ++column) {
        if (glyph[row] & (0x80 >> column)) pixel[column] = color;
      }
    }
  };
  int64_t cell_x = x;
  for (unsigned char code : text) {
    if (cell_x > clip.right) break;
    if (cell_x + 7 >= clip.left) {
      const Glyph8x8& glyph = GlyphOf8x8(code);
      if (BoxInside(clip, cell_x, y, cell_x + 7, int64_t{y} + 7)) {
        draw_inside(glyph, cell_x);
      } else {
        draw_clipped(glyph, cell_x);
      }
    }
    cell_x += 8;
  }
}

void DrawCell8x16(Framebuffer& frame, int x, int y, unsigned char code, unsigned char color,
                  unsigned char background) {
  const ClipRect whole_screen{};
  PixelWriter writer(frame);
  const Glyph8x16& glyph = GlyphOf8x16(code);
  const bool inside = BoxInside(whole_screen, x, y, int64_t{x} + 7, int64_t{y} + 15);
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      const unsigned char ink = (glyph[row] & (0x80 >> column)) ? color : background;
      if (inside) {
        writer.Put(x + column, y + row, ink);
      } else {
        writer.PutClipped(whole_screen, int64_t{x} + column, int64_t{y} + row, ink);
      }
    }
  }
}

}  // namespace aula
