// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "platform/display/window/scale_choice.h"

namespace aula {

const char kNoSettingsFolder[] = "APPDATA is not set";

// The user's roaming application data, as Windows programs keep their settings;
// Windows takes '/' in a name as it takes a backslash.
std::string SettingsFolder() {
  const char* appdata = std::getenv("APPDATA");
  if (appdata != nullptr && appdata[0] != '\0') return std::string(appdata) + "/aula";
  return "";
}

}  // namespace aula
