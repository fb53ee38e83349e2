#include "platform/run/snapshots.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "platform/machine/png.h"

namespace aula {

static bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

bool Snapshots::Open(const std::string& dir, std::string* error) {
  if (dir.empty()) {
    *error = "AULA_SNAPSHOTS is empty: name a folder to write the snapshots in";
    return false;
  }
  if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
    *error = "AULA_SNAPSHOTS: cannot make the folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  std::string probe = dir + "/.aula-probe";
  if (!WriteWhole(probe, "")) {
    *error = "AULA_SNAPSHOTS: cannot write in the folder " + dir;
    return false;
  }
  std::remove(probe.c_str());
  dir_ = dir;
  return true;
}

void Snapshots::Take(const Machine& machine) {
  if (dir_.empty()) return;
  char name[16];
  std::snprintf(name, sizeof name, "%03d", ++count_);
  std::string path = dir_ + "/" + name;
  if (machine.mode == ScreenMode::kText) {
    WriteWhole(path + ".txt", TextScreenDump(machine.text));
  } else {
    WriteWhole(path + ".png", EncodeIndexedPng(machine.frame.data(), kScreenWidth,
                                               kScreenHeight, kPalette));
  }
}

}  // namespace aula
