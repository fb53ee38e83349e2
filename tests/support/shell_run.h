// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a command line through the shell and collects what it wrote, for tests
// that drive the system's own tools (cmake, dpkg, lintian, man, ...).
#pragma once

#include <string>

namespace aula_test {

struct ShellRun {
  int status = -1;     // exit status, or 128 + signal
  std::string output;  // standard output and standard error, interleaved
};

// Standard input is /dev/null, so that no tool waits for an answer.
ShellRun RunShell(const std::string& command);

// The text quoted for the shell, whatever it holds.
std::string ShellQuoted(const std::string& text);

}  // namespace aula_test
