#include "platform/machine/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/machine/font.h"

namespace aula {
namespace {

bool Inside(const ClipRect& clip, int64_t x, int64_t y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

void Plot(Framebuffer& frame, const ClipRect& clip, int64_t x, int64_t y, unsigned char color) {
  if (Inside(clip, x, y)) frame.Set(static_cast<int>(x), static_cast<int>(y), color);
}

// A line stepped along its major axis, from (major, minor) = (a0, b0) to (a1, b1)
// with a0 <= a1 and |b1 - b0| <= a1 - a0. Step k lies at minor offset
// round(k * |db| / da), halves rounded away from the start; being a closed form,
// any step can be the first, so only the steps whose major coordinate lies within
// [lo, hi] are walked, and they keep the pixels of the whole line.
struct MajorLine {
  int64_t a0, b0, a1, b1;
};

template <typename PlotAt>
void StepLine(const MajorLine& line, int64_t lo, int64_t hi, PlotAt plot_at) {
  const int64_t da = line.a1 - line.a0;
  const int64_t db = std::abs(line.b1 - line.b0);
  const int64_t minor_step = line.b1 < line.b0 ? -1 : 1;
  const int64_t first = std::max(line.a0, lo);
  const int64_t last = std::min(line.a1, hi);
  if (first > last) return;
  if (da == 0) {
    plot_at(line.a0, line.b0);
    return;
  }
  // The minor offset at step k is (2*db*k + da) / (2*da); `rest` is its remainder.
  const int64_t denominator = 2 * da;
  const int64_t numerator = 2 * db * (first - line.a0) + da;
  int64_t offset = numerator / denominator;
  int64_t rest = numerator % denominator;
  for (int64_t a = first; a <= last; ++a) {
    plot_at(a, line.b0 + minor_step * offset);
    rest += 2 * db;
    if (rest >= denominator) {
      rest -= denominator;
      ++offset;
    }
  }
}

}  // namespace

void DrawPixel(Framebuffer& frame, const ClipRect& clip, int x, int y, unsigned char color) {
  Plot(frame, clip, x, y, color);
}

void DrawLine(Framebuffer& frame, const ClipRect& clip, int x1, int y1, int x2, int y2,
              unsigned char color) {
  const bool x_major = std::abs(int64_t{x2} - x1) >= std::abs(int64_t{y2} - y1);
  if (x_major) {
    // Stepping always runs from the smaller x, so both orders give the same pixels.
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    StepLine({x1, y1, x2, y2}, clip.left, clip.right,
             [&](int64_t x, int64_t y) { Plot(frame, clip, x, y, color); });
  } else {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    StepLine({y1, x1, y2, x2}, clip.top, clip.bottom,
             [&](int64_t y, int64_t x) { Plot(frame, clip, x, y, color); });
  }
}

void DrawCircle(Framebuffer& frame, const ClipRect& clip, int cx, int cy, int radius,
                unsigned char color) {
  if (radius < 0) return;
  auto plot_octants = [&](int64_t dx, int64_t dy) {
    Plot(frame, clip, cx + dx, cy + dy, color);
    Plot(frame, clip, cx - dx, cy + dy, color);
    Plot(frame, clip, cx + dx, cy - dy, color);
    Plot(frame, clip, cx - dx, cy - dy, color);
    Plot(frame, clip, cx + dy, cy + dx, color);
    Plot(frame, clip, cx - dy, cy + dx, color);
    Plot(frame, clip, cx + dy, cy - dx, color);
    Plot(frame, clip, cx - dy, cy - dx, color);
  };
  // Midpoint algorithm over one octant, from (0, r) while x <= y: `decision` is
  // x^2 + (y - 1/2)^2 - r^2 scaled to integers, negative while the midpoint
  // between the two candidate rows lies inside the circle.
  int64_t x = 0;
  int64_t y = radius;
  int64_t decision = 1 - int64_t{radius};
  while (x <= y) {
    plot_octants(x, y);
    ++x;
    if (decision < 0) {
      decision += 2 * x + 1;
    } else {
      --y;
      decision += 2 * (x - y) + 1;
    }
  }
}

void DrawText8x8(Framebuffer& frame, const ClipRect& clip, int x, int y, std::string_view text,
                 unsigned char color) {
  int64_t cell_x = x;
  for (unsigned char code : text) {
    if (cell_x > clip.right) break;
    if (cell_x + 7 >= clip.left) {
      const Glyph8x8& glyph = GlyphOf8x8(code);
      for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
          if (glyph[row] & (0x80 >> column)) Plot(frame, clip, cell_x + column, y + row, color);
        }
      }
    }
    cell_x += 8;
  }
}

void DrawCell8x16(Framebuffer& frame, int x, int y, unsigned char code, unsigned char color,
                  unsigned char background) {
  const Glyph8x16& glyph = GlyphOf8x16(code);
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      const bool ink = glyph[row] & (0x80 >> column);
      frame.Set(x + column, y + row, ink ? color : background);
    }
  }
}

}  // namespace aula
