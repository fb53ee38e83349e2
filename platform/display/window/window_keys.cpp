// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/window/window_keys.h"

#include <SDL2/SDL_keyboard.h>

#include "platform/machine/cp437.h"
#include "platform/machine/key_table.h"

namespace aula {
namespace {

constexpr PcKey Code(unsigned char code) { return PcKey::Code(code); }

// The keypad's digits and point type them while Num Lock is on.
bool TypesWithNumLock(SDL_Keycode key) { return key >= SDLK_KP_1 && key <= SDLK_KP_PERIOD; }

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// SDL's modifiers as the key table's.
int TableModifiers(uint16_t sdl_modifiers) {
  return (sdl_modifiers & KMOD_CTRL ? kModifierCtrl : 0) |
         (sdl_modifiers & KMOD_ALT ? kModifierAlt : 0) |
         (sdl_modifiers & KMOD_GUI ? kModifierMeta : 0) |
         (sdl_modifiers & KMOD_SHIFT ? kModifierShift : 0);
}

}  // namespace

WindowKey KeyOfPress(int32_t sdl_keycode, uint16_t sdl_modifiers) {
  const bool ctrl = sdl_modifiers & KMOD_CTRL;
  const bool alt = sdl_modifiers & KMOD_ALT;
  const bool shift = sdl_modifiers & KMOD_SHIFT;
  if (sdl_keycode == SDLK_PRINTSCREEN) {
    return {shift ? WindowKeyAction::kToggleRecording : WindowKeyAction::kSaveScreen};
  }
  if (alt && IsEnter(sdl_keycode)) return {WindowKeyAction::kToggleFullScreen};
  if (alt && !ctrl && sdl_keycode == SDLK_s) return {WindowKeyAction::kSwitchScale};
  if (alt && !ctrl && sdl_keycode == SDLK_d) return {WindowKeyAction::kSaveData};
  if (ctrl && sdl_keycode == SDLK_c) return {WindowKeyAction::kInterrupt};
  // Ctrl with a letter gives the control codes 1-26, as the PC's keyboard did.
  if (ctrl && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    return {WindowKeyAction::kDeliver, Code(static_cast<unsigned char>(sdl_keycode - SDLK_a + 1))};
  }
  if (TypesWithNumLock(sdl_keycode) && (sdl_modifiers & KMOD_NUM)) return {};
  // The keys that give codes without text, by SDL's name of the key.
  const KeyRow* row =
      FindKey(&KeyRow::sdl, SDL_GetKeyName(sdl_keycode), TableModifiers(sdl_modifiers));
  if (!row) return {};
  return {WindowKeyAction::kDeliver, row->key};
}

void TypeText(Keyboard& keyboard, std::string_view utf8) {
  for (char code : Utf8ToCp437(utf8)) keyboard.Press(PcKey::Code(static_cast<unsigned char>(code)));
}

}  // namespace aula
