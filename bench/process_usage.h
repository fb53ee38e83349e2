// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a whole process costs: its CPU time, wall time and peak memory, as the
// kernel counts them for a child that has ended.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace aula_bench {

struct ProcessUsage {
  int status = -1;   // exit status, or 128 + signal
  double cpu_s = 0;  // user + system
  double wall_s = 0;
  long peak_kb = 0;  // peak resident memory
};

// Runs the program with the given standard input, its output thrown away, and
// the environment changed as listed (an empty value removes the variable).
ProcessUsage RunMeasured(const std::string& path, const std::string& input,
                         const std::vector<std::pair<std::string, std::string>>& env);

}  // namespace aula_bench
