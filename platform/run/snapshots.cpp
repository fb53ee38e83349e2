// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/snapshots.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"
#include "platform/display/whole_file.h"
#include "platform/machine/png.h"

namespace aula {

namespace {

constexpr size_t kProbeBytes = 4096;

// Writes and removes a probe the size of a small snapshot (an empty file is still
// written on a full disk), under a name of its own making, so that no file of
// the folder's is touched; false with errno set.
bool ProbeFolder(const std::string& dir) {
  std::string probe = dir + "/.aula-probe-XXXXXX";
  const int fd = MakeTemporaryFile(probe.data());
  if (fd < 0) return false;
  const std::string bytes(kProbeBytes, '\0');
  int error_number = WriteAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
  if (close(fd) != 0 && error_number == 0) error_number = errno;
  unlink(probe.c_str());
  errno = error_number;
  return error_number == 0;
}

}  // namespace

bool Snapshots::Open(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "AULA_SNAPSHOTS is empty: name a folder to write the snapshots in";
    return false;
  }
  if (!MakeFolder(dir.c_str())) {
    *error = "AULA_SNAPSHOTS: cannot make the folder " + PathInMessage(dir) + ": " +
             std::strerror(errno);
    return false;
  }
  if (!ProbeFolder(dir)) {
    *error = "AULA_SNAPSHOTS: cannot write in the folder " + PathInMessage(dir) + ": " +
             std::strerror(errno);
    return false;
  }
  dir_ = dir;
  return true;
}

bool Snapshots::Take(const Machine& machine, std::string* error) {
  if (dir_.empty()) return true;
  char name[16];
  std::snprintf(name, sizeof name, "%03d", ++count_);
  std::string path = dir_ + "/" + name;
  if (machine.mode == ScreenMode::kText) {
    return WriteWholeFile(path + ".txt", TextScreenDump(machine.text), error);
  }
  return WriteWholeFile(
      path + ".png", EncodeIndexedPng(machine.frame.data(), kScreenWidth, kScreenHeight, kPalette),
      error);
}

}  // namespace aula
