// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/window/scale_choice.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"
#include "platform/display/whole_file.h"

namespace aula {

ScaleMode LoadScaleChoice() {
  const std::string folder = SettingsFolder();
  if (folder.empty()) return ScaleMode::kFill;
  // C's stdio rather than a stream: a Windows program linked statically would
  // carry the whole of iostreams for this one line.
  std::FILE* file = std::fopen((folder + "/window-scale").c_str(), "rb");
  if (file == nullptr) return ScaleMode::kFill;
  char line[64] = {};
  const bool read = std::fgets(line, sizeof line, file) != nullptr;
  std::fclose(file);
  std::string word = read ? line : "";
  if (!word.empty() && word.back() == '\n') word.pop_back();
  return ScaleModeNamed(word).value_or(ScaleMode::kFill);
}

bool SaveScaleChoice(ScaleMode mode, std::string* error) {
  const std::string folder = SettingsFolder();
  if (folder.empty()) {
    *error = kNoSettingsFolder;
    return false;
  }
  const size_t parent_end = folder.rfind('/');
  if (!MakeFolder(folder.substr(0, parent_end).c_str()) || !MakeFolder(folder.c_str())) {
    *error = PathInMessage(folder) + ": " + std::strerror(errno);
    return false;
  }
  return WriteWholeFile(folder + "/window-scale", std::string(ScaleModeName(mode)) + "\n", error);
}

}  // namespace aula
