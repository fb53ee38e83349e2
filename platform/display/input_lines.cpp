#include "platform/display/input_lines.h"

#include <poll.h>
#include <unistd.h>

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

void InputLines::Read() {
  char chunk[4096];
  const ssize_t count = read(fd_, chunk, sizeof chunk);
  if (count > 0) {
    buffer_.append(chunk, static_cast<size_t>(count));
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    ended_ = true;
  }
}

bool InputLines::Ready(int timeout_ms) const {
  pollfd input = {fd_, POLLIN, 0};
  return poll(&input, 1, timeout_ms) > 0;
}

}  // namespace aula
