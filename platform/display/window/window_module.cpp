// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry point of the window display's module, the only symbol it exports.
#include "platform/display/window/window_module.h"

extern "C" __attribute__((visibility("default"))) aula::Display* aula_make_window_display() {
  return aula::MakeSdlWindowDisplay().release();
}
