// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard input taken in as it comes and handed out line by line, so that a
// display can go on serving its window or terminal while a line is awaited.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace aula {

// The longest line kept for the number readings, as the PC's line buffer had a
// length: the characters typed past it are read and dropped, up to the line's end,
// so that memory stays flat whatever is piped in.
constexpr size_t kLongestInputLine = 4096;

class InputLines {
 public:
  explicit InputLines(int fd) : fd_(fd) {}
  int fd() const { return fd_; }
  // Moves the next line into *line: with its '\n', or at the end of input what
  // is left without one. False when no whole line has come yet or nothing is left.
  bool TakeLine(std::string* line);
  // Whether the input has something to read (or has ended) within timeout_ms.
  bool Ready(int timeout_ms) const;
  // Reads what the input holds; call it when the input is ready.
  void Read();
  // True when the input has ended and every line has been taken.
  bool Exhausted() const { return ended_ && buffer_.empty(); }
  // Takes the next line as TakeLine does, reading the input as it comes; while nothing
  // is ready, between_reads runs every timeout_ms at the most (a window's events) and
  // may end the wait by returning false. False then, or at the end of input.
  bool AwaitLine(std::string* line, int timeout_ms, const std::function<bool()>& between_reads);
  // Takes in bytes as Read does, each line cut at kLongestInputLine characters.
  void Append(std::string_view bytes);

 private:
  int fd_;
  std::string buffer_;  // read but not yet taken
  bool ended_ = false;
  size_t unfinished_ = 0;  // characters kept of the line not ended yet
};

}  // namespace aula
