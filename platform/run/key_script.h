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

// Tokens separated by blanks: one printable ASCII character; Enter, Esc, Space,
// Tab, Backspace; F1-F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del
// (two codes each); @MS holds the keys after it until MS milliseconds.
KeyScript ParseKeyScript(std::string_view text);

}  // namespace aula
