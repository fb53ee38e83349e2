// The browser's keyboard as the PC's key codes: one table from the key events'
// key names (KeyboardEvent.key), and typed characters as code page 437 bytes.
#pragma once

#include <string_view>

namespace aula {

enum class WebKeyAction {
  kNone,       // nothing for the program (a modifier alone, a dead key, ...)
  kDeliver,    // give the program code, or 0 and code when two_codes
  kInterrupt,  // Ctrl+C: the student ends the run
};

struct WebKey {
  WebKeyAction action = WebKeyAction::kNone;
  bool two_codes = false;
  unsigned char code = 0;  // the code, or the scan code of a two-code key
  bool operator==(const WebKey&) const = default;
};

// The modifier keys held with a press, as the page passes them.
constexpr int kWebCtrl = 1;
constexpr int kWebAlt = 2;
constexpr int kWebMeta = 4;

// What a key press means, from its key name and the modifiers held.
WebKey KeyOfWebPress(std::string_view key, int modifiers);

}  // namespace aula
