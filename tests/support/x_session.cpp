// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/program_run.h"

#ifdef AULA_TEST_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace aula_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Starts a virtual X server, runs programs and tools on it, and watches their windows, output and
// exit. XServer::Start() yields the display name that WindowRun and RunTool() hand to their
// children in DISPLAY, and the window id from WaitForWindow() is what CaptureWindow() and
// SendCloseMessage() take. Children replace themselves through Exec() and are collected by Reap().
// A process can be reaped once, so WindowRun keeps the status it got. This step is the pause
// between two looks in the polling loops.
constexpr auto kPollStep = std::chrono::milliseconds(20);

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  // Without a PATH, the two usual system folders are searched.
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (access((folder + "/" + tool).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The exit status of a wait, or 128 + the signal that ended the process.
int StatusOf(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Looks before it checks the clock, so even a timeout of 0 makes one attempt. When the time runs
// out, the process is left unreaped and the caller may signal it and call again.
std::optional<int> Reap(pid_t pid, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int wait_status = 0;
    if (waitpid(pid, &wait_status, WNOHANG) == pid) return StatusOf(wait_status);
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollStep);
  }
}

// Whether the process has ended, leaving it to be reaped.
bool Ended(pid_t pid) {
  // The zeroed si_pid stays 0 while the process runs. WNOWAIT leaves the status for a later
  // Reap(), and a process that cannot be waited for counts as ended.
  siginfo_t info = {};
  return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// Runs argv in the forked child; the child dies with the test, should the test die first.
[[noreturn]] void Exec(const std::vector<std::string>& argv) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached when execvp fails. _Exit skips the exit handlers and stream buffers copied from the
  // parent, which would otherwise run or be written twice; 127 is the shell's status for a command
  // not found.
  std::_Exit(127);
}

void RedirectTo(int fd, const std::string& path, int flags) {
  const int file = open(path.c_str(), flags, 0644);
  // When the file does not open, the descriptor stays as it was inherited.
  if (file >= 0) dup2(file, fd), close(file);
}

}  // namespace

std::string MissingWindowTools() {
  std::string missing;
  for (const char* tool : {"Xvfb", "xdotool", "import"}) {
    if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : " ") + tool;
  }
#ifndef AULA_TEST_HAVE_X11
  missing += std::string(missing.empty() ? "" : " ") + "libX11 (for the tests' close message)";
#endif
  return missing;
}

XServer::~XServer() {
  if (pid_ <= 0) return;
  // SIGTERM lets the server remove its lock and socket files; SIGKILL follows if it has not ended
  // in 5 seconds.
  kill(pid_, SIGTERM);
  if (!Reap(pid_, 5000)) {
    kill(pid_, SIGKILL);
    Reap(pid_, 5000);
  }
}

void XServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  Reap(pid_, 5000);
  // The process is reaped and its number may be given to another, so the destructor must find
  // nothing to signal.
  pid_ = -1;
}

bool XServer::Start(std::string* error) {
  // The server inherits the writing end under the same number across exec, which is why that
  // number can be passed as an argument.
  int ready[2];
  if (pipe(ready) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    RedirectTo(STDOUT_FILENO, "/dev/null", O_WRONLY);
    RedirectTo(STDERR_FILENO, "/dev/null", O_WRONLY);
    // -displayfd: the server takes a free display number and writes it there when it is ready.
    // -noreset: without it the server resets whenever its last client leaves, and refuses
    // the clients that come meanwhile.
    Exec({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
          "-nolisten", "tcp", "-ac", "-noreset"});
  }
  // With the parent's copy closed, a server that dies early ends the read below at once instead of
  // holding it until the timeout.
  close(ready[1]);
  std::string number;
  pollfd answer = {ready[0], POLLIN, 0};
  char byte;
  // Reads up to the newline, waiting at most 15 seconds for a byte: 7 and a newline give the
  // display :7.
  while (poll(&answer, 1, 15000) > 0 && read(ready[0], &byte, 1) == 1 && byte != '\n') {
    number += byte;
  }
  close(ready[0]);
  // pid_ stays set here, so the destructor still ends a server that gave no number.
  if (number.empty()) {
    *error = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  return true;
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::string& display,
                   int timeout_ms) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    close(out[1]);
    RedirectTo(STDIN_FILENO, "/dev/null", O_RDONLY);
    setenv("DISPLAY", display.c_str(), 1);
    Exec(argv);
  }
  // The read below sees the end of the output when the last holder of the writing end closes it,
  // so the parent must not keep one.
  close(out[1]);
  ToolResult result;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  pollfd output = {out[0], POLLIN, 0};
  char chunk[65536];
  for (;;) {
    // The time left is worked out anew for each wait, so the timeout bounds the whole reading:
    // after 4 of 10 seconds, poll waits at most 6.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || poll(&output, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t count = read(out[0], chunk, sizeof chunk);
    if (count <= 0) break;
    result.out.append(chunk, count);
  }
  // A tool still writing after the timeout now gets SIGPIPE, which can end it within the wait
  // below.
  close(out[0]);
  const std::optional<int> status = Reap(pid, 2000);
  if (!status) {
    kill(pid, SIGKILL);
    Reap(pid, 2000);
    // A tool that had to be killed yields a default result, and the output read so far is dropped.
    return {};
  }
  result.status = *status;
  return result;
}

