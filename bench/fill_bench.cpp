// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two sharp ways to fill a room at a fractional scale, measured side by side
// at the classroom's sizes: plain nearest neighbour at the exact size, and nearest
// neighbour up to the next whole multiple followed by a smooth (area-averaging)
// reduction to the exact size. Besides the time per frame, each reports:
//   exact_centres  the share of picture pixels whose centre shows their own colour;
//   blended        the share of shown pixels that are no palette colour (blur);
//   width_spread   how many shown pixels the widest block has more than the narrowest
//                  (nearest neighbour only: the smooth reduction has blends, not blocks).
// The page and the window use nearest neighbour.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb ColourOf(unsigned char index) {
  const uint32_t rgb = kPalette[index & 15];
  return {static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 255),
          static_cast<int>(rgb & 255)};
}

// A picture as hard as the programs' graphs: one-pixel lines in every colour, crossing.
std::vector<unsigned char> LinePicture() {
  std::vector<unsigned char> picture(kScreenWidth * kScreenHeight, 0);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (x % 5 == 0 || y % 3 == 0) picture[y * kScreenWidth + x] = 1 + (x * 7 + y * 13) % 15;
    }
  }
  return picture;
}

using Shown = std::vector<Rgb>;

// The picture pixel a shown pixel takes at nearest neighbour, along one axis.
int Nearest(int shown, int shown_size, int picture_size) {
  return static_cast<int>((2 * static_cast<int64_t>(shown) + 1) * picture_size / (2 * shown_size));
}

void NearestFill(const std::vector<unsigned char>& picture, int width, int height, Shown* out) {
  out->resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = &picture[Nearest(y, height, kScreenHeight) * kScreenWidth];
    for (int x = 0; x < width; ++x)
      (*out)[y * width + x] = ColourOf(row[Nearest(x, width, kScreenWidth)]);
  }
}

// Whole blocks of k x k, then each shown pixel the average of the area it covers.
void UpThenSmooth(const std::vector<unsigned char>& picture, int width, int height, Shown* out) {
  const int k = std::max((width + kScreenWidth - 1) / kScreenWidth,
                         (height + kScreenHeight - 1) / kScreenHeight);
  const int big_width = kScreenWidth * k, big_height = kScreenHeight * k;
  out->resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const double top = static_cast<double>(y) * big_height / height;
    const double bottom = static_cast<double>(y + 1) * big_height / height;
    for (int x = 0; x < width; ++x) {
      const double left = static_cast<double>(x) * big_width / width;
      const double right = static_cast<double>(x + 1) * big_width / width;
      double r = 0, g = 0, b = 0, area = 0;
      for (int by = static_cast<int>(top); by < bottom; ++by) {
        const double h = std::min<double>(by + 1, bottom) - std::max<double>(by, top);
        for (int bx = static_cast<int>(left); bx < right; ++bx) {
          const double w = std::min<double>(bx + 1, right) - std::max<double>(bx, left);
          const Rgb c = ColourOf(picture[(by / k) * kScreenWidth + bx / k]);
          r += c.r * w * h, g += c.g * w * h, b += c.b * w * h, area += w * h;
        }
      }
      (*out)[y * width + x] = {static_cast<int>(r / area + .5), static_cast<int>(g / area + .5),
                               static_cast<int>(b / area + .5)};
    }
  }
}

// width_spread only where the shown pixels are blocks (nearest neighbour).
void Report(benchmark::State& state, const std::vector<unsigned char>& picture, const Shown& shown,
            int width, int height, bool blocks) {
  int exact = 0;
  for (int sy = 0; sy < kScreenHeight; ++sy) {
    const int y = (2 * sy + 1) * height / (2 * kScreenHeight);
    for (int sx = 0; sx < kScreenWidth; ++sx) {
      const int x = (2 * sx + 1) * width / (2 * kScreenWidth);
      exact += shown[y * width + x] == ColourOf(picture[sy * kScreenWidth + sx]);
    }
  }
  std::set<uint32_t> palette;
  for (uint32_t rgb : kPalette) palette.insert(rgb);
  int blended = 0;
  for (const Rgb& c : shown) blended += !palette.count(c.r << 16 | c.g << 8 | c.b);
  int narrowest = width, widest = 0, run = 1;
  for (int x = 1; x <= width; ++x) {
    if (x < width && Nearest(x, width, kScreenWidth) == Nearest(x - 1, width, kScreenWidth)) {
      ++run;
      continue;
    }
    narrowest = std::min(narrowest, run), widest = std::max(widest, run), run = 1;
  }
  state.counters["exact_centres"] = static_cast<double>(exact) / (kScreenWidth * kScreenHeight);
  state.counters["blended"] = static_cast<double>(blended) / shown.size();
  if (blocks) state.counters["width_spread"] = widest - narrowest;
}

template <void (*Fill)(const std::vector<unsigned char>&, int, int, Shown*)>
void BM_Fill(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::vector<unsigned char> picture = LinePicture();
  Shown shown;
  for (auto _ : state) {
    Fill(picture, width, height, &shown);
    benchmark::DoNotOptimize(shown.data());
  }
  Report(state, picture, shown, width, height, Fill == NearestFill);
}

// The projector (1024 x 768), the laptop's height (1024 x 768 of 1366 x 768), a
// phone's width at 3 (1170 x 878), a full-HD projector's height (1440 x 1080).
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({1024, 768})->Args({1170, 878})->Args({1440, 1080})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Fill<NearestFill>)->Name("BM_FillNearest")->Apply(Sizes);
BENCHMARK(BM_Fill<UpThenSmooth>)->Name("BM_FillUpThenSmooth")->Apply(Sizes);

}  // namespace
}  // namespace aula
