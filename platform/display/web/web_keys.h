// The browser's keyboard as the PC's key codes: one table from the key events'
// key names (KeyboardEvent.key), and typed characters as code page 437 bytes.
#pragma once

#include <string_view>

#include "platform/machine/keys.h"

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

// The modifier keys held with a press, as the page passes them.
constexpr int kWebCtrl = 1;
constexpr int kWebAlt = 2;
constexpr int kWebMeta = 4;

// What a key press means, from its key name and the modifiers held.
WebKey KeyOfWebPress(std::string_view key, int modifiers);

}  // namespace aula
