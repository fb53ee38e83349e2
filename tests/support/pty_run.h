// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A built program run on a pseudo-terminal of our own, which plays the terminal:
// it answers the questions a display asks (or keeps quiet) and collects the output.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace aula_test {

struct PtyOptions {
  int columns = 100;
  int rows = 40;
  int pixel_width = 0;  // of the whole terminal, as the kernel tells; 0: not told
  int pixel_height = 0;
  bool answers = true;  // replies to the device attributes, cell size and cursor questions
  std::string attributes = "\x1b[?62;22c";  // the device attributes reply
  std::string cell_size;                    // the cell size reply; empty: none
  std::string graphics_reply;               // the reply to a kitty graphics query; empty: none
  std::string term = "xterm-256color";      // TERM
  std::string colorterm = "truecolor";      // COLORTERM; empty: unset
};

class PtyRun {
 public:
  PtyRun(const std::string& program, const PtyOptions& options);
  // A function of this process run in a child on the pseudo-terminal, as its
  // controlling terminal and standard output, the run's environment set up; its
  // result is the exit status.
  PtyRun(const std::function<int()>& child, const PtyOptions& options);
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;
  ~PtyRun();
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Bytes as the keyboard sends them.
  void Type(const std::string& bytes);
  // The terminal takes a new size, in cells and in pixels (0: not told), as when
  // its window is resized: the kernel tells the program with SIGWINCH.
  void Resize(int columns, int rows, int pixel_width = 0, int pixel_height = 0);
  // The terminal goes away, as when its window is closed or the line drops.
  void HangUp();
  // Reads the program's output until ready says yes about all of it so far, for
  // at most timeout_ms; false on the timeout.
  bool ReadUntil(const std::function<bool(const std::string&)>& ready, int timeout_ms = 10000);
  const std::string& output() const { return output_; }
  // The exit status (128 + signal when a signal ended it), reading on meanwhile
  // and to the last of what the program wrote.
  std::optional<int> WaitForExit(int timeout_ms = 10000);

 private:
  void Start(const std::function<void()>& child);
  void Answer();

  PtyOptions options_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::string output_;
  size_t answered_ = 0;  // output looked at for questions
  std::optional<int> status_;
};

}  // namespace aula_test
