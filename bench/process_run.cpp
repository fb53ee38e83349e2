// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/process_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/support/program_run.h"

// Times built programs as child processes. TimeHeadlessRuns puts its settings in this process's
// environment, which RunOnce hands on to each child, and feeds standard input from a temporary
// file. SinusoidWindowFrames instead runs sinusoid once in a window and derives its frame period
// from the trace that FramesOnTheTrace measures in a snapshot.
extern char** environ;

namespace aula_bench {

std::string BuiltProgram(const std::string& program) {
  return std::string(AULA_BIN_DIR) + "/" + program;
}

// One run to its end; true when it ended with status 0.
static bool RunOnce(const std::string& path, const std::string& input_path) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Opened afresh for each child, so every run reads the input from its beginning; standard error
  // stays the benchmark's own.
  posix_spawn_file_actions_addopen(&files, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, path.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  // child is meaningful only when posix_spawn returned 0, so that test precedes waitpid; death by
  // a signal counts as failure too.
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void TimeHeadlessRuns(benchmark::State& state, const std::string& program_path,
                      const std::string& input, const std::string& keys) {
  const std::string input_path = "/tmp/aula-bench-input-" + std::to_string(getpid());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before a child opens it.
  std::ofstream(input_path) << input;
  setenv("AULA_SCREEN", "headless", 1);
  setenv("AULA_KEYS", keys.c_str(), 1);
  unsetenv("AULA_SNAPSHOTS");
  for (auto _ : state) {
    if (!RunOnce(program_path, input_path)) {
      state.SkipWithError(("the run of " + program_path + " failed").c_str());
      break;
    }
  }
  unlink(input_path.c_str());
}

int FramesOnTheTrace(const std::string& picture) {
  int width = 0, height = 0;
  const std::vector<unsigned char> pixels = aula_test::ReadIndexedPng(picture, &width, &height);
  constexpr int kTraceOrigin = 310, kTraceAxisRow = 240, kTraceColour = 14;
  // Scanning from the right edge makes the first hit the trace's last column: a hit at x = 509
  // gives 509 - 310 + 1 = 200 frames.
  for (int x = width - 1; x > kTraceOrigin; --x) {
    for (int y = 0; y < height; ++y) {
      if (y != kTraceAxisRow && pixels[y * width + x] == kTraceColour) return x - kTraceOrigin + 1;
    }
  }
  return 0;
}

std::optional<double> SinusoidWindowFrames(benchmark::State& state,
                                           const aula_test::XServer& server,
                                           aula_test::WindowRunOptions options, int timeout_ms) {
  constexpr double kAnimationMs = 20000, kPauseMs = 100;
  options.input = "0\n";
  options.keys = "x x x @20000 x";
  const auto start = std::chrono::steady_clock::now();
  aula_test::WindowRun run("sinusoid", server, options);
  const std::optional<int> status = run.WaitForExit(timeout_ms);
  const double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The snapshot of the kbhit that found the last key holds the whole trace.
  const int frames = status == 0 ? FramesOnTheTrace(run.SnapshotPath("004.png")) : 0;
  // Zero covers both a bad or absent exit status and a picture without a trace, and keeps the
  // divisions below from dividing by zero.
  if (frames == 0) {
    state.SkipWithError(("the run did not end as it should: " + run.Stderr()).c_str());
    return std::nullopt;
  }
  state.counters["frames"] = frames;
  state.counters["wall_ms"] = wall_ms;
  state.counters["frame_ms"] = kAnimationMs / frames;
  // 200 frames in 20000 ms make 100 ms a frame and a ratio of 1; 160 frames make 125 ms and 1.25.
  state.counters["ratio"] = kAnimationMs / frames / kPauseMs;
  return wall_ms;
}

}  // namespace aula_bench
