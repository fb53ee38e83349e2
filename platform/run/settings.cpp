// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/settings.h"

#include <algorithm>
#include <string_view>

#include "platform/display/displays.h"
#include "platform/run/key_script.h"

namespace aula {

namespace {

// AULA_SCREEN's value besides "auto" and the displays' names.
constexpr std::string_view kNoGraphics = "nographics";  // headless, with graphics that never start
// ReadScreen stores this name without the FindDisplay lookup that the other names go through.
constexpr std::string_view kHeadless = "headless";

// Every value AULA_SCREEN takes, in alphabetical order: "a, b or c".
std::string ScreenValues() {
  // The two fixed values go in ahead of the table's names, so the sort below is what gives the
  // message its alphabetical order.
  std::vector<std::string_view> names = {kAutomaticDisplay, kNoGraphics};
  for (const DisplayRow& row : DisplayTable()) names.push_back(row.name);
  std::sort(names.begin(), names.end());
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

// Leaves the settings untouched when it returns false. "nographics" is split into two settings,
// the headless display and graphics turned off; any other accepted value is stored as given and
// graphics keeps its default.
bool ReadScreen(std::string_view value, Settings* settings) {
  if (value == kNoGraphics) {
    settings->screen = kHeadless;
    settings->graphics = false;
    return true;
  }
  if (value != kAutomaticDisplay && FindDisplay(DisplayTable(), value) == nullptr) return false;
  settings->screen = value;
  return true;
}

// AULA_DATA_FORMAT: "it" (the default) for the spreadsheets of an Italian school,
// "csv" for a plain comma-separated file.
bool ReadDataFormat(std::string_view value, Settings* settings) {
  // An empty value counts as the default here, so a variable set to nothing is no error.
  if (value.empty() || value == "it") {
    settings->data_format = DataFormat::kItalian;
  } else if (value == "csv") {
    settings->data_format = DataFormat::kPlain;
  } else {
    return false;
  }
  return true;
}

// A whole number of megabytes from 1 to the largest limit; false otherwise.
bool ReadRecordLimit(std::string_view value, Settings* settings) {
  // Seven digits are enough for the largest limit, 1000000, and keep the sum below from
  // overflowing. Leading zeros count towards the seven.
  if (value.empty() || value.size() > 7) return false;
  int64_t megabytes = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    megabytes = megabytes * 10 + (c - '0');
  }
  if (megabytes < 1 || megabytes > kLargestRecordLimitMb) return false;
  // Megabytes of 1048576 bytes: "250" builds up as 2, 25, 250 and becomes 262144000.
  settings->record_limit_bytes = megabytes << 20;
  return true;
}

}  // namespace

// Checks the values one by one and stops at the first bad one, so the error names a single
// variable and the settings after it keep their defaults. The caller must look at error before
// using the rest.
Settings ReadSettings(const char* screen, const char* keys, const char* snapshots,
                      const char* record, const char* data, const char* data_format,
                      const char* record_limit_mb) {
  Settings settings;
  // An empty AULA_SCREEN is treated as unset, which leaves "auto" in place.
  if (screen != nullptr && *screen != '\0' && !ReadScreen(screen, &settings)) {
    settings.error =
        "AULA_SCREEN: \"" + std::string(screen) + "\" is not a screen (" + ScreenValues() + ")";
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
  // An empty value passes without an error and looks the same as no snapshots; RunProgram tells
  // the two apart by looking at the variable itself.
  if (snapshots != nullptr) settings.snapshot_dir = snapshots;
  if (record != nullptr) {
    // Refused because an empty path in the settings means no recording, and the run would go on
    // without the file asked for.
    if (*record == '\0') {
      settings.error = "AULA_RECORD is empty: name a file to record the run in (a .gif)";
      return settings;
    }
    settings.record_path = record;
  }
  if (data != nullptr) {
    if (*data == '\0') {
      settings.error = "AULA_DATA is empty: name a file to write the run's values in (a .csv)";
      return settings;
    }
    settings.data_path = data;
  }
  if (data_format != nullptr && !ReadDataFormat(data_format, &settings)) {
    settings.error =
        "AULA_DATA_FORMAT: \"" + std::string(data_format) + "\" is not a format (csv or it)";
    return settings;
  }
  // Unlike the data format, an empty limit is refused. No return is needed after the error, as
  // this is the last check.
  if (record_limit_mb != nullptr && !ReadRecordLimit(record_limit_mb, &settings)) {
    settings.error = "AULA_RECORD_LIMIT_MB: \"" + std::string(record_limit_mb) +
                     "\" is not a whole number of megabytes from 1 to " +
                     std::to_string(kLargestRecordLimitMb);
  }
  return settings;
}

}  // namespace aula
