// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Win32 window's keyboard as the PC's keys: a key press (WM_KEYDOWN's virtual
// key) by the key table's virtual_key column, the window's own keys, and typed
// characters (WM_CHAR) as code page 437 bytes.
#pragma once

#include <string>

#include "platform/display/window/window_keys.h"

namespace aula {

struct Win32Modifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool num_lock = false;
};

// What a key press means: a key for the program, or one of the window's own keys.
// Characters are kNone here: they come as WM_CHAR.
WindowKey KeyOfVirtualKey(int virtual_key, Win32Modifiers held);

// PrintScreen, which Windows hands on only as the key is let go.
bool IsPrintScreen(int virtual_key);

// What a typed character (WM_CHAR, UTF-16) means: Ctrl+C, or the code page 437
// bytes of the character ('?' where the code page lacks it; none for half of a
// surrogate pair, which *pending keeps until its other half comes).
WindowKey KeyOfCharacter(wchar_t character, wchar_t* pending, std::string* bytes);

}  // namespace aula
