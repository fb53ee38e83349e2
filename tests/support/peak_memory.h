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

}  // namespace aula_test
