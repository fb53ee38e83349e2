// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The PC's keys and how each edge of a run names them: one row a key, read by the
// key script (AULA_KEYS), the terminal, the window (SDL, and Win32 on Windows) and
// the page (the DOM).
// Characters are not rows: every edge types them as they come (a one-character
// token, a byte or UTF-8, SDL's text input, a one-character key name).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/machine/keys.h"

namespace aula {

// The modifier keys held with a key, one bit each; the page's module hands them in
// with each key name (display_web.cpp), the window turns SDL's into them.
constexpr int kModifierCtrl = 1;
constexpr int kModifierAlt = 2;
constexpr int kModifierMeta = 4;
constexpr int kModifierShift = 8;

// The names one edge gives a key; unused places stay empty.
using KeyNames = std::array<std::string_view, 4>;

struct KeyRow {
  PcKey key;
  std::string_view script;  // its token in AULA_KEYS
  // Held with the window's and the page's key: Shift for a Shift+ key. A press with
  // more modifiers held still gives the key, unless a row needs those too.
  int modifiers = 0;
  KeyNames sdl = {};  // SDL's key names (SDL_GetKeyName); keypad keys only without Num Lock
  KeyNames dom = {};  // the browser's key names (KeyboardEvent.key)
  // The bytes terminals send (xterm, VT220, rxvt, the Linux console, tmux, screen),
  // without the modifiers that xterm may add inside them ("1;5").
  KeyNames terminal = {};
  // Windows' virtual-key code (WM_KEYDOWN's wParam; the keypad's keys give the same
  // ones without Num Lock); 0 for a key that comes as a character (WM_CHAR).
  int virtual_key = 0;
};

inline constexpr KeyRow kPcKeys[] = {
    {.key = PcKey::Code(kKeyEnter),
     .script = "Enter",
     .sdl = {"Return", "Keypad Enter"},
     .dom = {"Enter"},
     .terminal = {"\r", "\n"}},
    {.key = PcKey::Code(kKeyEsc),
     .script = "Esc",
     .sdl = {"Escape"},
     .dom = {"Escape"},
     .terminal = {"\x1b"}},  // alone, after a pause (terminal_keys.cpp)
    {.key = PcKey::Code(' '), .script = "Space"},
    {.key = PcKey::Code(kKeyTab),
     .script = "Tab",
     .sdl = {"Tab"},
     .dom = {"Tab"},
     .terminal = {"\t"}},
    {.key = PcKey::Code(kKeyBackspace),
     .script = "Backspace",
     .sdl = {"Backspace"},
     .dom = {"Backspace"},
     .terminal = {"\x7f", "\b"}},
    {.key = PcKey::Scan(ScanOfFunctionKey(1)),
     .script = "F1",
     .sdl = {"F1"},
     .dom = {"F1"},
     .terminal = {"\x1bOP", "\x1b[P", "\x1b[11~", "\x1b[[A"},
     .virtual_key = 0x70},  // VK_F1
    {.key = PcKey::Scan(ScanOfFunctionKey(2)),
     .script = "F2",
     .sdl = {"F2"},
     .dom = {"F2"},
     .terminal = {"\x1bOQ", "\x1b[Q", "\x1b[12~", "\x1b[[B"},
     .virtual_key = 0x71},  // VK_F2
    {.key = PcKey::Scan(ScanOfFunctionKey(3)),
     .script = "F3",
     .sdl = {"F3"},
     .dom = {"F3"},
     .terminal = {"\x1bOR", "\x1b[R", "\x1b[13~", "\x1b[[C"},
     .virtual_key = 0x72},  // VK_F3
    {.key = PcKey::Scan(ScanOfFunctionKey(4)),
     .script = "F4",
     .sdl = {"F4"},
     .dom = {"F4"},
     .terminal = {"\x1bOS", "\x1b[S", "\x1b[14~", "\x1b[[D"},
     .virtual_key = 0x73},  // VK_F4
    {.key = PcKey::Scan(ScanOfFunctionKey(5)),
     .script = "F5",
     .sdl = {"F5"},
     .dom = {"F5"},
     .terminal = {"\x1b[15~", "\x1b[[E"},
     .virtual_key = 0x74},  // VK_F5
    {.key = PcKey::Scan(ScanOfFunctionKey(6)),
     .script = "F6",
     .sdl = {"F6"},
     .dom = {"F6"},
     .terminal = {"\x1b[17~"},
     .virtual_key = 0x75},  // VK_F6
    {.key = PcKey::Scan(ScanOfFunctionKey(7)),
     .script = "F7",
     .sdl = {"F7"},
     .dom = {"F7"},
     .terminal = {"\x1b[18~"},
     .virtual_key = 0x76},  // VK_F7
    {.key = PcKey::Scan(ScanOfFunctionKey(8)),
     .script = "F8",
     .sdl = {"F8"},
     .dom = {"F8"},
     .terminal = {"\x1b[19~"},
     .virtual_key = 0x77},  // VK_F8
    {.key = PcKey::Scan(ScanOfFunctionKey(9)),
     .script = "F9",
     .sdl = {"F9"},
     .dom = {"F9"},
     .terminal = {"\x1b[20~"},
     .virtual_key = 0x78},  // VK_F9
    {.key = PcKey::Scan(ScanOfFunctionKey(10)),
     .script = "F10",
     .sdl = {"F10"},
     .dom = {"F10"},
     .terminal = {"\x1b[21~"},
     .virtual_key = 0x79},  // VK_F10
    {.key = PcKey::Scan(ScanOfFunctionKey(11)),
     .script = "F11",
     .sdl = {"F11"},
     .dom = {"F11"},
     .terminal = {"\x1b[23~"},
     .virtual_key = 0x7A},  // VK_F11
    {.key = PcKey::Scan(ScanOfFunctionKey(12)),
     .script = "F12",
     .sdl = {"F12"},
     .dom = {"F12"},
     .terminal = {"\x1b[24~"},
     .virtual_key = 0x7B},  // VK_F12
    {.key = PcKey::Scan(kScanUp),
     .script = "Up",
     .sdl = {"Up", "Keypad 8"},
     .dom = {"ArrowUp"},
     .terminal = {"\x1b[A", "\x1bOA"},
     .virtual_key = 0x26},  // VK_UP
    {.key = PcKey::Scan(kScanDown),
     .script = "Down",
     .sdl = {"Down", "Keypad 2"},
     .dom = {"ArrowDown"},
     .terminal = {"\x1b[B", "\x1bOB"},
     .virtual_key = 0x28},  // VK_DOWN
    {.key = PcKey::Scan(kScanLeft),
     .script = "Left",
     .sdl = {"Left", "Keypad 4"},
     .dom = {"ArrowLeft"},
     .terminal = {"\x1b[D", "\x1bOD"},
     .virtual_key = 0x25},  // VK_LEFT
    {.key = PcKey::Scan(kScanRight),
     .script = "Right",
     .sdl = {"Right", "Keypad 6"},
     .dom = {"ArrowRight"},
     .terminal = {"\x1b[C", "\x1bOC"},
     .virtual_key = 0x27},  // VK_RIGHT
    // rxvt's Home and End are 7 and 8; the Linux console, tmux and screen send 1 and 4.
    {.key = PcKey::Scan(kScanHome),
     .script = "Home",
     .sdl = {"Home", "Keypad 7"},
     .dom = {"Home"},
     .terminal = {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"},
     .virtual_key = 0x24},  // VK_HOME
    {.key = PcKey::Scan(kScanEnd),
     .script = "End",
     .sdl = {"End", "Keypad 1"},
     .dom = {"End"},
     .terminal = {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"},
     .virtual_key = 0x23},  // VK_END
    {.key = PcKey::Scan(kScanPgUp),
     .script = "PgUp",
     .sdl = {"PageUp", "Keypad 9"},
     .dom = {"PageUp"},
     .terminal = {"\x1b[5~"},
     .virtual_key = 0x21},  // VK_PRIOR
    {.key = PcKey::Scan(kScanPgDn),
     .script = "PgDn",
     .sdl = {"PageDown", "Keypad 3"},
     .dom = {"PageDown"},
     .terminal = {"\x1b[6~"},
     .virtual_key = 0x22},  // VK_NEXT
    {.key = PcKey::Scan(kScanIns),
     .script = "Ins",
     .sdl = {"Insert", "Keypad 0"},
     .dom = {"Insert"},
     .terminal = {"\x1b[2~"},
     .virtual_key = 0x2D},  // VK_INSERT
    {.key = PcKey::Scan(kScanDel),
     .script = "Del",
     .sdl = {"Delete", "Keypad ."},
     .dom = {"Delete"},
     .terminal = {"\x1b[3~"},
     .virtual_key = 0x2E},  // VK_DELETE
};

// The row whose column (&KeyRow::sdl or &KeyRow::dom) holds name and whose modifiers
// are all held; of several, the one needing the most modifiers. Null for none.
const KeyRow* FindKey(KeyNames KeyRow::*column, std::string_view name, int held,
                      std::span<const KeyRow> rows = kPcKeys);

// The row of an AULA_KEYS token; null for none.
const KeyRow* FindScriptKey(std::string_view token);

// The AULA_KEYS token of a key: a printable ASCII character as itself, a row's key by
// its name; empty for a key the script has no token for (a letter beyond ASCII).
std::string ScriptToken(PcKey key);

}  // namespace aula
