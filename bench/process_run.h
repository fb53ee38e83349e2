// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-process runs for the benchmarks: a built program started headless.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace aula_bench
