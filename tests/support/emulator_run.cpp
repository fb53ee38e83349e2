// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/emulator_run.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/program_run.h"
#include "tests/support/shell_run.h"

namespace aula_test {

namespace {

using Clock = std::chrono::steady_clock;

// Runs a program inside a terminal emulator and watches it from outside. The constructor makes a
// folder and forks an emulator whose shell script leaves the terminal's name, its modes, the
// program's pid and its exit status there as files; the waiting methods poll for those files.
// Input goes through xdotool to the focused window, so WaitForWindow, which sets the focus, comes
// before Type and Keys. The destructor kills the emulator's process group, then removes the
// folder.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Polls for a file the run writes whole (by a rename), for at most timeout_ms.
std::optional<std::string> WaitForWhole(const std::string& path, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The file is tried before the clock, so even a timeout of 0 looks once.
    if (auto text = ReadWhole(path)) return text;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

static Emulator KittySized(int width, int height) {
  return {"kitty",
          {"kitty", "--config", "NONE", "-o", "font_size=10", "-o", "remember_window_size=no", "-o",
           "initial_window_width=" + std::to_string(width), "-o",
           "initial_window_height=" + std::to_string(height), "-o", "window_padding_width=0", "-o",
           "enable_audio_bell=no", "-o", "cursor_blink_interval=0"}};
}

Emulator KittyEmulator() { return KittySized(1000, 800); }
Emulator KittyEmulatorTwice() { return KittySized(1280, 1000); }

// "-e" has to stay last: xterm runs whatever follows it, and the constructor appends the shell
// command there.
Emulator XtermSixelEmulator() {
  return {
      "xterm",
      {"xterm", "-ti", "vt340", "-geometry", "110x40", "-xrm", "XTerm*bellIsUrgent: false", "-e"}};
}

Emulator XtermEmulator(bool window_ops) {
  return {"xterm",
          {"xterm", "-geometry", "80x24", "-xrm",
           std::string("XTerm*allowWindowOps: ") + (window_ops ? "true" : "false"), "-xrm",
           "XTerm*bellIsUrgent: false", "-e"}};
}

EmulatorRun::EmulatorRun(const Emulator& emulator, const std::string& program,
                         const XServer& server,
                         const std::vector<std::pair<std::string, std::string>>& env)
    : display_(server.display()), name_(emulator.name) {
  // An array and not a literal, since mkdtemp writes the folder's name over the X's.
  char pattern[] = "/tmp/aula-emulator-XXXXXX";
  folder_ = mkdtemp(pattern);
  std::string environment = "AULA_SCREEN=terminal";
  // The values are quoted for the shell, the names are not, so a name must be a plain variable
  // name.
  for (const auto& [name, value] : env) environment += " " + name + "=" + ShellQuoted(value);
  // The program gets the inner shell's pid by exec; the outer shell records how
  // the run ended and how it left the terminal, then keeps the window open.
  std::string inner =
      "echo $$ >pid.part; mv pid.part pid; exec env -u AULA_KEYS -u AULA_SNAPSHOTS -u TMUX -u "
      "STY " +
      environment + " " + ShellQuoted(ProgramPath(program));
  // The order matters to the readers: modes-after is written before status gets its final name, so
  // once WaitForExit has returned a status, ModesAfter can be read. The inner command is quoted as
  // one word, and then the whole script is passed as a single argument.
  std::string script = "cd " + ShellQuoted(folder_) +
                       " && tty >tty; stty -g >modes-before; sh -c " + ShellQuoted(inner) +
                       "; echo $? >status.part; stty -g >modes-after; " +
                       "mv status.part status; exec sleep 300";
  std::vector<std::string> argv = emulator.argv;
  argv.insert(argv.end(), {"sh", "-c", script});
  pid_ = fork();
  if (pid_ == 0) {
    // If the test dies without reaching the destructor, the kernel kills the emulator.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A group of its own lets the destructor signal the emulator and the children that stay in its
    // group, without hitting the test process.
    setpgid(0, 0);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);  // Mesa's rasteriser: no GPU under Xvfb
    unsetenv("WAYLAND_DISPLAY");
    std::vector<char*> args;
    // These pointers lead into argv's strings, which must stay unchanged until execvp.
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached when execvp fails; _Exit leaves out the exit handlers and stream buffers inherited
    // from the test process.
    std::_Exit(127);
  }
  // Parent and child both set the group, so it exists whichever of them runs first.
  setpgid(pid_, pid_);
}

EmulatorRun::~EmulatorRun() {
  // After a failed fork pid_ is -1, and kill(-pid_) would then aim at process 1.
  if (pid_ > 0) {
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string EmulatorRun::WaitForWindow(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    // xterm names no process on its window: on a server of its own, its class will do.
    ToolResult found =
        RunTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)}, display_);
    if (found.out.empty())
      found = RunTool({"xdotool", "search", "--onlyvisible", "--class", name_}, display_);
    if (found.status == 0 && !found.out.empty()) {
      // xdotool prints one id per line; the first match is used.
      window_ = found.out.substr(0, found.out.find('\n'));
      RunTool({"xdotool", "windowfocus", "--sync", window_}, display_);
      return window_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < deadline);
  return "";
}

std::optional<pid_t> EmulatorRun::ProgramPid(int timeout_ms) {
  auto text = WaitForWhole(folder_ + "/pid", timeout_ms);
  if (!text || text->empty()) return std::nullopt;
  return static_cast<pid_t>(std::stol(*text));
}

void EmulatorRun::Type(const std::string& text) {
  RunTool({"xdotool", "type", "--delay", "30", text}, display_);
}

void EmulatorRun::Keys(const std::vector<std::string>& names) {
  std::vector<std::string> argv = {"xdotool", "key", "--delay", "30"};
  argv.insert(argv.end(), names.begin(), names.end());
  RunTool(argv, display_);
}

std::optional<int> EmulatorRun::WaitForExit(int timeout_ms) {
  auto text = WaitForWhole(folder_ + "/status", timeout_ms);
  if (!text || text->empty()) return std::nullopt;
  return std::stoi(*text);
}

std::string EmulatorRun::TerminalSize() const {
  // The script stores the path of its terminal device, so stty can ask that device from outside
  // while the program runs, and a resize since the start shows.
  std::string tty = ReadWhole(folder_ + "/tty").value_or("");
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  if (tty.empty()) return "";
  std::string size = RunTool({"stty", "-F", tty, "size"}, "").out;
  while (!size.empty() && size.back() == '\n') size.pop_back();
  return size;
}

std::string EmulatorRun::ModesBefore() const {
  return ReadWhole(folder_ + "/modes-before").value_or("");
}
std::string EmulatorRun::ModesAfter() const {
  return ReadWhole(folder_ + "/modes-after").value_or("");
}

}  // namespace aula_test
