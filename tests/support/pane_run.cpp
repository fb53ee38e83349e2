// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pane_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_run.h"
#include "tests/support/shell_run.h"

namespace aula_test {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

PaneRun::PaneRun(const std::string& prefix, const std::string& program,
                 const PaneOptions& options) {
  std::string pattern = "/tmp/aula-" + prefix + "-XXXXXX";
  folder_ = mkdtemp(pattern.data());
  std::string environment = "AULA_SCREEN=terminal";
  for (const auto& [name, value] : options.env)
    environment += " " + name + "=" + ShellQuoted(value);
  std::string input;
  if (options.input) {
    std::ofstream(folder_ + "/stdin", std::ios::binary) << *options.input;
    input = " <stdin";
  }
  // The program gets the shell's pid by exec, so the pid file names it. After
  // it, the shell reads a line, to see what the program left of the keys typed
  // ahead, and the pane stays for the last looks.
  std::string command;
  for (const std::string& word :
       options.command.empty() ? std::vector<std::string>{ProgramPath(program)} : options.command)
    command += " " + ShellQuoted(word);
  std::string inner =
      "echo $$ >pid; exec env -u AULA_KEYS -u AULA_SNAPSHOTS " + environment + command + input;
  // The program's standard error, and the shell's own note of a signal that
  // ended it ("Terminated", written where the one or the other shell writes it),
  // go to files, so that the pane shows only what the program drew.
  script_ = "cd " + ShellQuoted(folder_) + " && ulimit -c 0; stty -g >modes-before; { sh -c " +
            ShellQuoted(inner) + " 2>stderr; echo $? >status.part; } 2>shell-notes; " +
            "stty -g >modes-after; " +
            "mv status.part status; IFS= read -r line; printf %s \"$line\" >typed-after; " +
            "exec sleep 300";
}

PaneRun::~PaneRun() { std::filesystem::remove_all(folder_); }

std::optional<std::vector<std::string>> PaneRun::WaitForLines(
    const std::function<bool(const std::vector<std::string>&)>& ready, int timeout_ms) {
  return Poll<std::vector<std::string>>([this] { return Lines(); }, ready, timeout_ms);
}

std::optional<pid_t> PaneRun::ProgramPid(int timeout_ms) {
  auto pid = Poll<std::string>(
      [this] { return ReadFile(folder_ + "/pid"); },
      [](const std::string& text) { return !text.empty() && text.back() == '\n'; }, timeout_ms);
  if (!pid) return std::nullopt;
  return static_cast<pid_t>(std::stol(*pid));
}

std::optional<int> PaneRun::WaitForExit(int timeout_ms) {
  auto status =
      Poll<std::string>([this] { return ReadFile(folder_ + "/status"); },
                        [](const std::string& text) { return !text.empty(); }, timeout_ms);
  if (!status) return std::nullopt;
  return std::stoi(*status);
}

std::string PaneRun::ModesBefore() const { return ReadFile(folder_ + "/modes-before"); }
std::string PaneRun::ModesAfter() const { return ReadFile(folder_ + "/modes-after"); }

std::optional<std::string> PaneRun::TypedAfter(int timeout_ms) {
  return Poll<std::string>(
      [this] {
        return std::filesystem::exists(folder_ + "/typed-after")
                   ? ReadFile(folder_ + "/typed-after")
                   : std::string("\x01");
      },
      [](const std::string& text) { return text != "\x01"; }, timeout_ms);
}

}  // namespace aula_test
