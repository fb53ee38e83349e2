// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/save_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"

namespace aula {
namespace {

std::string_view SaveSetting() {
  const char* value = std::getenv("AULA_SAVE_IN");
  return value == nullptr ? "" : value;
}

// XDG_PICTURES_DIR's value in user-dirs.dirs: "$HOME/..." or an absolute path, quoted.
std::string PicturesDirOfUserDirs(const std::string& file, const std::string& home) {
  std::ifstream dirs(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  while (std::getline(dirs, line)) {
    if (line.rfind(kKey, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return "";
}

}  // namespace

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string config_folder =
      config != nullptr && config[0] == '/' ? config : std::string(home) + "/.config";
  std::string pictures = PicturesDirOfUserDirs(config_folder + "/user-dirs.dirs", home);
  return pictures.empty() ? std::string(home) + "/Pictures" : pictures;
}

bool SaveFolder(std::string* prefix, std::string* error) {
  prefix->clear();
  if (SaveSetting() != "pictures") return true;
  const std::string pictures = PicturesFolder();
  if (pictures.empty()) {
    *error = "HOME is not set, so the pictures folder is unknown";
    return false;
  }
  for (const std::string& folder : {pictures, pictures + "/aula"}) {
    if (!MakeFolder(folder.c_str())) {
      *error = "cannot make the folder " + PathInMessage(folder) + ": " + std::strerror(errno);
      return false;
    }
  }
  *prefix = pictures + "/aula/";
  return true;
}

std::string SaveFolderSettingError() {
  const std::string_view value = SaveSetting();
  if (value.empty() || value == "here" || value == "pictures") return "";
  return "AULA_SAVE_IN is \"" + std::string(value) +
         "\": it takes \"here\" (the current folder) or \"pictures\" (aula/ in the pictures folder)";
}

}  // namespace aula