WindowRun::WindowRun(const std::string& program, const XServer& server,
                     const WindowRunOptions& options)
    : display_(server.display()) {
  // mkdtemp writes the folder's real name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/aula-window-XXXXXX";
  folder_ = mkdtemp(pattern);
  if (options.input) std::ofstream(folder_ + "/stdin", std::ios::binary) << *options.input;
  // The run's settings live in its folder, never in the home of whoever runs the tests.
  fs::create_directories(folder_ + "/config/aula");
  if (options.scale_choice) {
    std::ofstream(folder_ + "/config/aula/window-scale") << *options.scale_choice << "\n";
  }
  const std::string path = ProgramPath(program);
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);  // the run and anything it starts, to look for what is left behind
    // The file names below are relative, so they land in the run's folder.
    if (chdir(folder_.c_str()) != 0) std::_Exit(127);
    RedirectTo(STDIN_FILENO, options.input ? "stdin" : "/dev/null", O_RDONLY);
    RedirectTo(STDOUT_FILENO, "stdout", O_WRONLY | O_CREAT | O_TRUNC);
    RedirectTo(STDERR_FILENO, "stderr", O_WRONLY | O_CREAT | O_TRUNC);
    setenv("DISPLAY", display_.c_str(), 1);
    // A toolkit could otherwise open the window in the tester's Wayland session instead of on this
    // display.
    unsetenv("WAYLAND_DISPLAY");
    setenv("AULA_SCREEN", "window", 1);
    setenv("AULA_KEYS", options.keys.c_str(), 1);
    setenv("AULA_SNAPSHOTS", (folder_ + "/snapshots").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
    // The window's system libraries (D-Bus, the GL driver) keep memory to the end of
    // the process; leaks of our own code show in the headless runs.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The option is appended, so that it wins over an earlier value of the same option.
    setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(),
           1);
    // These come last, so a test can replace the settings above.
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    Exec(options.command.empty() ? std::vector<std::string>{path} : options.command);
  }
  setpgid(pid_, pid_);  // also here, so that it holds before either side goes on
}

WindowRun::~WindowRun() {
  if (!status_) {
    // The negative number signals the whole group, so helpers the program started end with it.
    kill(-pid_, SIGKILL);
    Reap(pid_, 5000);
  }
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string WindowRun::WaitForWindow(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // Searches at least once, and gives up early when the program has ended, since no window can
  // come then.
  do {
    const ToolResult found =
        RunTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)}, display_);
    // xdotool prints one window per line; the first is taken.
    if (found.status == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
    std::this_thread::sleep_for(kPollStep);
  } while (Clock::now() < deadline && !status_ && !Ended(pid_));
  return "";
}

std::optional<int> WindowRun::WaitForExit(int timeout_ms) {
  // After a timeout status_ stays empty and the call can be repeated; once known, the status is
  // returned without waiting again.
  if (!status_) status_ = Reap(pid_, timeout_ms);
  return status_;
}

// Signal 0 just tests whether the group has a member. An ended but unreaped program still counts,
// so WaitForExit() must have succeeded first.
bool WindowRun::AnyProcessLeft() const { return kill(-pid_, 0) == 0; }

std::string WindowRun::Stderr() const { return ReadFile(folder_ + "/stderr"); }
std::string WindowRun::Stdout() const { return ReadFile(folder_ + "/stdout"); }

bool WaitForFile(const std::string& path, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::error_code error;
  uintmax_t last_size = 0;
  while (Clock::now() < deadline) {
    const uintmax_t size = fs::file_size(path, error);
    // Two looks in a row must find the same size above 0: with 0, 500, 900, 900 the fourth one
    // returns true. A failed look starts the comparison over.
    if (!error && size > 0 && size == last_size) return true;
    last_size = error ? 0 : size;
    std::this_thread::sleep_for(kPollStep);
  }
  return false;
}

bool CaptureWindow(const std::string& display, const std::string& window, Capture* capture) {
  const ToolResult shot =
      RunTool({"import", "-silent", "-window", window, "-depth", "8", "ppm:-"}, display);
  if (shot.status != 0) return false;
  // P6, width, height, the largest value (255), one blank, then the pixels.
  std::istringstream header(shot.out);
  std::string magic;
  int largest = 0;
  header >> magic >> capture->width >> capture->height >> largest;
  if (magic != "P6" || largest != 255 || capture->width <= 0 || capture->height <= 0) return false;
  // The stream stands right behind the largest value, so one more byte skips the blank: after P6,
  // 640 480 and 255 on three lines it stands at 14 and the pixels start at 15. Skipping all blanks
  // would be wrong, as a pixel's byte may look like one.
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  const size_t count = static_cast<size_t>(capture->width) * capture->height;
  // Output cut short is refused before its bytes are read.
  if (shot.out.size() < start + 3 * count) return false;
  capture->rgb.resize(count);
  const auto* bytes = reinterpret_cast<const unsigned char*>(shot.out.data() + start);
  for (size_t i = 0; i < count; ++i) {
    capture->rgb[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
  }
  return true;
}

bool SendCloseMessage(const std::string& display, const std::string& window) {
#ifdef AULA_TEST_HAVE_X11
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  // Base 0 takes the decimal numbers xdotool prints as well as 0x forms.
  const ::Window target = std::stoul(window, nullptr, 0);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // This is the message a window manager sends when the user closes a window; the program can then
  // end by itself, unlike with a kill.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the server delivers the event to the client that created the window.
  XSendEvent(x, target, False, NoEventMask, &event);
  // Waits until the server has handled the request before the connection closes.
  XSync(x, False);
  XCloseDisplay(x);
  return true;
#else
  (void)display, (void)window;
  return false;
#endif
}

}  // namespace aula_test
