// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace aula {

namespace {

// The alternate screen, no autowrap (the bottom-right cell must not scroll), no cursor.
// It is cleared before it is left: GNU screen without "altscreen on" has none,
// and the picture would stay in its window.
constexpr char kTake[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr char kGiveBack[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?7h\x1b[?1049l";

// Past these no picture of character cells has more to show (half blocks give
// the screen's 640 x 480 pixels in 640 x 240 cells): a larger terminal, real or
// claimed, is drawn in these alone, and the rest of it stays blank.
constexpr int kMostColumns = 640;
constexpr int kMostRows = 240;

// Signals whose default is to end the process: each gives the terminal back first.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,
                                  SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};

// Where the signal handlers reach it; they may run at any moment, so they touch
// only this and call only async-signal-safe functions.
struct TtyState {
  int fd = -1;
  termios found{};
  termios raw{};
  int wake[2] = {-1, -1};            // a byte here ends a Wait: a resize, a resume
  volatile sig_atomic_t wanted = 0;  // the run holds the terminal
  volatile sig_atomic_t taken = 0;   // our modes are in force now
  volatile sig_atomic_t redraw = 0;
  char farewell[64] = {};
  volatile sig_atomic_t farewell_size = 0;
  // The size asked for, and the request that gives back the size found.
  unsigned short asked_columns = 0;
  unsigned short asked_rows = 0;
  char size_found[32] = {};
  volatile sig_atomic_t size_found_size = 0;
};

TtyState tty;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// The line a hang-up ends the run with, whichever way it is noticed: once.
constexpr char kHangUpLine[] = "aula: the terminal went away (hang-up)\n";
volatile sig_atomic_t hang_up_said = 0;

void SayHangUp() {
  if (hang_up_said) return;
  hang_up_said = 1;  // before the write: a SIGHUP meanwhile says nothing more
  WriteAll(STDERR_FILENO, kHangUpLine, sizeof kHangUpLine - 1);
}

void TakeTerminal() {
  tcsetattr(tty.fd, TCSADRAIN, &tty.raw);
  WriteAll(tty.fd, kTake, sizeof kTake - 1);
  tty.taken = 1;
}

// The terminal back at the size it was found at, if the run made it larger and
// it is that size still (the user has not resized it since).
void GiveBackSize() {
  if (tty.size_found_size == 0) return;
  winsize size = {};
  if (ioctl(tty.fd, TIOCGWINSZ, &size) != 0) return;
  if (size.ws_col != tty.asked_columns || size.ws_row != tty.asked_rows) return;
  WriteAll(tty.fd, tty.size_found, static_cast<size_t>(tty.size_found_size));
}

// TCSADRAIN, not TCSAFLUSH: keys typed ahead stay for the shell. A suspension
// keeps the size, which the run takes up again.
void GiveBackTerminal(bool ending = true) {
  if (!tty.taken) return;
  tty.taken = 0;
  WriteAll(tty.fd, tty.farewell, static_cast<size_t>(tty.farewell_size));
  WriteAll(tty.fd, kGiveBack, sizeof kGiveBack - 1);
  if (ending) GiveBackSize();
  tcsetattr(tty.fd, TCSADRAIN, &tty.found);
}

void AskForRedraw() {
  tty.redraw = 1;
  char byte = 0;
  ssize_t ignored = write(tty.wake[1], &byte, 1);
  (void)ignored;  // a full pipe already holds a wake-up
}

void OnEndingSignal(int signal) {
  int saved = errno;
  GiveBackTerminal();
  if (signal == SIGHUP) SayHangUp();
  errno = saved;
  raise(signal);  // the handler was reset: the default ends the process as it would have
}

void SetHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void OnSuspend(int) {
  int saved = errno;
  GiveBackTerminal(false);
  SetHandler(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here until fg
  SetHandler(SIGTSTP, OnSuspend, SA_RESTART);
  errno = saved;
}

// Back from a stop (Ctrl-Z, a background write): the shell has had the terminal meanwhile.
void OnContinue(int) {
  int saved = errno;
  if (tty.wanted) {
    TakeTerminal();
    AskForRedraw();
  }
  errno = saved;
}

void OnResize(int) {
  int saved = errno;
  AskForRedraw();
  errno = saved;
}

void GiveBackAtExit() { GiveBackTerminal(); }

void InstallHandlers() {
  for (int signal : kEndingSignals) {
    struct sigaction current = {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;  // nohup and the like keep theirs
    SetHandler(signal, OnEndingSignal, SA_RESETHAND);
  }
  SetHandler(SIGTSTP, OnSuspend, SA_RESTART);
  SetHandler(SIGCONT, OnContinue, SA_RESTART);
  SetHandler(SIGWINCH, OnResize, SA_RESTART);
  std::atexit(GiveBackAtExit);
}

// Keys one byte at a time as typed: no echo, no line editing, no signals from
// Ctrl-C or Ctrl-Z (the display reads them), no flow control, no CR to LF.
// Output keeps its line ends, so a message written by anyone still reads right.
termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

std::unique_ptr<TerminalTty> TerminalTty::Open() {
  if (tty.fd >= 0 || !isatty(STDOUT_FILENO)) return nullptr;
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (tcgetattr(fd, &tty.found) != 0 || pipe2(tty.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    close(fd);
    return nullptr;
  }
  tty.fd = fd;
  tty.raw = RawModes(tty.found);
  InstallHandlers();
  tty.wanted = 1;
  TakeTerminal();
  return std::unique_ptr<TerminalTty>(new TerminalTty(fd));
}

TerminalTty::~TerminalTty() { Restore(); }

void TerminalTty::Write(std::string_view bytes) { WriteAll(fd_, bytes.data(), bytes.size()); }

void TerminalTty::Wait(int timeout_ms, std::string* typed, int other_fd, size_t max_bytes) {
  pollfd fds[3] = {{fd_, POLLIN, 0}, {tty.wake[0], POLLIN, 0}, {other_fd, POLLIN, 0}};
  int ready = poll(fds, other_fd >= 0 ? 3 : 2, timeout_ms);
  if (ready <= 0) return;  // a timeout, or a signal came in
  if (fds[1].revents != 0) {
    char drain[64];
    while (read(tty.wake[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents & POLLIN) {
    char buffer[4096];
    ssize_t count = read(fd_, buffer, std::min(sizeof buffer, max_bytes));
    if (count > 0) typed->append(buffer, static_cast<size_t>(count));
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) gone_ = true;
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    gone_ = true;
  }
}

size_t TerminalTty::Waiting() const {
  int count = 0;
  if (ioctl(fd_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<size_t>(count);
}

// Colours as the environment announces them; only the Linux console is known by
// its name to lack the finer blocks.
TerminalTraits TerminalTty::Traits() const {
  const char* term = std::getenv("TERM");
  return {.depth = ColorDepthOf(std::getenv("COLORTERM"), term),
          .half_blocks_only = term != nullptr && std::string_view(term) == "linux"};
}

bool TerminalTty::TakeRedraw() {
  if (!tty.redraw) return false;
  tty.redraw = 0;
  return true;
}

TerminalSize TerminalTty::Size() const {
  winsize size = {};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0) return {};
  TerminalSize result = {std::min<int>(size.ws_col, kMostColumns),
                         std::min<int>(size.ws_row, kMostRows), 0, 0};
  if (size.ws_col > 0 && size.ws_row > 0) {
    result.cell_width = size.ws_xpixel / size.ws_col;
    result.cell_height = size.ws_ypixel / size.ws_row;
  }
  return result;
}

void TerminalTty::SetFarewell(std::string_view bytes) {
  tty.farewell_size = 0;  // a signal meanwhile sends none rather than half
  size_t size = std::min(bytes.size(), sizeof tty.farewell - 1);
  std::copy_n(bytes.data(), size, tty.farewell);
  tty.farewell_size = static_cast<sig_atomic_t>(size);
}

void TerminalTty::SayGone() { SayHangUp(); }

void TerminalTty::AskForSize(int columns, int rows) {
  winsize found = {};
  if (ioctl(fd_, TIOCGWINSZ, &found) != 0 || found.ws_col == 0 || found.ws_row == 0) return;
  tty.size_found_size = 0;  // a signal meanwhile sends none rather than half
  std::string back =
      "\x1b[8;" + std::to_string(found.ws_row) + ";" + std::to_string(found.ws_col) + "t";
  std::copy_n(back.data(), std::min(back.size(), sizeof tty.size_found), tty.size_found);
  tty.asked_columns = static_cast<unsigned short>(columns);
  tty.asked_rows = static_cast<unsigned short>(rows);
  tty.size_found_size = static_cast<sig_atomic_t>(std::min(back.size(), sizeof tty.size_found));
  Write("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t");
}

void TerminalTty::Restore() {
  tty.wanted = 0;
  GiveBackTerminal();
}

}  // namespace aula
