#include "platform/display/window/scale_choice.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/display/path_in_message.h"
#include "platform/display/whole_file.h"

namespace aula {
namespace {

// The folder of aula's settings, or empty when the environment names no home.
std::string SettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/aula";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/aula";
  return "";
}

bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

ScaleMode LoadScaleChoice() {
  const std::string folder = SettingsFolder();
  if (folder.empty()) return ScaleMode::kFill;
  std::ifstream file(folder + "/window-scale");
  std::string word;
  std::getline(file, word);
  return ScaleModeNamed(word).value_or(ScaleMode::kFill);
}

bool SaveScaleChoice(ScaleMode mode, std::string* error) {
  const std::string folder = SettingsFolder();
  if (folder.empty()) {
    *error = "neither XDG_CONFIG_HOME nor HOME is set";
    return false;
  }
  const size_t parent_end = folder.rfind('/');
  if (!MakeFolder(folder.substr(0, parent_end)) || !MakeFolder(folder)) {
    *error = PathInMessage(folder) + ": " + std::strerror(errno);
    return false;
  }
  return WriteWholeFile(folder + "/window-scale", std::string(ScaleModeName(mode)) + "\n", error);
}

}  // namespace aula
