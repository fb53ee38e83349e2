// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The programs' drawing run inside the benchmark process, on a headless run.
#pragma once

#include <benchmark/benchmark.h>

namespace aula_bench {

// Starts a headless run in this process; on failure the benchmark is skipped.
bool StartHeadlessRun(benchmark::State& state);

// emptycap's picture as one cycle draws it with the circuit values already in
// its globals: graphics start and graph frame, charge, discharge.
void DrawEmptycapCycle();

// The same cycle up to the key after the charge.
void DrawEmptycapCharge();

}  // namespace aula_bench
