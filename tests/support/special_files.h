// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Files that are not regular files, for the tests that a run never replaces one:
// a named pipe, a socket, a device, a symbolic link.
#pragma once

#include <string>
#include <vector>

namespace aula_test {

enum class SpecialKind { kFifo, kSocket, kDevice, kSymbolicLink };

struct SpecialFile {
  const char* what;
  SpecialKind kind;
};

// Every kind; the device only where it can be made (as root).
std::vector<SpecialFile> SpecialFiles();

// Makes one at path: a FIFO, a bound socket, a device like /dev/full, or a
// symbolic link to target (a file the caller made). False when it cannot.
bool MakeSpecialFile(SpecialKind kind, const std::string& path, const std::string& target = "");

// True when path is still that kind of file (a link still pointing at target,
// which is still the same regular file with these contents).
bool IsStill(SpecialKind kind, const std::string& path, const std::string& target = "",
             const std::string& target_contents = "");

}  // namespace aula_test
