#include "platform/display/web/web_keys.h"

#include <array>
#include <vector>

#include "platform/machine/keys.h"
#include "platform/display/terminal/terminal_keys.h"

namespace aula {
namespace {

struct KeyRow {
  std::string_view name;
  bool two_codes;
  unsigned char code;
};

// Keys that give codes without being characters: the editing keys, the function
// and cursor keys (the keypad's sends the same names while Num Lock is off).
constexpr std::array kKeyTable = {
    KeyRow{"Enter", false, kKeyEnter},      KeyRow{"Backspace", false, kKeyBackspace},
    KeyRow{"Tab", false, kKeyTab},          KeyRow{"Escape", false, kKeyEsc},
    KeyRow{"F1", true, kScanF1},            KeyRow{"F2", true, kScanF1 + 1},
    KeyRow{"F3", true, kScanF1 + 2},        KeyRow{"F4", true, kScanF1 + 3},
    KeyRow{"F5", true, kScanF1 + 4},        KeyRow{"F6", true, kScanF1 + 5},
    KeyRow{"F7", true, kScanF1 + 6},        KeyRow{"F8", true, kScanF1 + 7},
    KeyRow{"F9", true, kScanF1 + 8},        KeyRow{"F10", true, kScanF1 + 9},
    KeyRow{"F11", true, kScanF11},          KeyRow{"F12", true, kScanF12},
    KeyRow{"ArrowUp", true, kScanUp},       KeyRow{"ArrowDown", true, kScanDown},
    KeyRow{"ArrowLeft", true, kScanLeft},   KeyRow{"ArrowRight", true, kScanRight},
    KeyRow{"Home", true, kScanHome},        KeyRow{"End", true, kScanEnd},
    KeyRow{"PageUp", true, kScanPgUp},      KeyRow{"PageDown", true, kScanPgDn},
    KeyRow{"Insert", true, kScanIns},       KeyRow{"Delete", true, kScanDel},
};

// A key name that is one character, not a name such as "Shift" or "Dead".
bool IsOneCharacter(std::string_view key) {
  int starts = 0;
  for (unsigned char byte : key) starts += (byte & 0xC0) != 0x80;
  return starts == 1;
}

// The character's code page 437 byte, through the terminal's UTF-8 decoding.
unsigned char Cp437Of(std::string_view character) {
  TerminalKeyDecoder decoder;
  std::vector<TerminalKey> keys;
  decoder.Feed(character, &keys);
  decoder.Expire(&keys);
  return keys.size() == 1 ? keys.front().code : '?';
}

}  // namespace

WebKey KeyOfWebPress(std::string_view key, int modifiers) {
  // AltGr is Ctrl+Alt on some systems: its characters are text, not control codes.
  const bool alt = modifiers & kWebAlt;
  const bool ctrl = (modifiers & kWebCtrl) && !alt;
  if (modifiers & kWebMeta) return {};
  for (const KeyRow& row : kKeyTable) {
    if (row.name == key) return {WebKeyAction::kDeliver, row.two_codes, row.code};
  }
  if (!IsOneCharacter(key)) return {};
  const char letter = key[0] | 0x20;
  if (ctrl && letter == 'c') return {WebKeyAction::kInterrupt};
  // Ctrl with a letter gives the control codes 1-26, as the PC's keyboard did.
  if (ctrl && letter >= 'a' && letter <= 'z') {
    return {WebKeyAction::kDeliver, false, static_cast<unsigned char>(letter - 'a' + 1)};
  }
  if (ctrl) return {};
  return {WebKeyAction::kDeliver, false, Cp437Of(key)};
}

}  // namespace aula
