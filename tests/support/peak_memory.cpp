// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/program_run.h"

namespace aula_test {

// Runs a built program under GNU time in a forked child and reads the peak back from a report file
// in a temporary folder, which is removed before the result is returned. The growth measurement
// makes four such runs, short, long, long, short, and compares the larger short peak with the
// smaller long one.
static const char kTimeCommand[] = "/usr/bin/time";

bool CanMeasurePeakMemory() { return std::filesystem::exists(kTimeCommand); }

MemoryRun MeasurePeakMemory(const std::string& program, const std::string& input,
                            const std::string& keys) {
  char work_pattern[] = "/tmp/aula-memory-XXXXXX";
  std::filesystem::path work = mkdtemp(work_pattern);
  std::ofstream(work / "stdin", std::ios::binary) << input;
  std::string report = (work / "report").string();
  std::string path = ProgramPath(program);
  pid_t child = fork();
  if (child == 0) {
    std::freopen((work / "stdin").c_str(), "rb", stdin);
    std::freopen("/dev/null", "wb", stdout);
    std::freopen("/dev/null", "wb", stderr);
    setenv("AULA_SCREEN", "headless", 1);
    setenv("AULA_KEYS", keys.c_str(), 1);
    unsetenv("AULA_SNAPSHOTS");
    // The report goes to a file of its own because standard error is thrown away. GNU time passes
    // on the program's exit status, so the parent sees it.
    execl(kTimeCommand, kTimeCommand, "-f", "%M", "-o", report.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  MemoryRun run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  // After a non-zero status GNU time writes a line of words before the number, so nothing is read
  // and peak_kb is 0: the figure counts only with status 0.
  std::ifstream(report) >> run.peak_kb;
  std::filesystem::remove_all(work);
  return run;
}

PeakGrowth MeasurePeakGrowth(const std::string& program, const std::string& input,
                             const std::string& short_keys, const std::string& long_keys) {
  MemoryRun short_before = MeasurePeakMemory(program, input, short_keys);
  MemoryRun long_first = MeasurePeakMemory(program, input, long_keys);
  MemoryRun long_second = MeasurePeakMemory(program, input, long_keys);
  MemoryRun short_after = MeasurePeakMemory(program, input, short_keys);
  PeakGrowth growth;
  growth.all_ended_well = short_before.status == 0 && long_first.status == 0 &&
                          long_second.status == 0 && short_after.status == 0;
  // Short peaks of 5000 and 5200 against long ones of 5300 and 5100 give 5200 and 5100, so noise
  // alone does not look like growth.
  growth.short_kb = std::max(short_before.peak_kb, short_after.peak_kb);
  growth.long_kb = std::min(long_first.peak_kb, long_second.peak_kb);
  return growth;
}

}  // namespace aula_test
