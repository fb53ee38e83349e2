// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifdef AULA_HAVE_SDL2
#include "platform/display/window/window_keys.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/key_table.h"
#include "platform/machine/keys.h"

namespace aula {
namespace {

using Action = WindowKeyAction;

// Checks how window input becomes the codes a PC program reads, along two routes. KeyOfPress turns
// a key with its modifiers into a key to deliver, an action on the window, or nothing; TypeText
// puts typed characters into a Keyboard as code page 437. The routes must not overlap: a press
// that also produces text gives kNone, or the character would arrive twice. Chosen presses are
// tried first, then every named SDL key of the shared key table, then text.
struct PressCase {
  const char* name;
  SDL_Keycode key;
  int modifiers;
  WindowKey expected;
};

constexpr WindowKey Code(unsigned char code) { return {Action::kDeliver, PcKey::Code(code)}; }
// The number is a scan code, not a character: 59 for F1, 72 for Up.
constexpr WindowKey TwoCodes(unsigned char scan) { return {Action::kDeliver, PcKey::Scan(scan)}; }
// The key stays at its default and is compared as well, so a press that is not delivered must not
// carry a stray code.
constexpr WindowKey Only(Action action) { return {action, PcKey()}; }

TEST(WindowKeys, EachPressGivesThePcsCodesOrActsOnTheWindow) {
  // The rows fix which modifier wins. Ctrl with a letter gives the letter's place in the alphabet,
  // so D is 4 and S is 19, even with Alt held; C alone interrupts instead of giving 3. Alt with S
  // or D acts on the window only without Ctrl. Shift turns PrintScreen into recording, with or
  // without Ctrl, but changes nothing for Up or Alt+S. Keypad 8 is Up, 72, until Num Lock makes it
  // text.
  const PressCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, Code(13)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Code(13)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Code(8)},
      {"Tab", SDLK_TAB, KMOD_NONE, Code(9)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Code(27)},
      {"F1", SDLK_F1, KMOD_NONE, TwoCodes(59)},
      {"F5", SDLK_F5, KMOD_NONE, TwoCodes(63)},
      {"F10", SDLK_F10, KMOD_NONE, TwoCodes(68)},
      {"F11 reaches the program", SDLK_F11, KMOD_NONE, TwoCodes(133)},
      {"F12", SDLK_F12, KMOD_NONE, TwoCodes(134)},
      {"Up", SDLK_UP, KMOD_NONE, TwoCodes(72)},
      {"Shift+Up", SDLK_UP, KMOD_LSHIFT, TwoCodes(72)},
      {"Down", SDLK_DOWN, KMOD_NONE, TwoCodes(80)},
      {"Left", SDLK_LEFT, KMOD_NONE, TwoCodes(75)},
      {"Right", SDLK_RIGHT, KMOD_NONE, TwoCodes(77)},
      {"Home", SDLK_HOME, KMOD_NONE, TwoCodes(71)},
      {"End", SDLK_END, KMOD_NONE, TwoCodes(79)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, TwoCodes(73)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, TwoCodes(81)},
      {"Ins", SDLK_INSERT, KMOD_NONE, TwoCodes(82)},
      {"Del", SDLK_DELETE, KMOD_NONE, TwoCodes(83)},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, TwoCodes(72)},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, TwoCodes(83)},
      {"keypad 8 with Num Lock: text", SDLK_KP_8, KMOD_NUM, Only(Action::kNone)},
      {"a letter: text", SDLK_a, KMOD_NONE, Only(Action::kNone)},
      {"Space: text", SDLK_SPACE, KMOD_NONE, Only(Action::kNone)},
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, Code(1)},
      {"Ctrl+D ends a line's input", SDLK_d, KMOD_RCTRL, Code(4)},
      {"Ctrl+Z", SDLK_z, KMOD_LCTRL, Code(26)},
      {"Ctrl+C", SDLK_c, KMOD_LCTRL, Only(Action::kInterrupt)},
      {"Ctrl+Shift+C", SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, Only(Action::kInterrupt)},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, Only(Action::kToggleFullScreen)},
      {"AltGr+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, Only(Action::kToggleFullScreen)},
      {"PrintScreen", SDLK_PRINTSCREEN, KMOD_NONE, Only(Action::kSaveScreen)},
      {"Alt+PrintScreen", SDLK_PRINTSCREEN, KMOD_LALT, Only(Action::kSaveScreen)},
      {"Alt+S", SDLK_s, KMOD_LALT, Only(Action::kSwitchScale)},
      {"Alt+D", SDLK_d, KMOD_RALT, Only(Action::kSaveData)},
      {"Ctrl+Alt+D: the control code", SDLK_d, KMOD_LCTRL | KMOD_LALT, Code(4)},
      {"Alt+Shift+S", SDLK_s, KMOD_RALT | KMOD_LSHIFT, Only(Action::kSwitchScale)},
      {"Ctrl+Alt+S: the control code", SDLK_s, KMOD_LCTRL | KMOD_LALT, Code(19)},
      {"S alone: text", SDLK_s, KMOD_NONE, Only(Action::kNone)},
      {"Ctrl+S", SDLK_s, KMOD_LCTRL, Code(19)},
      {"Shift+PrintScreen", SDLK_PRINTSCREEN, KMOD_LSHIFT, Only(Action::kToggleRecording)},
      {"Right Shift+PrintScreen", SDLK_PRINTSCREEN, KMOD_RSHIFT, Only(Action::kToggleRecording)},
      {"Ctrl+Shift+PrintScreen", SDLK_PRINTSCREEN, KMOD_LCTRL | KMOD_LSHIFT,
       Only(Action::kToggleRecording)},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, Only(Action::kNone)},
  };
  for (const PressCase& c : cases) {
    // Joining SDL's modifier constants with | gives an int, hence the cast; the flags used here
    // fit in 16 bits.
    const WindowKey key = KeyOfPress(c.key, static_cast<uint16_t>(c.modifiers));
    EXPECT_EQ(key.action, c.expected.action) << c.name;
    // The number alone is not enough: 75 is Left as a scan code but the letter K as a character.
    EXPECT_EQ(key.key.two_codes, c.expected.key.two_codes) << c.name;
    EXPECT_EQ(key.key.code, c.expected.key.code) << c.name;
  }
}

