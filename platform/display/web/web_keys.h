// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's keyboard as the PC's key codes: the key table by the key events'
// key names (KeyboardEvent.key), and typed characters as code page 437 bytes.
#pragma once

#include <string_view>

#include "platform/machine/key_table.h"

namespace aula {

enum class WebKeyAction {
  kNone,       // nothing for the program (a modifier alone, a dead key, ...)
  kDeliver,    // give the program the key
  kInterrupt,  // Ctrl+C: the student ends the run
};

struct WebKey {
  WebKeyAction action = WebKeyAction::kNone;
  PcKey key = {};  // when kDeliver
  bool operator==(const WebKey&) const = default;
};

// What a key press means, from its key name and the modifiers held (the key
// table's kModifier bits).
WebKey KeyOfWebPress(std::string_view key, int modifiers);

}  // namespace aula
