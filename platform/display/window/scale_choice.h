// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's scale mode as the student last chose it, kept between runs in
// $XDG_CONFIG_HOME/aula/window-scale (~/.config when that is not set), and on
// Windows in %APPDATA%\aula\window-scale: the folders in scale_choice_posix.cpp
// and scale_choice_windows.cpp.
#pragma once

#include <string>

#include "platform/display/placement.h"

namespace aula {

// The remembered mode; kFill when none was chosen or the file says nothing we know.
ScaleMode LoadScaleChoice();

// Remembers the mode, replacing the file whole; false with *error when it cannot.
bool SaveScaleChoice(ScaleMode mode, std::string* error);

// The folder of aula's settings (SaveScaleChoice makes it, and its parent);
// empty when the environment names none, as kNoSettingsFolder says.
std::string SettingsFolder();
extern const char kNoSettingsFolder[];

}  // namespace aula
