// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Windows has no poll() for a pipe or a console: a thread reads the input as it
// comes, and Ready waits, with its timeout, for what the thread has read.
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/display/input_lines.h"

namespace aula {

namespace {

struct InputReader {
  CRITICAL_SECTION lock;
  CONDITION_VARIABLE arrived;
  std::string bytes;  // read by the thread, not yet handed over
  bool ended = false;
  bool started = false;
  int fd = -1;
  InputReader() {
    InitializeCriticalSection(&lock);
    InitializeConditionVariable(&arrived);
  }
};

// One for the process: standard input is the only input a run reads lines from.
InputReader reader;

DWORD WINAPI ReadUntilTheEnd(void*) {
  char chunk[4096];
  for (;;) {
    const int count = _read(reader.fd, chunk, sizeof chunk);
    EnterCriticalSection(&reader.lock);
    if (count > 0) {
      reader.bytes.append(chunk, static_cast<size_t>(count));
    } else {
      reader.ended = true;
    }
    WakeAllConditionVariable(&reader.arrived);
    LeaveCriticalSection(&reader.lock);
    if (count <= 0) return 0;
  }
}

// The thread starts at the first look, so that a run that never reads its input
// never takes it from anyone; it may be blocked in _read when the run ends.
void StartReading(int fd) {
  if (reader.started) return;
  reader.started = true;
  reader.fd = fd;
  const HANDLE thread = CreateThread(nullptr, 0, ReadUntilTheEnd, nullptr, 0, nullptr);
  if (thread == nullptr) {
    reader.ended = true;
  } else {
    CloseHandle(thread);
  }
}

bool Arrived() { return !reader.bytes.empty() || reader.ended; }

// Waits, the lock held, until something arrived or timeout_ms passed (INFINITE: no limit).
bool WaitForInput(DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  while (!Arrived()) {
    const DWORD waited = GetTickCount() - start;
    if (timeout_ms != INFINITE && waited >= timeout_ms) return false;
    const DWORD left = timeout_ms == INFINITE ? INFINITE : timeout_ms - waited;
    SleepConditionVariableCS(&reader.arrived, &reader.lock, left);
  }
  return true;
}

}  // namespace

void InputLines::Read() {
  std::string bytes;
  EnterCriticalSection(&reader.lock);
  StartReading(fd_);
  WaitForInput(INFINITE);
  bytes.swap(reader.bytes);
  const bool ended = reader.ended;
  LeaveCriticalSection(&reader.lock);
  Append(bytes);
  if (ended) ended_ = true;
}

bool InputLines::Ready(int timeout_ms) const {
  EnterCriticalSection(&reader.lock);
  StartReading(fd_);
  const bool ready = WaitForInput(timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms));
  LeaveCriticalSection(&reader.lock);
  return ready;
}

}  // namespace aula
