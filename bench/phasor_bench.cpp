// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The phasor animation: one frame's drawing in this process against the pause
// it is shown for (counter drawing/pause), with one and with two phasors, and a
// whole headless run of sinusoid's first 330 frames as a process.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/in_process.h"
#include "bench/process_run.h"
#include "phasor/animation.h"
#include "platform/pc/graphics.h"
#include "platform/run/run.h"

namespace {

using pc::phasor::Figura;
using pc::phasor::Passo;

// A headless run in this process, graphics started, the static figure drawn.
bool StartFigure(benchmark::State& state, Figura& figura, double omegapixel) {
  if (!aula_bench::StartHeadlessRun(state)) return false;
  short driver = 3, mode = 2;
  pc::initgraph(&driver, &mode, "");
  pc::cleardevice();
  pc::setcolor(14);
  figura.raggio = 150.0;
  figura.omegapixel = omegapixel;
  figura.tmax = 10000.0;
  figura.xcentro = 160;
  figura.ycentro = 240;
  pc::phasor::StartAnimation(figura);
  pc::phasor::DrawStaticFigure(figura, {0.5233});
  return true;
}

// This thread's processor time: on a busy machine the wall clock also counts the
// time other processes had the core.
double ThreadCpuSeconds() {
  timespec now = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// Times the frames of a benchmark, by the wall clock and by this thread's processor time.
struct FrameTimer {
  std::chrono::steady_clock::time_point wall_start = std::chrono::steady_clock::now();
  double cpu_start = ThreadCpuSeconds();
};

// A frame's drawing time over its pause, as a plain ratio (1 would leave no pause at
// all): drawing/pause by the wall clock, cpu_drawing/pause by the processor time.
void ReportAgainstPause(benchmark::State& state, Passo passo, const FrameTimer& timer) {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - timer.wall_start).count();
  const double cpu = ThreadCpuSeconds() - timer.cpu_start;
  const double pause = passo.pausa_ms / 1000.0;
  state.counters["drawing/pause"] =
      benchmark::Counter(wall / pause, benchmark::Counter::kAvgIterations);
  state.counters["cpu_drawing/pause"] =
      benchmark::Counter(cpu / pause, benchmark::Counter::kAvgIterations);
}

// sinusoid's frame: the headless clock is virtual, so the pause itself takes no time.
void BM_FrameOnePhasor(benchmark::State& state) {
  Figura figura;
  if (!StartFigure(state, figura, 0.575)) return;
  const Passo passo = {100, 100000.0};
  double angolo = 0.0;
  const FrameTimer timer;
  for (auto _ : state) {
    pc::phasor::DrawPhasor(figura, 0.5233, angolo);
    pc::phasor::EndFrame(figura, passo);
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
  }
  ReportAgainstPause(state, passo, timer);
}
BENCHMARK(BM_FrameOnePhasor);

void BM_FrameTwoPhasors(benchmark::State& state) {
  Figura figura;
  if (!StartFigure(state, figura, 3.0)) return;
  const Passo passo = {50, 1000000.0};
  double angolos1 = 0.0, angolos2 = 0.0;
  const FrameTimer timer;
  for (auto _ : state) {
    pc::phasor::DrawPhasor(figura, 0.5233, angolos1);
    pc::phasor::DrawTracePhasor(figura, 1.57, angolos2);
    pc::phasor::EndFrame(figura, passo);
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
  }
  ReportAgainstPause(state, passo, timer);
}
BENCHMARK(BM_FrameTwoPhasors);

// A whole run: title, phase 30, static figure, 330 frames (33 s of the virtual clock), the end.
void BM_SinusoidHeadlessRunOf330Frames(benchmark::State& state) {
  aula_bench::TimeHeadlessRuns(state, aula_bench::BuiltProgram("sinusoid"), "30\n",
                               "x x x @33000 x");
}
BENCHMARK(BM_SinusoidHeadlessRunOf330Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
