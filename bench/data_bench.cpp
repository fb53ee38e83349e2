// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the table of the run's values (AULA_DATA) costs: a cycle of emptycap and
// frames of sinus drawn in this process with and without the table kept, the
// table's text for one cycle (its size as a counter), and whole headless runs of
// the built programs with and without AULA_DATA.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/in_process.h"
#include "bench/process_run.h"
#include "phasor/animation.h"
#include "platform/pc/graphics.h"
#include "platform/run/run.h"
#include "rc/globals.h"

namespace {

aula::DataTable& Table() { return aula::CurrentMachine().data; }

// emptycap's cycle, E = 10, R = C = 1, te = 5; with the table kept (state.range(0)
// = 1) it starts afresh each cycle, as a run's grows by one block a cycle.
void BM_RcCycleDrawingWithTable(benchmark::State& state) {
  if (!aula_bench::StartHeadlessRun(state)) return;
  using namespace pc::rc;
  E = 10, R = 1, C = 1, te = 5, color = 4;
  const bool kept = state.range(0) == 1;
  for (auto _ : state) {
    if (kept) Table().Keep("emptycap", aula::DataFormat::kItalian);
    aula_bench::DrawEmptycapCycle();
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
    pc::cleardevice();
    pc::restorecrtmode();
  }
}
BENCHMARK(BM_RcCycleDrawingWithTable)->ArgName("kept")->Arg(0)->Arg(1);

// The file's text for one cycle of emptycap, in each format; bytes is its size.
void BM_RcCycleTableText(benchmark::State& state) {
  if (!aula_bench::StartHeadlessRun(state)) return;
  using namespace pc::rc;
  E = 10, R = 1, C = 1, te = 5, color = 4;
  const auto format = static_cast<aula::DataFormat>(state.range(0));
  Table().Keep("emptycap", format);
  Table().StartBlock();
  for (const char* name : {"E [V]", "R [\xCE\xA9]", "C [F]", "te [\xCF\x84]", "\xCF\x84 [s]"}) {
    Table().AddValue(name, 1);
  }
  aula_bench::DrawEmptycapCycle();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string csv = Table().Csv();
    bytes = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RcCycleTableText)->ArgName("plain")->Arg(0)->Arg(1);

// A frame of sinus's two phasors; kept, the table starts afresh every 10 000 frames.
void BM_SinusFrameWithTable(benchmark::State& state) {
  if (!aula_bench::StartHeadlessRun(state)) return;
  short driver = 3, mode = 2;
  pc::initgraph(&driver, &mode, "");
  pc::phasor::Figura figura;
  figura.raggio = 150.0, figura.omegapixel = 3.0, figura.tmax = 10000.0;
  figura.xcentro = 160, figura.ycentro = 240;
  pc::phasor::StartAnimation(figura);
  const bool kept = state.range(0) == 1;
  const pc::phasor::Passo passo = {50, 1000000.0};
  double angolo1 = 0, angolo2 = 0;
  int frames = 0;
  for (auto _ : state) {
    if (kept && frames++ % 10000 == 0) Table().Keep("sinus", aula::DataFormat::kItalian);
    pc::phasor::DrawPhasor(figura, 1.57, angolo1, pc::phasor::kPrimoVettore);
    pc::phasor::DrawTracePhasor(figura, 0.0, angolo2);
    pc::phasor::EndFrame(figura, passo);
    benchmark::DoNotOptimize(aula::CurrentMachine().frame.data());
  }
}
BENCHMARK(BM_SinusFrameWithTable)->ArgName("kept")->Arg(0)->Arg(1);

// Whole headless runs, the table written to a file (state.range(0) = 1) or not.
void TimeRunsWithTable(benchmark::State& state, const char* program, const char* input,
                       const char* keys) {
  const std::string table = "/tmp/aula-bench-table-" + std::to_string(getpid()) + ".csv";
  if (state.range(0) == 1) setenv("AULA_DATA", table.c_str(), 1);
  aula_bench::TimeHeadlessRuns(state, aula_bench::BuiltProgram(program), input, keys);
  unsetenv("AULA_DATA");
  unlink(table.c_str());
}

void BM_EmptycapRunWithTable(benchmark::State& state) {
  TimeRunsWithTable(state, "emptycap", "10\n1\n1\n5\n4\n", "x x x b");
}
BENCHMARK(BM_EmptycapRunWithTable)
    ->ArgName("AULA_DATA")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten seconds of sinus by its clock: 200 frames.
void BM_SinusRunWithTable(benchmark::State& state) {
  TimeRunsWithTable(state, "sinus", "90\n0\n", "x x x @10000 b");
}
BENCHMARK(BM_SinusRunWithTable)
    ->ArgName("AULA_DATA")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
