// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows programs under wine beside the native ones, in one run of this
// binary: the start of a headless run (to its first key wait), and sinusoid
// animating 20 s in the Win32 window on Xvfb, its frame period against the 100 ms
// pause and the CPU the wine process takes meanwhile. A wine prefix of its own,
// made at the start and removed at the end.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/process_run.h"
#include "tests/support/program_run.h"
#include "tests/support/x_session.h"

namespace {

namespace fs = std::filesystem;

// The prefix and the X server, made once for every benchmark of the binary.
struct WineWorld {
  fs::path prefix;
  aula_test::XServer server;
  bool ready = false;

  WineWorld() {
    char pattern[] = "/tmp/aula-wine-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    prefix = pattern;
    std::string error;
    if (!server.Start(&error)) return;
    const std::string boot = "DISPLAY=" + server.display() + " WINEPREFIX=" + prefix.string() +
                             " WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= " + AULA_WINEBOOT +
                             " -i >/dev/null 2>&1";
    ready = std::system(boot.c_str()) == 0;
  }
  ~WineWorld() {
    const std::string stop = "WINEPREFIX=" + prefix.string() + " " + AULA_WINESERVER + " -k";
    if (std::system(stop.c_str()) != 0) {
      // nothing was left running
    }
    fs::remove_all(prefix);
  }
  std::vector<std::pair<std::string, std::string>> Env() const {
    return {{"WINEPREFIX", prefix.string()},
            {"WINEDEBUG", "-all"},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="},
            {"DISPLAY", server.display()}};
  }
};

WineWorld& World() {
  static WineWorld world;
  return world;
}

std::string WindowsProgram(const std::string& program) {
  return std::string(AULA_WINDOWS_BIN_DIR) + "/" + program + ".exe";
}

// emptycap headless to its first key wait, where the empty script ends it.
void BM_StartHeadless(benchmark::State& state, bool under_wine) {
  if (under_wine && !World().ready) {
    state.SkipWithError("no wine prefix could be made");
    return;
  }
  aula_test::RunOptions options = {.input = "10\n1\n1\n5\n3\n", .snapshots = false};
  if (under_wine) {
    options.launcher = AULA_WINE;
    options.binary = WindowsProgram("emptycap");
    options.env = World().Env();
  }
  for (auto _ : state) {
    const aula_test::ProgramRun run = aula_test::RunProgram("emptycap", options);
    if (run.status != 2) {
      state.SkipWithError(("the run ended with status " + std::to_string(run.status)).c_str());
      return;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartHeadless, native, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartHeadless, wine, true)->Unit(benchmark::kMillisecond)->Iterations(20);

double ChildrenCpuSeconds() {
  rusage usage = {};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// sinusoid animating for 20 s of real time in the Win32 window: each frame is its
// 100 ms pause plus drawing plus bringing the window up to date; ratio = frame
// period / 100 ms. cpu_percent: the wine process's CPU over the whole run (the
// wineserver's own is not counted), of one core.
void BM_Win32WindowSinusoid(benchmark::State& state) {
  if (!World().ready) {
    state.SkipWithError("no wine prefix or X server could be made");
    return;
  }
  aula_test::WindowRunOptions options;
  options.env = World().Env();
  options.command = {AULA_WINE, WindowsProgram("sinusoid")};
  for (auto _ : state) {
    const double cpu_before = ChildrenCpuSeconds();
    const std::optional<double> wall_ms =
        aula_bench::SinusoidWindowFrames(state, World().server, options, 90000);
    if (!wall_ms) return;
    state.counters["cpu_percent"] = 100 * (ChildrenCpuSeconds() - cpu_before) * 1000 / *wall_ms;
  }
}
BENCHMARK(BM_Win32WindowSinusoid)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
