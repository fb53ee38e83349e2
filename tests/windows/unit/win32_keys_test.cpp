// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Win32 window's keys: Windows' virtual keys as the PC's two-code keys, the
// window's own keys, and typed characters as code page 437.
#include "platform/display/win32/win32_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/machine/keys.h"

namespace aula {
namespace {

struct PressCase {
  const char* name;
  int virtual_key;
  Win32Modifiers held;
  WindowKey key;
};

TEST(Win32Keys, APressIsThePcsKeyOrTheWindows) {
  const PressCase cases[] = {
      {"F1", VK_F1, {}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanF1)}},
      {"F11", VK_F11, {}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanF11)}},
      {"F12 with Shift", VK_F12, {.shift = true}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanF12)}},
      {"Up", VK_UP, {}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanUp)}},
      {"Del", VK_DELETE, {}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanDel)}},
      {"PgDn", VK_NEXT, {}, {WindowKeyAction::kDeliver, PcKey::Scan(kScanPgDn)}},
      {"keypad 7 with Num Lock", VK_NUMPAD7, {.num_lock = true}, {}},
      {"a letter comes as a character", 'A', {}, {}},
      {"Enter comes as a character", VK_RETURN, {}, {}},
      {"Alt+Enter", VK_RETURN, {.alt = true}, {WindowKeyAction::kToggleFullScreen}},
      {"Alt+S", 'S', {.alt = true}, {WindowKeyAction::kSwitchScale}},
      {"Alt+D", 'D', {.alt = true}, {WindowKeyAction::kSaveData}},
      {"Ctrl+Alt+S is no window key", 'S', {.ctrl = true, .alt = true}, {}},
  };
  for (const PressCase& c : cases) {
    const WindowKey key = KeyOfVirtualKey(c.virtual_key, c.held);
    EXPECT_EQ(key.action, c.key.action) << c.name;
    EXPECT_EQ(key.key, c.key.key) << c.name;
  }
  EXPECT_TRUE(IsPrintScreen(VK_SNAPSHOT));
}

TEST(Win32Keys, ACharacterIsItsCodePageByte) {
  wchar_t pending = 0;
  std::string bytes;
  EXPECT_EQ(KeyOfCharacter(L'a', &pending, &bytes).action, WindowKeyAction::kDeliver);
  EXPECT_EQ(bytes, "a");
  EXPECT_EQ(KeyOfCharacter(L'\r', &pending, &bytes).action, WindowKeyAction::kDeliver);
  EXPECT_EQ(bytes, "\r");  // Enter's code, as the PC's
  KeyOfCharacter(0x00E8, &pending, &bytes);  // è
  EXPECT_EQ(bytes, "\x8a");
  EXPECT_EQ(KeyOfCharacter(3, &pending, &bytes).action, WindowKeyAction::kInterrupt);  // Ctrl-C
  // A character beyond the first plane comes in two halves: one '?' for both.
  EXPECT_EQ(KeyOfCharacter(0xD83D, &pending, &bytes).action, WindowKeyAction::kNone);
  EXPECT_EQ(KeyOfCharacter(0xDE00, &pending, &bytes).action, WindowKeyAction::kDeliver);
  EXPECT_EQ(bytes, "?");
}

}  // namespace
}  // namespace aula
