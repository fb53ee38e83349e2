// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/pty_run.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "tests/support/program_run.h"

namespace aula_test {

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program or a function in a child on a pseudo-terminal and plays the terminal's part from
// the master side. ReadUntil is the centre: it gathers output into output_, and after each chunk
// Answer replies to the terminal queries found there, so queries are answered only while a caller
// reads. WaitForExit reads through it too, and keeps the status once the child is reaped.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

PtyRun::PtyRun(const std::string& program, const PtyOptions& options) : options_(options) {
  std::string path = ProgramPath(program);
  Start([&path] { execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr)); });
}

PtyRun::PtyRun(const std::function<int()>& child, const PtyOptions& options) : options_(options) {
  Start([&child] {
    int status = child();
    // _Exit does not flush stdio, so without this the child's last buffered output would be lost.
    std::fflush(stdout);
    std::_Exit(status);
  });
}

namespace {

winsize SizeOf(int columns, int rows, int pixel_width, int pixel_height) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(pixel_width);
  size.ws_ypixel = static_cast<unsigned short>(pixel_height);
  return size;
}

}  // namespace

void PtyRun::Start(const std::function<void()>& child) {
  winsize size =
      SizeOf(options_.columns, options_.rows, options_.pixel_width, options_.pixel_height);
  // The size is given at creation, so the child finds it from its first look. forkpty also makes
  // the new terminal the child's standard streams and controlling terminal.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    setenv("AULA_SCREEN", "terminal", 1);
    if (options_.colorterm.empty()) {
      unsetenv("COLORTERM");
    } else {
      setenv("COLORTERM", options_.colorterm.c_str(), 1);
    }
    setenv("TERM", options_.term.c_str(), 1);
    unsetenv("AULA_KEYS");
    unsetenv("TMUX");  // a pane of our own, not the multiplexer the tests may run in
    unsetenv("STY");
    unsetenv("AULA_SNAPSHOTS");
    child();
    std::_Exit(127);
  }
}

PtyRun::~PtyRun() {
  // A known status means the child has been reaped and its pid may belong to another process.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtyRun::Type(const std::string& bytes) {
  ssize_t written = write(master_, bytes.data(), bytes.size());
  (void)written;
}

void PtyRun::Resize(int columns, int rows, int pixel_width, int pixel_height) {
  winsize size = SizeOf(columns, rows, pixel_width, pixel_height);
  // The kernel sends SIGWINCH to the terminal's foreground processes when the size changes.
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyRun::HangUp() {
  if (master_ >= 0) close(master_);
  // Keeps the destructor from closing the descriptor again.
  master_ = -1;
}

void PtyRun::Answer() {
  if (!options_.answers) return;
  for (;;) {
    size_t question = output_.find_first_of('\x1b', answered_);
    if (question == std::string::npos) return;
    std::string_view rest = std::string_view(output_).substr(question);
    if (rest.substr(0, 3) == "\x1b[c") {
      Type(options_.attributes);
    } else if (rest.substr(0, 4) == "\x1b[6n") {
      Type("\x1b[1;1R");
    } else if (rest.substr(0, 5) == "\x1b[16t" && !options_.cell_size.empty()) {
      Type(options_.cell_size);
    } else if (rest.substr(0, 3) == "\x1b_G" && !options_.graphics_reply.empty()) {
      size_t end = rest.find("\x1b\\");
      // answered_ stays put, so the same command is looked at again when more output has come.
      if (end == std::string_view::npos) return;  // the rest of the command is on its way
      if (rest.substr(0, end).find("a=q") != std::string_view::npos) Type(options_.graphics_reply);
    }
    // Moves just past this escape character, so no query is answered twice.
    answered_ = question + 1;
  }
}

bool PtyRun::ReadUntil(const std::function<bool(const std::string&)>& ready, int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Asked before any reading, so output gathered by an earlier call can satisfy it at once.
    if (ready(output_)) return true;
    pollfd one = {master_, POLLIN, 0};
    if (poll(&one, 1, MsLeft(deadline)) <= 0) return ready(output_);
    char chunk[65536];
    ssize_t count = read(master_, chunk, sizeof chunk);
    if (count <= 0) return ready(output_);  // the program has gone
    output_.append(chunk, static_cast<size_t>(count));
    Answer();
  }
}

std::optional<int> PtyRun::WaitForExit(int timeout_ms) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!status_) {
    int wait_status = 0;
    if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
      status_ = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
      // Output may still wait in the terminal after the exit. The condition is never met, so this
      // reads until the end or 100 ms have passed.
      ReadUntil([](const std::string&) { return false; }, 100);  // what it wrote last
      break;
    }
    if (MsLeft(deadline) == 0) break;
    // Reading on while waiting keeps the program from blocking on a full terminal buffer, which
    // would put off its exit.
    ReadUntil([](const std::string&) { return false; }, 20);
  }
  return status_;
}

}  // namespace aula_test
