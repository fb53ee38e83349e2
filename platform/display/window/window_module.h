// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window display lives in a module of its own beside the programs
// (lib/aula/modules/aula-window.so next to their folder), so that SDL2 and what it
// brings are loaded only by a run that opens a window.
#pragma once

#include <memory>

#include "platform/display/display.h"

namespace aula {

// The module's one entry point, looked up by this name.
constexpr char kWindowModuleEntry[] = "aula_make_window_display";
using WindowModuleEntry = Display* (*)();

// The window display itself (inside the module); nullptr when no window system answers.
std::unique_ptr<Display> MakeSdlWindowDisplay();

}  // namespace aula
