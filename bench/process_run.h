// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-process runs for the benchmarks: a built program started headless.
#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "tests/support/x_session.h"

namespace aula_bench {

// The path of a built program, e.g. "emptycap".
std::string BuiltProgram(const std::string& program);

// Times one headless run of the program per iteration, with the given standard
// input and AULA_KEYS, and no snapshots; a run that fails stops the benchmark.
void TimeHeadlessRuns(benchmark::State& state, const std::string& program_path,
                      const std::string& input, const std::string& keys);

// The frames a sinusoid run drew, from its last snapshot's picture: the trace
// gains one column a frame from column 310.
int FramesOnTheTrace(const std::string& picture);

// sinusoid animating in a window for 20 s of real time (phase 0, the last key at
// 20 s), once: the counters frames, wall_ms, frame_ms and ratio (the frame period
// over its 100 ms pause). The run's wall time, or nothing when it did not end as it
// should (the benchmark is then skipped with its standard error).
std::optional<double> SinusoidWindowFrames(benchmark::State& state,
                                           const aula_test::XServer& server,
                                           aula_test::WindowRunOptions options, int timeout_ms);

}  // namespace aula_bench
