// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <string>

#include "platform/display/window/scale_choice.h"

namespace aula {

// Picks the settings folder from the environment alone, XDG_CONFIG_HOME before HOME, and leaves
// making it to the caller.
const char kNoSettingsFolder[] = "neither XDG_CONFIG_HOME nor HOME is set";

std::string SettingsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An empty or relative value falls through to HOME; "/cfg" gives "/cfg/aula".
  if (config != nullptr && config[0] == '/') return std::string(config) + "/aula";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/aula";
  return "";
}

}  // namespace aula
