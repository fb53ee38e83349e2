// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Windows has no poll() for a pipe or a console: a thread reads the input as it
// comes, and Ready waits, with its timeout, for what the thread has read.
#include <io.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/display/input_lines.h"

namespace aula {

namespace {

struct InputReader {
  std::mutex lock;
  std::condition_variable arrived;
  std::string bytes;  // read by the thread, not yet handed over
  bool ended = false;
  bool started = false;
};

// One for the process: standard input is the only input a run reads lines from.
InputReader reader;

void ReadUntilTheEnd(int fd) {
  char chunk[4096];
  for (;;) {
    const int count = _read(fd, chunk, sizeof chunk);
    std::lock_guard<std::mutex> hold(reader.lock);
    if (count > 0) {
      reader.bytes.append(chunk, static_cast<size_t>(count));
    } else {
      reader.ended = true;
    }
    reader.arrived.notify_all();
    if (count <= 0) return;
  }
}

// The thread starts at the first look, so that a run that never reads its input
// never takes it from anyone.
void StartReading(int fd) {
  if (reader.started) return;
  reader.started = true;
  std::thread(ReadUntilTheEnd, fd).detach();  // it may be blocked in _read when the run ends
}

bool Arrived() { return !reader.bytes.empty() || reader.ended; }

}  // namespace

void InputLines::Read() {
  std::string bytes;
  bool ended;
  {
    std::unique_lock<std::mutex> hold(reader.lock);
    StartReading(fd_);
    reader.arrived.wait(hold, Arrived);
    bytes.swap(reader.bytes);
    ended = reader.ended;
  }
  Append(bytes);
  if (ended) ended_ = true;
}

bool InputLines::Ready(int timeout_ms) const {
  std::unique_lock<std::mutex> hold(reader.lock);
  StartReading(fd_);
  if (timeout_ms < 0) {
    reader.arrived.wait(hold, Arrived);
    return true;
  }
  return reader.arrived.wait_for(hold, std::chrono::milliseconds(timeout_ms), Arrived);
}

}  // namespace aula
