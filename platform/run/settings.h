// The run's settings, from its environment.
#pragma once

#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

struct Settings {
  std::string screen = "auto";  // a display's name in the table of displays, or "auto"
  bool graphics = true;         // false: graphics can never start (AULA_SCREEN=nographics)
  std::vector<ScriptedKey> keys;
  std::string snapshot_dir;  // empty: no snapshots
  std::string record_path;   // empty: no recording
  std::string data_path;     // empty: no table of the run's values written
  DataFormat data_format = DataFormat::kItalian;
  std::string error;         // empty when the settings are usable
};

// From the values of AULA_SCREEN, AULA_KEYS, AULA_SNAPSHOTS, AULA_RECORD, AULA_DATA
// and AULA_DATA_FORMAT (nullptr when unset).
Settings ReadSettings(const char* screen, const char* keys, const char* snapshots,
                      const char* record = nullptr, const char* data = nullptr,
                      const char* data_format = nullptr);

}  // namespace aula
