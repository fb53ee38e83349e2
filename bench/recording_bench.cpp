// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings (AULA_RECORD): the time of a headless run with and without one, and
// the size of the GIF, for one whole turn of sinusoid's phasor (110 frames of
// 100 ms) and one emptycap cycle (the graph frame, the charge, the discharge).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/process_run.h"
#include "tests/support/gif_file.h"

namespace {

struct RecordedCase {
  const char* program;
  const char* input;
  const char* keys;
};

// One turn: 2 pi / (0.575 rad per unit x 0.1 unit a frame) is 109.3 frames.
constexpr RecordedCase kSinusoidTurn = {"sinusoid", "30\n", "x x x @11000 x"};
constexpr RecordedCase kRcCycle = {"emptycap", "10\n1\n1\n5\n3\n", "x x x b"};

std::string RecordingPath() {
  return "/tmp/aula-bench-recording-" + std::to_string(getpid()) + ".gif";
}

void TimeRuns(benchmark::State& state, const RecordedCase& c, bool recorded) {
  const std::string path = RecordingPath();
  if (recorded) {
    setenv("AULA_RECORD", path.c_str(), 1);
  } else {
    unsetenv("AULA_RECORD");
  }
  aula_bench::TimeHeadlessRuns(state, aula_bench::BuiltProgram(c.program), c.input, c.keys);
  unsetenv("AULA_RECORD");
  if (!recorded) return;
  struct stat file;
  if (stat(path.c_str(), &file) == 0) state.counters["gif_KiB"] = file.st_size / 1024.0;
  const aula_test::GifFile gif = aula_test::ReadGif(path);
  if (!gif.error.empty())
    state.SkipWithError(("the recording does not decode: " + gif.error).c_str());
  state.counters["frames"] = static_cast<double>(gif.frames.size());
  state.counters["delay_s"] = gif.TotalDelay() / 100.0;
  unlink(path.c_str());
}

void BM_SinusoidTurn(benchmark::State& state) { TimeRuns(state, kSinusoidTurn, false); }
void BM_SinusoidTurnRecorded(benchmark::State& state) { TimeRuns(state, kSinusoidTurn, true); }
void BM_RcCycle(benchmark::State& state) { TimeRuns(state, kRcCycle, false); }
void BM_RcCycleRecorded(benchmark::State& state) { TimeRuns(state, kRcCycle, true); }
BENCHMARK(BM_SinusoidTurn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SinusoidTurnRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcCycle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RcCycleRecorded)->Unit(benchmark::kMillisecond);

}  // namespace
