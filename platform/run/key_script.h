// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run's key script (AULA_KEYS): the keys a run receives before any typed one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

struct KeyScript {
  std::vector<ScriptedKey> keys;
  std::string error;  // empty when the script is well formed
};

// Tokens separated by blanks: one printable ASCII character; a key's name in the
// key table (platform/machine/key_table.h: Enter, Esc, F1, Up, ...); @MS holds the
// keys after it until MS milliseconds.
KeyScript ParseKeyScript(std::string_view text);

}  // namespace aula
