// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/display/input_lines.h"

namespace aula {

// Feeds a POSIX descriptor to Append, one read at a time, with poll to tell when to read.
void InputLines::Read() {
  char chunk[4096];
  const ssize_t count = read(fd_, chunk, sizeof chunk);
  if (count > 0) {
    Append(std::string_view(chunk, static_cast<size_t>(count)));
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    // EINTR and EAGAIN leave the input open for another try.
    ended_ = true;
  }
}

bool InputLines::Ready(int timeout_ms) const {
  pollfd input = {fd_, POLLIN, 0};
  return poll(&input, 1, timeout_ms) > 0;
}

}  // namespace aula
