// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: a headless run of one RC cycle against a C hello-world, both whole
// processes started the same way in turns. Counter ratio = the run's wall time
// / hello-world's; peak_kb = the run's peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/process_run.h"
#include "bench/process_usage.h"

namespace {

void BM_HeadlessCycleAgainstHello(benchmark::State& state) {
  const std::string program = aula_bench::BuiltProgram("emptycap");
  const std::string hello = AULA_BENCH_HELLO;
  const std::vector<std::pair<std::string, std::string>> env = {
      {"AULA_SCREEN", "headless"}, {"AULA_KEYS", "x x x b"}, {"AULA_SNAPSHOTS", ""}};
  double run_s = 0, hello_s = 0;
  long peak_kb = 0;
  for (auto _ : state) {
    const aula_bench::ProcessUsage run = aula_bench::RunMeasured(program, "10\n1\n1\n5\n4\n", env);
    const aula_bench::ProcessUsage yardstick = aula_bench::RunMeasured(hello, "", {});
    if (run.status != 0 || yardstick.status != 0) {
      state.SkipWithError("a run did not end with status 0");
      return;
    }
    run_s += run.wall_s;
    hello_s += yardstick.wall_s;
    peak_kb = std::max(peak_kb, run.peak_kb);
  }
  state.counters["run_ms"] = 1000 * run_s / state.iterations();
  state.counters["hello_ms"] = 1000 * hello_s / state.iterations();
  state.counters["ratio"] = run_s / hello_s;
  state.counters["peak_kb"] = peak_kb;
}
BENCHMARK(BM_HeadlessCycleAgainstHello)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
