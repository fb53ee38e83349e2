// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run's settings, from its environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

// A recording stops, whole, at this size unless AULA_RECORD_LIMIT_MB sets another:
// about eight hours of the busiest program's animation (12.6 MB an hour).
constexpr int64_t kDefaultRecordLimitMb = 100;
constexpr int64_t kLargestRecordLimitMb = 1000000;

struct Settings {
  std::string screen = "auto";  // a display's name in the table of displays, or "auto"
  bool graphics = true;         // false: graphics can never start (AULA_SCREEN=nographics)
  std::vector<ScriptedKey> keys;
  std::string snapshot_dir;  // empty: no snapshots
  std::string record_path;   // empty: no recording
  std::string data_path;     // empty: no table of the run's values written
  DataFormat data_format = DataFormat::kItalian;
  int64_t record_limit_bytes = kDefaultRecordLimitMb << 20;
  std::string error;  // empty when the settings are usable
};

// From the values of AULA_SCREEN, AULA_KEYS, AULA_SNAPSHOTS, AULA_RECORD, AULA_DATA,
// AULA_DATA_FORMAT and AULA_RECORD_LIMIT_MB (nullptr when unset).
Settings ReadSettings(const char* screen, const char* keys, const char* snapshots,
                      const char* record = nullptr, const char* data = nullptr,
                      const char* data_format = nullptr, const char* record_limit_mb = nullptr);

}  // namespace aula
