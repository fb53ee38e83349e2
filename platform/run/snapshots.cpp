#include "platform/run/snapshots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/display/file_system.h"
#include "platform/display/whole_file.h"
#include "platform/machine/png.h"

namespace aula {

constexpr size_t kProbeBytes = 4096;

bool Snapshots::Open(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "AULA_SNAPSHOTS is empty: name a folder to write the snapshots in";
    return false;
  }
  if (!MakeFolder(dir.c_str())) {
    *error = "AULA_SNAPSHOTS: cannot make the folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  // A probe the size of a small snapshot: an empty file is still written on a full disk.
  std::string probe = dir + "/.aula-probe";
  std::string why;
  if (!WriteWholeFile(probe, std::string(kProbeBytes, '\0'), &why)) {
    *error = "AULA_SNAPSHOTS: cannot write in the folder " + dir + " (" + why + ")";
    return false;
  }
  std::remove(probe.c_str());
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
