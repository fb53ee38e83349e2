// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The line raster against the least a line can cost, timed in turns in one
// benchmark so that both sides see the same machine: a horizontal line across
// the screen against memset of its row, the screen's diagonal against a tight
// Bresenham loop without clipping, and a line whose ends lie far beyond the
// screen against the same tight loop over what is left of it on the screen.
// Counter ratio = raster time / tight time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "platform/machine/raster.h"

namespace {

using aula::kScreenWidth;

// x-major, left to right, downwards: the loop any hand-written line would have.
void TightBresenham(unsigned char* pixels, int x1, int y1, int x2, int y2, unsigned char color) {
  const int dx = x2 - x1, dy = y2 - y1;
  unsigned char* pixel = pixels + y1 * kScreenWidth + x1;
  int error = 2 * dy - dx;
  for (int step = 0; step <= dx; ++step) {
    *pixel++ = color;
    if (error > 0) {
      pixel += kScreenWidth;
      error -= 2 * dx;
    }
    error += 2 * dy;
  }
}

struct LineCase {
  int x1, y1, x2, y2;  // the line given to the raster
  // The tight side: memset of row tight_row, or the Bresenham from (0, 0) to
  // (639, 479).
  bool tight_is_memset;
  int tight_row;
};

constexpr int kBatch = 256;

template <typename Draw> std::chrono::steady_clock::duration TimeBatch(Draw draw) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBatch; ++i) {
    draw();
    benchmark::ClobberMemory();
  }
  return std::chrono::steady_clock::now() - start;
}

void BM_LineAgainstTight(benchmark::State& state, LineCase line) {
  aula::Framebuffer frame;
  const aula::ClipRect whole_screen{};
  std::chrono::steady_clock::duration raster{}, tight{};
  for (auto _ : state) {
    raster += TimeBatch(
        [&] { aula::DrawLine(frame, whole_screen, line.x1, line.y1, line.x2, line.y2, 14); });
    tight += TimeBatch([&] {
      if (line.tight_is_memset) {
        std::memset(frame.data() + line.tight_row * kScreenWidth, 13, kScreenWidth);
      } else {
        TightBresenham(frame.data(), 0, 0, 639, 479, 13);
      }
    });
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["raster_ns"] = std::chrono::duration<double, std::nano>(raster).count() /
                                (static_cast<double>(state.iterations()) * kBatch);
  state.counters["tight_ns"] = std::chrono::duration<double, std::nano>(tight).count() /
                               (static_cast<double>(state.iterations()) * kBatch);
  state.counters["ratio"] =
      std::chrono::duration<double>(raster).count() / std::chrono::duration<double>(tight).count();
}
BENCHMARK_CAPTURE(BM_LineAgainstTight, horizontal_640_vs_memset,
                  LineCase{0, 240, 639, 240, true, 240});
BENCHMARK_CAPTURE(BM_LineAgainstTight, diagonal_vs_bresenham, LineCase{0, 0, 639, 479, false, 0});
// The screen's diagonal carried on a whole screen beyond each corner.
BENCHMARK_CAPTURE(BM_LineAgainstTight, clipped_vs_bresenham,
                  LineCase{-639, -479, 1278, 958, false, 0});

}  // namespace
