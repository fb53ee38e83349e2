#include "platform/run/settings.h"

#include <string_view>

#include "platform/run/key_script.h"

namespace aula {

static bool ParseScreen(std::string_view value, ScreenChoice* screen) {
  static constexpr std::pair<std::string_view, ScreenChoice> kChoices[] = {
      {"auto", ScreenChoice::kAuto},         {"headless", ScreenChoice::kHeadless},
      {"nographics", ScreenChoice::kNoGraphics}, {"terminal", ScreenChoice::kTerminal},
      {"window", ScreenChoice::kWindow},
  };
  for (const auto& [name, choice] : kChoices) {
    if (value == name) {
      *screen = choice;
      return true;
    }
  }
  return false;
}

Settings ReadSettings(const char* screen, const char* keys, const char* snapshots,
                      const char* record) {
  Settings settings;
  if (screen != nullptr && *screen != '\0' && !ParseScreen(screen, &settings.screen)) {
    settings.error = "AULA_SCREEN: \"" + std::string(screen) +
                     "\" is not a screen (auto, headless, nographics, terminal or window)";
    return settings;
  }
  if (keys != nullptr) {
    KeyScript script = ParseKeyScript(keys);
    if (!script.error.empty()) {
      settings.error = script.error;
      return settings;
    }
    settings.keys = std::move(script.keys);
  }
  if (snapshots != nullptr) settings.snapshot_dir = snapshots;
  if (record != nullptr) {
    if (*record == '\0') {
      settings.error = "AULA_RECORD is empty: name a file to record the run in (a .gif)";
      return settings;
    }
    settings.record_path = record;
  }
  return settings;
}

}  // namespace aula
