// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/screen_run.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/pane_run.h"
#include "tests/support/shell_run.h"
#include "tests/support/x_session.h"

namespace aula_test {

namespace {

// Runs the program inside screen, with screen itself drawn in the pane of a private tmux server.
// The constructor prepares screen's socket folder and settings, starts tmux on a command line that
// leads to screen, and then notes the window's status. Input and status questions go to screen
// through Screen(), while Lines() reads the tmux pane, so the text it returns has passed through
// screen's own drawing.
constexpr const char* kSession = "aula";

}  // namespace

bool ScreenAvailable() {
  return RunTool({"sh", "-c", "command -v screen && command -v tmux"}, "").status == 0;
}

ScreenRun::ScreenRun(const std::string& program, const PaneOptions& options)
    : PaneRun("screen", program, options) {
  const std::string sockets = folder() + "/sockets";
  std::filesystem::create_directory(sockets);
  chmod(sockets.c_str(), 0700);  // screen refuses a folder others can enter
  std::ofstream(folder() + "/screenrc") << "startup_message off\n";
  tmux_socket_ = folder() + "/tmux";
  // The shell that tmux starts reads this string, so paths and script are quoted. TMUX is removed
  // so that the program sees no sign of the outer tmux.
  std::string command = "env -u TMUX SCREENDIR=" + ShellQuoted(sockets) + " screen -S " + kSession +
                        " -c " + ShellQuoted(folder() + "/screenrc") + " sh -c " +
                        ShellQuoted(script());
  ToolResult result =
      RunTool({"tmux", "-S", tmux_socket_, "-f", "/dev/null", "new-session", "-d", "-x",
               std::to_string(options.columns), "-y", std::to_string(options.rows), command},
              "");
  // The session is detached, so a zero status from tmux does not yet show that the program runs.
  started_ = result.status == 0 && ProgramPid().has_value();
  if (started_) status_before_ = Status();
}

ScreenRun::~ScreenRun() {
  // Screen's server is a process apart from the tmux pane and would outlive it detached, so it is
  // told to quit before tmux goes.
  Screen({"-X", "quit"});
  RunTool({"tmux", "-S", tmux_socket_, "kill-server"}, "");
}

std::string ScreenRun::Screen(const std::vector<std::string>& arguments) {
  // These commands come from outside the session, so -p 0 names the window they act on.
  std::vector<std::string> argv = {
      "env", "SCREENDIR=" + folder() + "/sockets", "screen", "-S", kSession, "-p", "0"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunTool(argv, "").out;
}

// What screen shows in the tmux pane: what the student sees.
std::vector<std::string> ScreenRun::Lines() {
  return SplitLines(RunTool({"tmux", "-S", tmux_socket_, "capture-pane", "-p"}, "").out);
}

void ScreenRun::Type(const std::string& bytes) { Screen({"-X", "stuff", bytes}); }

std::string ScreenRun::Status() { return Screen({"-Q", "windows", "%h|%t"}); }

}  // namespace aula_test
