#include "platform/display/input_lines.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace aula {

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

void InputLines::Read() {
  char chunk[4096];
  const ssize_t count = read(fd_, chunk, sizeof chunk);
  if (count > 0) {
    Append(std::string_view(chunk, static_cast<size_t>(count)));
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;
  }
}

bool InputLines::Ready(int timeout_ms) const {
  pollfd input = {fd_, POLLIN, 0};
  return poll(&input, 1, timeout_ms) > 0;
}

}  // namespace aula
