// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's keyboard as the PC's key codes: the key table by SDL's key names,
// and typed text (SDL's text input, UTF-8) as code page 437 bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/keys.h"
#include "platform/machine/machine.h"

namespace aula {

enum class WindowKeyAction {
  kNone,              // nothing for the program (characters come as text input)
  kDeliver,           // give the program the key
  kToggleFullScreen,  // Alt+Enter
  kSaveScreen,        // PrintScreen: a picture of the screen into the current folder
  kSwitchScale,       // Alt+S: whole-number scales only, or the picture filling the window
  kToggleRecording,   // Shift+PrintScreen: starts or stops a recording into the current folder
  kSaveData,          // Alt+D: the run's values so far as a table into the current folder
  kInterrupt,         // Ctrl+C: the student ends the run
};

struct WindowKey {
  WindowKeyAction action = WindowKeyAction::kNone;
  PcKey key = {};  // when kDeliver
};

// What a key press means, from SDL's key code (SDL_Keycode) and modifier state (SDL_Keymod).
WindowKey KeyOfPress(int32_t sdl_keycode, uint16_t sdl_modifiers);

// Types text from the window's text input, one code page 437 byte a character
// ('?' for a character the code page lacks).
void TypeText(Keyboard& keyboard, std::string_view utf8);

}  // namespace aula
