// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One cycle of the RC programs: its drawing (graph frame, charge, discharge)
// into the framebuffer in this process, and a whole headless run of one cycle
// of the built program as a process.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/in_process.h"
#include "bench/process_run.h"
#include "platform/pc/graphics.h"
#include "platform/run/run.h"
#include "rc/globals.h"

namespace {

// emptycap's drawing, E = 10, R = C = 1, te = 5, colour 4, from the graphics
// start to the return to text mode, as one cycle does it.
void BM_RcCycleDrawing(benchmark::State& state) {
  if (!aula_bench::StartHeadlessRun(state)) return;
  using namespace pc::rc;
  E = 10, R = 1, C = 1, te = 5, color = 4;
  for (auto _ : state) {
    aula_bench::DrawEmptycapCycle();
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
    pc::cleardevice();
    pc::restorecrtmode();
  }
}
BENCHMARK(BM_RcCycleDrawing);

// A whole run of the program: dialogue, one cycle, the final key "b".
void BM_RcHeadlessRunOfOneCycle(benchmark::State& state, const char* program, const char* values) {
  aula_bench::TimeHeadlessRuns(state, aula_bench::BuiltProgram(program), values, "x x x b");
}
BENCHMARK_CAPTURE(BM_RcHeadlessRunOfOneCycle, emptycap, "emptycap", "10\n1\n1\n5\n4\n")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RcHeadlessRunOfOneCycle, chargedcap, "chargedcap", "5\n10\n1\n1\n5\n4\n")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
