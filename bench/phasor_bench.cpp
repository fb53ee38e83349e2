// The phasor animation: one frame's drawing in this process against the pause
// it is shown for (counter drawing/pause), with one and with two phasors, and a
// whole headless run of sinusoid's first 330 frames as a process.
#include <benchmark/benchmark.h>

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

// A frame's drawing time over its pause, as a plain ratio (1 would leave no pause at all).
void ReportAgainstPause(benchmark::State& state, Passo passo, std::chrono::steady_clock::duration drawing) {
  double seconds = std::chrono::duration<double>(drawing).count();
  state.counters["drawing/pause"] =
      benchmark::Counter(seconds / (passo.pausa_ms / 1000.0), benchmark::Counter::kAvgIterations);
}

// sinusoid's frame: the headless clock is virtual, so the pause itself takes no time.
void BM_FrameOnePhasor(benchmark::State& state) {
  Figura figura;
  if (!StartFigure(state, figura, 0.575)) return;
  const Passo passo = {100, 100000.0};
  double angolo = 0.0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pc::phasor::DrawPhasor(figura, 0.5233, angolo);
    pc::phasor::EndFrame(figura, passo);
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
  }
  ReportAgainstPause(state, passo, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_FrameOnePhasor);

void BM_FrameTwoPhasors(benchmark::State& state) {
  Figura figura;
  if (!StartFigure(state, figura, 3.0)) return;
  const Passo passo = {50, 1000000.0};
  double angolos1 = 0.0, angolos2 = 0.0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    pc::phasor::DrawPhasor(figura, 0.5233, angolos1);
    pc::phasor::DrawTracePhasor(figura, 1.57, angolos2);
    pc::phasor::EndFrame(figura, passo);
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
  }
  ReportAgainstPause(state, passo, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_FrameTwoPhasors);

// A whole run: title, phase 30, static figure, 330 frames (33 s of the virtual clock), the end.
void BM_SinusoidHeadlessRunOf330Frames(benchmark::State& state) {
  aula_bench::TimeHeadlessRuns(state, aula_bench::BuiltProgram("sinusoid"), "30\n",
                               "x x x @33000 x");
}
BENCHMARK(BM_SinusoidHeadlessRunOf330Frames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
