// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/win32/win32_keys.h"

#include "platform/machine/cp437.h"
#include "platform/machine/key_table.h"

namespace aula {
namespace {

// Windows' virtual keys the window itself answers or leaves to WM_CHAR.
constexpr int kVirtualReturn = 0x0D;
constexpr int kVirtualPrintScreen = 0x2C;  // VK_SNAPSHOT
constexpr int kVirtualS = 'S';
constexpr int kVirtualD = 'D';
constexpr int kVirtualKeypadFirst = 0x60;  // VK_NUMPAD0
constexpr int kVirtualKeypadLast = 0x6E;   // VK_DECIMAL

constexpr int kCtrlC = 3;

}  // namespace

bool IsPrintScreen(int virtual_key) { return virtual_key == kVirtualPrintScreen; }

WindowKey KeyOfVirtualKey(int virtual_key, Win32Modifiers held) {
  if (held.alt && virtual_key == kVirtualReturn) return {WindowKeyAction::kToggleFullScreen};
  if (held.alt && !held.ctrl && virtual_key == kVirtualS) return {WindowKeyAction::kSwitchScale};
  if (held.alt && !held.ctrl && virtual_key == kVirtualD) return {WindowKeyAction::kSaveData};
  // With Num Lock on the keypad types its digits and point, as characters.
  if (virtual_key >= kVirtualKeypadFirst && virtual_key <= kVirtualKeypadLast) return {};
  for (const KeyRow& row : kPcKeys) {
    if (row.virtual_key == virtual_key) return {WindowKeyAction::kDeliver, row.key};
  }
  return {};
}

WindowKey KeyOfCharacter(wchar_t character, wchar_t* pending, std::string* bytes) {
  bytes->clear();
  if (character == kCtrlC) return {WindowKeyAction::kInterrupt};
  char32_t point = character;
  if (character >= 0xD800 && character < 0xDC00) {
    *pending = character;
    return {};
  }
  if (character >= 0xDC00 && character < 0xE000) {
    if (*pending == 0) return {};
    point = 0x10000 + ((static_cast<char32_t>(*pending) - 0xD800) << 10) + (character - 0xDC00);
  }
  *pending = 0;
  std::string utf8;
  AppendUtf8(utf8, point);
  *bytes = Utf8ToCp437(utf8);
  return {WindowKeyAction::kDeliver};
}

}  // namespace aula
