// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/key_table.h"
#include "platform/machine/keys.h"

namespace aula {
namespace {

WebKey Code(unsigned char code) { return {WebKeyAction::kDeliver, PcKey::Code(code)}; }
WebKey Two(unsigned char scan) { return {WebKeyAction::kDeliver, PcKey::Scan(scan)}; }
const WebKey kNothing{};
const WebKey kInterrupt{WebKeyAction::kInterrupt};

struct Case {
  const char* key;
  int modifiers;
  WebKey expected;
};

// The browser's key names, as KeyboardEvent.key gives them, and what each means.
const Case kCases[] = {
    {"Enter", 0, Code(kKeyEnter)},
    {"Backspace", 0, Code(kKeyBackspace)},
    {"Tab", 0, Code(kKeyTab)},
    {"Escape", 0, Code(kKeyEsc)},
    {"F1", 0, Two(59)},
    {"F10", 0, Two(68)},
    {"F11", 0, Two(kScanF11)},
    {"F12", 0, Two(kScanF12)},
    {"ArrowUp", 0, Two(kScanUp)},
    {"ArrowDown", 0, Two(kScanDown)},
    {"ArrowLeft", 0, Two(kScanLeft)},
    {"ArrowRight", 0, Two(kScanRight)},
    {"Home", 0, Two(kScanHome)},
    {"End", 0, Two(kScanEnd)},
    {"PageUp", 0, Two(kScanPgUp)},
    {"PageDown", 0, Two(kScanPgDn)},
    {"Insert", 0, Two(kScanIns)},
    {"Delete", 0, Two(kScanDel)},
    // Modifiers that no row needs leave the key as it is.
    {"ArrowUp", kModifierShift, Two(kScanUp)},
    {"F5", kModifierCtrl | kModifierAlt, Two(63)},
    {"b", 0, Code('b')},
    {"B", 0, Code('B')},
    {"B", kModifierShift, Code('B')},
    {" ", 0, Code(' ')},
    {"5", 0, Code('5')},
    {".", 0, Code('.')},
    // Italian letters in code page 437; a character it lacks becomes '?'.
    {"\xC3\xA0", 0, Code(0x85)},         // à
    {"\xC3\xA8", 0, Code(0x8A)},         // è
    {"\xCE\xA9", 0, Code(0xEA)},         // Ω
    {"\xE2\x82\xAC", 0, Code('?')},      // €
    {"\xF0\x9F\x98\x80", 0, Code('?')},  // an emoji, outside the basic plane
    // Ctrl with a letter gives the control codes; Ctrl+C ends the run.
    {"a", kModifierCtrl, Code(1)},
    {"Z", kModifierCtrl, Code(26)},
    {"c", kModifierCtrl, kInterrupt},
    {"C", kModifierCtrl, kInterrupt},
    {"5", kModifierCtrl, kNothing},
    // AltGr arrives as Ctrl+Alt on some systems: its characters are text.
    {"@", kModifierCtrl | kModifierAlt, Code('@')},
    {"c", kModifierCtrl | kModifierAlt, Code('c')},
    // The system's own shortcuts, and keys that are not characters.
    {"c", kModifierMeta, kNothing},
    {"Shift", 0, kNothing},
    {"Control", 0, kNothing},
    {"Dead", 0, kNothing},
    {"Unidentified", 0, kNothing},
    {"CapsLock", 0, kNothing},
    {"", 0, kNothing},
};

TEST(WebKeysTest, EachKeyNameGivesThePcCodes) {
  for (const Case& c : kCases) {
    const WebKey got = KeyOfWebPress(c.key, c.modifiers);
    EXPECT_EQ(got, c.expected) << "key \"" << c.key << "\" with modifiers " << c.modifiers
                               << ": got action " << static_cast<int>(got.action) << " two "
                               << got.key.two_codes << " code " << int(got.key.code);
  }
}

TEST(WebKeysTest, TheFunctionKeysFollowTheirScanCodes) {
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(KeyOfWebPress("F" + std::to_string(n), 0), Two(ScanOfFunctionKey(n))) << "F" << n;
  }
}

// Every key of the key table, by each of its names, with its modifiers.
TEST(WebKeysTest, EveryRowOfTheKeyTableComesFromItsNames) {
  for (const KeyRow& row : kPcKeys) {
    for (std::string_view name : row.dom) {
      if (name.empty()) continue;
      EXPECT_EQ(KeyOfWebPress(name, row.modifiers), (WebKey{WebKeyAction::kDeliver, row.key}))
          << row.script << " as \"" << name << "\"";
    }
  }
}

}  // namespace
}  // namespace aula
