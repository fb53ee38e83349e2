// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/web/web_keys.h"

#include <string>

#include "platform/machine/cp437.h"

namespace aula {
namespace {

constexpr PcKey Code(unsigned char code) { return PcKey::Code(code); }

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
  const bool alt = modifiers & kModifierAlt;
  const bool ctrl = (modifiers & kModifierCtrl) && !alt;
  if (modifiers & kModifierMeta) return {};
  // The keys that give codes without being characters (the keypad's sends the same
  // names while Num Lock is off).
  if (const KeyRow* row = FindKey(&KeyRow::dom, key, modifiers)) {
    return {WebKeyAction::kDeliver, row->key};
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
