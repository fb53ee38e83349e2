// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/input_lines.h"

#include <algorithm>

namespace aula {

// Turns chunks of bytes into lines: AwaitLine waits and reads until TakeLine has one to give, and
// Append cuts long lines before they reach buffer_. A newline is kept even after a cut, so the
// next line starts clean.
bool InputLines::TakeLine(std::string* line) {
  const size_t end = buffer_.find('\n');
  if (end == std::string::npos && !ended_) return false;
  const size_t taken = end == std::string::npos ? buffer_.size() : end + 1;
  line->assign(buffer_, 0, taken);
  buffer_.erase(0, taken);
  return !line->empty();
}

void InputLines::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t newline = bytes.find('\n');
    const bool ends_line = newline != std::string_view::npos;
    const std::string_view characters = bytes.substr(0, ends_line ? newline : bytes.size());
    // The count carries over between calls: with 4090 characters already kept, a chunk with 10
    // more adds 6.
    const size_t kept = std::min(characters.size(), kLongestInputLine - unfinished_);
    buffer_.append(characters.substr(0, kept));
    unfinished_ += kept;
    bytes.remove_prefix(characters.size());
    if (ends_line) {
      buffer_ += '\n';
      unfinished_ = 0;
      bytes.remove_prefix(1);
    }
  }
}

bool InputLines::AwaitLine(std::string* line, int timeout_ms,
                           const std::function<bool()>& between_reads) {
  while (!TakeLine(line)) {
    // Asked only after TakeLine failed, so a last line without a newline is still handed out.
    if (Exhausted()) return false;
    if (Ready(timeout_ms)) {
      Read();
    } else if (!between_reads()) {
      return false;
    }
  }
  return true;
}

}  // namespace aula
