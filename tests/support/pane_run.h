// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A built program run in a pane of a terminal multiplexer (tmux, GNU screen):
// the shell line the pane runs and what it leaves in the run's folder (the
// program's pid, its exit status, the terminal's modes before and after, the
// line typed after it), read the same way for either multiplexer.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace aula_test {

struct PaneOptions {
  int columns = 80;
  int rows = 25;
  std::vector<std::pair<std::string, std::string>> env;  // beyond AULA_SCREEN=terminal
  std::optional<std::string> input;  // standard input from a file; none: the terminal
  // The command run in place of the built program (wine and a Windows program), when not empty.
  std::vector<std::string> command;
};

// A value polled every few milliseconds until ready says yes, for at most timeout_ms.
template <typename T>
std::optional<T> Poll(const std::function<T()>& look, const std::function<bool(const T&)>& ready,
                      int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    T seen = look();
    if (ready(seen)) return seen;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

class PaneRun {
 public:
  PaneRun(const PaneRun&) = delete;
  PaneRun& operator=(const PaneRun&) = delete;
  virtual ~PaneRun();
  bool started() const { return started_; }

  // The pane's rows as text, trailing blanks removed.
  virtual std::vector<std::string> Lines() = 0;
  // Polls the pane's rows until ready says yes, for at most timeout_ms; the rows last seen.
  std::optional<std::vector<std::string>> WaitForLines(
      const std::function<bool(const std::vector<std::string>&)>& ready, int timeout_ms = 10000);

  // The program's process, once it has started.
  std::optional<pid_t> ProgramPid(int timeout_ms = 10000);
  // The program's exit status (128 + signal when a signal ended it); nothing if it
  // still runs after timeout_ms.
  std::optional<int> WaitForExit(int timeout_ms = 10000);
  // The terminal's modes (stty -g) before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;
  // The line the shell read after the program: keys typed ahead that it left.
  std::optional<std::string> TypedAfter(int timeout_ms = 10000);

 protected:
  // Makes the run's folder (prefix names the multiplexer) and the pane's shell line.
  PaneRun(const std::string& prefix, const std::string& program, const PaneOptions& options);
  const std::string& folder() const { return folder_; }
  const std::string& script() const { return script_; }
  bool started_ = false;

 private:
  std::string folder_;
  std::string script_;
};

// Splits text into its lines.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace aula_test
