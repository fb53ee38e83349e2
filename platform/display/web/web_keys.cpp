#include "platform/display/web/web_keys.h"

#include <array>
#include <string>

#include "platform/machine/cp437.h"

namespace aula {
namespace {

struct KeyRow {
  std::string_view name;
  PcKey key;
};

constexpr PcKey Code(unsigned char code) { return PcKey::Code(code); }
constexpr PcKey Scan(unsigned char scan) { return PcKey::Scan(scan); }
constexpr PcKey F(int n) { return PcKey::Scan(ScanOfFunctionKey(n)); }

// Keys that give codes without being characters: the editing keys, the function
// and cursor keys (the keypad's sends the same names while Num Lock is off).
constexpr std::array kKeyTable = {
    KeyRow{"Enter", Code(kKeyEnter)},
    KeyRow{"Backspace", Code(kKeyBackspace)},
    KeyRow{"Tab", Code(kKeyTab)},
    KeyRow{"Escape", Code(kKeyEsc)},
    KeyRow{"F1", F(1)},
    KeyRow{"F2", F(2)},
    KeyRow{"F3", F(3)},
    KeyRow{"F4", F(4)},
    KeyRow{"F5", F(5)},
    KeyRow{"F6", F(6)},
    KeyRow{"F7", F(7)},
    KeyRow{"F8", F(8)},
    KeyRow{"F9", F(9)},
    KeyRow{"F10", F(10)},
    KeyRow{"F11", F(11)},
    KeyRow{"F12", F(12)},
    KeyRow{"ArrowUp", Scan(kScanUp)},
    KeyRow{"ArrowDown", Scan(kScanDown)},
    KeyRow{"ArrowLeft", Scan(kScanLeft)},
    KeyRow{"ArrowRight", Scan(kScanRight)},
    KeyRow{"Home", Scan(kScanHome)},
    KeyRow{"End", Scan(kScanEnd)},
    KeyRow{"PageUp", Scan(kScanPgUp)},
    KeyRow{"PageDown", Scan(kScanPgDn)},
    KeyRow{"Insert", Scan(kScanIns)},
    KeyRow{"Delete", Scan(kScanDel)},
};

// A key name that is one character, not a name such as "Shift" or "Dead".
bool IsOneCharacter(std::string_view key) {
  int starts = 0;
  for (unsigned char byte : key) starts += (byte & 0xC0) != 0x80;
  return starts == 1;
}

// The character's code page 437 byte.
unsigned char Cp437Of(std::string_view character) {
  std::string cp437 = Utf8ToCp437(character);
  return cp437.size() == 1 ? static_cast<unsigned char>(cp437[0]) : '?';
}

}  // namespace

WebKey KeyOfWebPress(std::string_view key, int modifiers) {
  // AltGr is Ctrl+Alt on some systems: its characters are text, not control codes.
  const bool alt = modifiers & kWebAlt;
  const bool ctrl = (modifiers & kWebCtrl) && !alt;
  if (modifiers & kWebMeta) return {};
  for (const KeyRow& row : kKeyTable) {
    if (row.name == key) return {WebKeyAction::kDeliver, row.key};
  }
  if (!IsOneCharacter(key)) return {};
  const char letter = key[0] | 0x20;
  if (ctrl && letter == 'c') return {WebKeyAction::kInterrupt};
  // Ctrl with a letter gives the control codes 1-26, as the PC's keyboard did.
  if (ctrl && letter >= 'a' && letter <= 'z') {
    return {WebKeyAction::kDeliver, Code(static_cast<unsigned char>(letter - 'a' + 1))};
  }
  if (ctrl) return {};
  return {WebKeyAction::kDeliver, Code(Cp437Of(key))};
}

}  // namespace aula
