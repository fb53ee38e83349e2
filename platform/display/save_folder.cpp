// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/save_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/display/file_system.h"
#include "platform/display/path_in_message.h"

namespace aula {
namespace {

// Chooses the folder for saved files from the environment. When AULA_SAVE_IN is "pictures",
// SaveFolder gets the desktop's folder from PicturesFolder, makes it and its aula/ subfolder, and
// returns the prefix for file names. Any other value means the current folder there;
// SaveFolderSettingError is what reports an unknown one.
std::string_view SaveSetting() {
  const char* value = std::getenv("AULA_SAVE_IN");
  return value == nullptr ? "" : value;
}

// XDG_PICTURES_DIR's value in user-dirs.dirs: "$HOME/..." or an absolute path, quoted.
// Read with stdio: iostreams would add more than the rest of the page's module.
std::string PicturesDirOfUserDirs(const std::string& file, const std::string& home) {
  std::FILE* dirs = std::fopen(file.c_str(), "r");
  // No settings file is an ordinary case: the empty result makes PicturesFolder fall back to
  // ~/Pictures.
  if (dirs == nullptr) return "";
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  std::string found;
  char buffer[4096];
  while (found.empty() && std::fgets(buffer, sizeof buffer, dirs) != nullptr) {
    std::string_view line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // The key ends with the opening quote, so the length test keeps that quote from being taken
    // for the closing one.
    if (!line.starts_with(kKey) || line.size() <= kKey.size() || line.back() != '"') continue;
    const std::string_view value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    // "$HOME/Immagini" loses its first 5 characters and becomes home + "/Immagini". A value that
    // is neither this nor absolute leaves found empty, and the search goes on.
    if (value.starts_with("$HOME")) found = home + std::string(value.substr(5));
    else if (!value.empty() && value[0] == '/') found = std::string(value);
  }
  std::fclose(dirs);
  return found;
}

}  // namespace

std::string PicturesFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as if it were unset.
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
  // The pictures folder comes first because aula/ can only be made inside a folder that exists.
  // The prefix is set after both, so it stays empty on failure.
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
  // Unset and empty are the same here, since SaveSetting turns a null value into "".
  if (value.empty() || value == "here" || value == "pictures") return "";
  return "AULA_SAVE_IN is \"" + std::string(value) +
         "\": it takes \"here\" (the current folder) or \"pictures\" (aula/ in the pictures folder)";
}

}  // namespace aula
