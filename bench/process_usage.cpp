// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/process_usage.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace aula_bench {

namespace {

// Measures one child process from fork to exit. InputPipe loads the standard input before the
// fork, the child redirects its descriptors, edits its own environment and execs, and the parent
// collects status and resource figures together through wait4. When the pipe, fork or wait fails,
// the caller gets the default usage, status -1.
double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// The input goes through a pipe written before the child starts: the readings
// are short.
int InputPipe(const std::string& input) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  // Nothing reads yet, so the input has to fit in the pipe's buffer or this write would block.
  if (write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    close(ends[0]);
    ends[0] = -1;
  }
  // Closed before the fork so that the child inherits no write end and meets end of file after the
  // input.
  close(ends[1]);
  return ends[0];
}

}  // namespace

ProcessUsage RunMeasured(const std::string& path, const std::string& input,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  ProcessUsage usage;
  const int input_end = InputPipe(input);
  if (input_end < 0) return usage;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(input_end, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    for (const auto& [name, value] : env) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _Exit skips the exit handlers and stdio buffers copied from
    // the parent.
    std::_Exit(127);
  }
  close(input_end);
  int wait_status = 0;
  rusage resources = {};
  if (child < 0 || wait4(child, &wait_status, 0, &resources) != child) return usage;
  usage.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child ended by signal 9 reports 137.
  usage.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  usage.cpu_s = Seconds(resources.ru_utime) + Seconds(resources.ru_stime);
  usage.peak_kb = resources.ru_maxrss;
  return usage;
}

}  // namespace aula_bench
