// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The cost of the project's correctly rounded sine and cosine against the C
// library's (what the programs called before): one call on the animation's
// angles, the calls of one frame of each program, and the accurate path alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/pc/arith.h"
#include "platform/pc/trig_parts.h"

namespace {

using pc::ext;

// The angles of sinus's first 2000 frames (omegapixel 3, step 0.01) at 30 degrees.
std::vector<double> AnimationAngles() {
  std::vector<double> angles;
  const double phase = ext(30.0) * 3.14 / 180.0;
  double t = 0.0;
  for (int frame = 0; frame < 2000; ++frame) {
    angles.push_back(ext(3.0) * t + phase);
    t = ext(10000.0) / 1000000.0 + t;
  }
  return angles;
}

template <double (*kFunction)(double)>
void BM_OneCall(benchmark::State& state) {
  const std::vector<double> angles = AnimationAngles();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kFunction(angles[next]));
    next = next + 1 == angles.size() ? 0 : next + 1;
  }
}

double StdSin(double x) { return std::sin(x); }
double StdCos(double x) { return std::cos(x); }
BENCHMARK(BM_OneCall<pc::sin>)->Name("OneCall/pc::sin");
BENCHMARK(BM_OneCall<StdSin>)->Name("OneCall/std::sin");
BENCHMARK(BM_OneCall<pc::cos>)->Name("OneCall/pc::cos");
BENCHMARK(BM_OneCall<StdCos>)->Name("OneCall/std::cos");

// A frame computes each phasor's tip: one cosine and one sine a phasor;
// sinus has two phasors, sinusoid one.
template <double (*kSin)(double), double (*kCos)(double)>
void BM_FrameOfSinus(benchmark::State& state) {
  const std::vector<double> angles = AnimationAngles();
  size_t next = 0;
  for (auto _ : state) {
    for (int phasor = 0; phasor < 2; ++phasor) {
      benchmark::DoNotOptimize(kCos(angles[next]) + kSin(angles[next] + 0.5));
    }
    next = next + 1 == angles.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_FrameOfSinus<pc::sin, pc::cos>)->Name("FrameOfSinus/pc");
BENCHMARK(BM_FrameOfSinus<StdSin, StdCos>)->Name("FrameOfSinus/std");

// The accurate path, which takes the angles the fast one cannot decide.
void BM_AccuratePath(benchmark::State& state) {
  const std::vector<double> angles = AnimationAngles();
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pc::trig::AccurateValue(angles[next], pc::trig::Function::kSine));
    next = next + 1 == angles.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_AccuratePath);

// Large angles, reduced by the bits of 2/pi.
void BM_LargeAngle(benchmark::State& state) {
  double angle = 1e15;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pc::sin(angle));
    angle += 1.0;
  }
}
BENCHMARK(BM_LargeAngle);

}  // namespace
