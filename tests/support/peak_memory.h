// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The peak resident memory of a whole headless run of a built program.
#pragma once

#include <string>

namespace aula_test {

// AddressSanitizer keeps freed memory aside for a while (its quarantine), so
// under it a run's peak grows with the work done, whatever the program keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

struct MemoryRun {
  int status = -1;   // exit status, or 128 + signal
  long peak_kb = 0;  // peak resident memory, in KiB
};

// True when GNU time, which measures the runs, is installed (Debian package time).
bool CanMeasurePeakMemory();

// Runs the program headless without snapshots, with the given standard input
// and AULA_KEYS, its output thrown away. GNU time measures the peak in a process
// of its own: a child forked from the test would count the test's own memory.
MemoryRun MeasurePeakMemory(const std::string& program, const std::string& input,
                            const std::string& keys);

// The peaks of a short and a long run of the same program. A peak also counts the
// shared libraries' pages, as many as the page cache lets the kernel map at that
// moment, which moves it by up to a few hundred KiB: the short run is measured
// before and after the long ones and its larger peak kept; the long run twice,
// and its smaller peak kept. What a program keeps run after run still shows.
struct PeakGrowth {
  bool all_ended_well = false;  // every run ended with status 0
  long short_kb = 0;
  long long_kb = 0;
};
PeakGrowth MeasurePeakGrowth(const std::string& program, const std::string& input,
                             const std::string& short_keys, const std::string& long_keys);

}  // namespace aula_test