// The key table's modifiers as SDL's, the left key of each.
uint16_t SdlModifiers(int modifiers) {
  // Each flag is tested by itself, so a row with several modifiers keeps them all. KMOD_NUM is
  // never set, so a keypad key is tried with Num Lock off.
  return static_cast<uint16_t>(
      (modifiers & kModifierCtrl ? KMOD_LCTRL : 0) | (modifiers & kModifierAlt ? KMOD_LALT : 0) |
      (modifiers & kModifierMeta ? KMOD_LGUI : 0) | (modifiers & kModifierShift ? KMOD_LSHIFT : 0));
}

// Every key of the key table, by each of its SDL names (SDL's own spelling of
// them), with its modifiers.
TEST(WindowKeys, EveryRowOfTheKeyTableComesFromItsSdlKeys) {
  for (const KeyRow& row : kPcKeys) {
    for (std::string_view name : row.sdl) {
      // An empty name stands for no key and has nothing to look up.
      if (name.empty()) continue;
      // SDL needs a string that ends in a null, which a string_view does not promise.
      const std::string spelled(name);
      const SDL_Keycode key = SDL_GetKeyFromName(spelled.c_str());
      // Stops the test here, as the checks below mean nothing for an unknown key.
      ASSERT_NE(key, SDLK_UNKNOWN) << row.script << ": SDL has no key \"" << name << "\"";
      // SDL's lookup ignores case, so only the way back from key to name proves the table's
      // spelling.
      EXPECT_EQ(SDL_GetKeyName(key), spelled) << row.script;
      const WindowKey got = KeyOfPress(key, SdlModifiers(row.modifiers));
      EXPECT_EQ(got.action, Action::kDeliver) << row.script << " as \"" << name << "\"";
      EXPECT_EQ(got.key, row.key) << row.script << " as \"" << name << "\"";
    }
  }
}

// Empties a fresh Keyboard until nothing is pending, so the comparison covers the number and order
// of the codes as well as their values.
std::vector<int> Typed(const char* utf8) {
  Keyboard keyboard;
  TypeText(keyboard, utf8);
  std::vector<int> codes;
  while (keyboard.Pending(0)) codes.push_back(keyboard.Take());
  return codes;
}

TEST(WindowKeys, TextInputBecomesCodePage437) {
  struct Case {
    const char* utf8;
    std::vector<int> codes;
  };
  // Codes are counted per character, not per byte: the three bytes of € give a single '?', and the
  // four bytes of the last row give three codes.
  const Case cases[] = {
      {"b", {'b'}},
      {"10", {'1', '0'}},
      {"\xC3\xA0", {0x85}},                              // à
      {"\xC3\xA8\xC3\xA9", {0x8A, 0x82}},                // è é
      {"\xC3\xB2\xC3\xB9\xC3\xAC", {0x95, 0x97, 0x8D}},  // ò ù ì
      {"\xCE\xA9", {0xEA}},                              // Ω
      {"\xE2\x82\xAC", {'?'}},                           // € is not in the code page
      {"a\xC3\xA0z", {'a', 0x85, 'z'}},
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.utf8), c.codes) << c.utf8;
}

}  // namespace
}  // namespace aula
#endif  // AULA_HAVE_SDL2
