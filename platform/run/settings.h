// The run's settings, from its environment.
#pragma once

#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

enum class ScreenChoice { kAuto, kHeadless, kNoGraphics, kTerminal, kWindow };

struct Settings {
  ScreenChoice screen = ScreenChoice::kAuto;
  std::vector<ScriptedKey> keys;
  std::string snapshot_dir;  // empty: no snapshots
  std::string record_path;   // empty: no recording
  std::string error;         // empty when the settings are usable
};

// From the values of AULA_SCREEN, AULA_KEYS, AULA_SNAPSHOTS and AULA_RECORD
// (nullptr when unset).
Settings ReadSettings(const char* screen, const char* keys, const char* snapshots,
                      const char* record = nullptr);

}  // namespace aula
