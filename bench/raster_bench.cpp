// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing primitives at the sizes the programs use: the phasor's circle of
// radius 150 and its long strokes, the graph frame's grid lines and key hints.
#include <benchmark/benchmark.h>

#include "platform/machine/raster.h"

namespace aula {
namespace {

constexpr ClipRect kWholeScreen{};

struct Segment {
  int x1, y1, x2, y2;
};

void BM_Line(benchmark::State& state, Segment s) {
  Framebuffer frame;
  for (auto _ : state) {
    DrawLine(frame, kWholeScreen, s.x1, s.y1, s.x2, s.y2, 14);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK_CAPTURE(BM_Line, long_diagonal, Segment{0, 0, 639, 479});
BENCHMARK_CAPTURE(BM_Line, horizontal, Segment{0, 240, 639, 240});
// 16-bit extremes of which only a screen's width is visible.
BENCHMARK_CAPTURE(BM_Line, mostly_off_screen, Segment{-32768, 100, 32767, 300});

void BM_Circle150(benchmark::State& state) {
  Framebuffer frame;
  for (auto _ : state) {
    DrawCircle(frame, kWholeScreen, 160, 240, 150, 10);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_Circle150);

void BM_PutPixel(benchmark::State& state) {
  Framebuffer frame;
  int x = 310;
  for (auto _ : state) {
    DrawPixel(frame, kWholeScreen, x, 240, 14);
    x = x == 639 ? 310 : x + 1;
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_PutPixel);

void BM_OutText26(benchmark::State& state) {
  Framebuffer frame;
  for (auto _ : state) {
    DrawText8x8(frame, kWholeScreen, 64, 24, "Premere un tasto qualsiasi", 7);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_OutText26);

}  // namespace
}  // namespace aula
