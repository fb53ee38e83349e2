#include "platform/display/window/window_keys.h"

#include <SDL2/SDL_keyboard.h>

#include <array>
#include <vector>

#include "platform/machine/keys.h"
#include "platform/display/terminal/terminal_keys.h"

namespace aula {
namespace {

struct KeyRow {
  SDL_Keycode sdl;
  bool two_codes;
  unsigned char code;
  bool keypad = false;  // a keypad key that means this only while Num Lock is off
};

// Keys that give codes without text: the editing keys, the function and cursor keys.
constexpr std::array kKeyTable = {
    KeyRow{SDLK_RETURN, false, kKeyEnter},      KeyRow{SDLK_KP_ENTER, false, kKeyEnter},
    KeyRow{SDLK_BACKSPACE, false, kKeyBackspace}, KeyRow{SDLK_TAB, false, kKeyTab},
    KeyRow{SDLK_ESCAPE, false, kKeyEsc},
    KeyRow{SDLK_F1, true, kScanF1},             KeyRow{SDLK_F2, true, kScanF1 + 1},
    KeyRow{SDLK_F3, true, kScanF1 + 2},         KeyRow{SDLK_F4, true, kScanF1 + 3},
    KeyRow{SDLK_F5, true, kScanF1 + 4},         KeyRow{SDLK_F6, true, kScanF1 + 5},
    KeyRow{SDLK_F7, true, kScanF1 + 6},         KeyRow{SDLK_F8, true, kScanF1 + 7},
    KeyRow{SDLK_F9, true, kScanF1 + 8},         KeyRow{SDLK_F10, true, kScanF1 + 9},
    KeyRow{SDLK_F11, true, kScanF11},           KeyRow{SDLK_F12, true, kScanF12},
    KeyRow{SDLK_UP, true, kScanUp},             KeyRow{SDLK_DOWN, true, kScanDown},
    KeyRow{SDLK_LEFT, true, kScanLeft},         KeyRow{SDLK_RIGHT, true, kScanRight},
    KeyRow{SDLK_HOME, true, kScanHome},         KeyRow{SDLK_END, true, kScanEnd},
    KeyRow{SDLK_PAGEUP, true, kScanPgUp},       KeyRow{SDLK_PAGEDOWN, true, kScanPgDn},
    KeyRow{SDLK_INSERT, true, kScanIns},        KeyRow{SDLK_DELETE, true, kScanDel},
    KeyRow{SDLK_KP_8, true, kScanUp, true},     KeyRow{SDLK_KP_2, true, kScanDown, true},
    KeyRow{SDLK_KP_4, true, kScanLeft, true},   KeyRow{SDLK_KP_6, true, kScanRight, true},
    KeyRow{SDLK_KP_7, true, kScanHome, true},   KeyRow{SDLK_KP_1, true, kScanEnd, true},
    KeyRow{SDLK_KP_9, true, kScanPgUp, true},   KeyRow{SDLK_KP_3, true, kScanPgDn, true},
    KeyRow{SDLK_KP_0, true, kScanIns, true},    KeyRow{SDLK_KP_PERIOD, true, kScanDel, true},
};

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

WindowKey KeyOfPress(int32_t sdl_keycode, uint16_t sdl_modifiers) {
  const bool ctrl = sdl_modifiers & KMOD_CTRL;
  const bool alt = sdl_modifiers & KMOD_ALT;
  if (sdl_keycode == SDLK_PRINTSCREEN) return {WindowKeyAction::kSaveScreen};
  if (alt && IsEnter(sdl_keycode)) return {WindowKeyAction::kToggleFullScreen};
  if (alt && !ctrl && sdl_keycode == SDLK_s) return {WindowKeyAction::kSwitchScale};
  if (ctrl && sdl_keycode == SDLK_c) return {WindowKeyAction::kInterrupt};
  // Ctrl with a letter gives the control codes 1-26, as the PC's keyboard did.
  if (ctrl && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    return {WindowKeyAction::kDeliver, false, static_cast<unsigned char>(sdl_keycode - SDLK_a + 1)};
  }
  const bool num_lock = sdl_modifiers & KMOD_NUM;
  for (const KeyRow& row : kKeyTable) {
    if (row.sdl == sdl_keycode && !(row.keypad && num_lock)) {
      return {WindowKeyAction::kDeliver, row.two_codes, row.code};
    }
  }
  return {};
}

void TypeText(Keyboard& keyboard, std::string_view utf8) {
  // Text input holds no control bytes, so the terminal's decoder sees letters only.
  TerminalKeyDecoder decoder;
  std::vector<TerminalKey> keys;
  decoder.Feed(utf8, &keys);
  decoder.Expire(&keys);
  for (const TerminalKey& key : keys) keyboard.Type(key.code);
}

}  // namespace aula
