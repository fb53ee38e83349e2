#include "platform/display/window/window_keys.h"

#include <SDL2/SDL_keyboard.h>

#include <array>

#include "platform/machine/cp437.h"
#include "platform/machine/keys.h"

namespace aula {
namespace {

struct KeyRow {
  SDL_Keycode sdl;
  PcKey key;
  bool keypad = false;  // a keypad key that means this only while Num Lock is off
};

constexpr PcKey Code(unsigned char code) { return PcKey::Code(code); }
constexpr PcKey Scan(unsigned char scan) { return PcKey::Scan(scan); }
constexpr PcKey F(int n) { return PcKey::Scan(ScanOfFunctionKey(n)); }

// Keys that give codes without text: the editing keys, the function and cursor keys.
constexpr std::array kKeyTable = {
    KeyRow{SDLK_RETURN, Code(kKeyEnter)},
    KeyRow{SDLK_KP_ENTER, Code(kKeyEnter)},
    KeyRow{SDLK_BACKSPACE, Code(kKeyBackspace)},
    KeyRow{SDLK_TAB, Code(kKeyTab)},
    KeyRow{SDLK_ESCAPE, Code(kKeyEsc)},
    KeyRow{SDLK_F1, F(1)},
    KeyRow{SDLK_F2, F(2)},
    KeyRow{SDLK_F3, F(3)},
    KeyRow{SDLK_F4, F(4)},
    KeyRow{SDLK_F5, F(5)},
    KeyRow{SDLK_F6, F(6)},
    KeyRow{SDLK_F7, F(7)},
    KeyRow{SDLK_F8, F(8)},
    KeyRow{SDLK_F9, F(9)},
    KeyRow{SDLK_F10, F(10)},
    KeyRow{SDLK_F11, F(11)},
    KeyRow{SDLK_F12, F(12)},
    KeyRow{SDLK_UP, Scan(kScanUp)},
    KeyRow{SDLK_DOWN, Scan(kScanDown)},
    KeyRow{SDLK_LEFT, Scan(kScanLeft)},
    KeyRow{SDLK_RIGHT, Scan(kScanRight)},
    KeyRow{SDLK_HOME, Scan(kScanHome)},
    KeyRow{SDLK_END, Scan(kScanEnd)},
    KeyRow{SDLK_PAGEUP, Scan(kScanPgUp)},
    KeyRow{SDLK_PAGEDOWN, Scan(kScanPgDn)},
    KeyRow{SDLK_INSERT, Scan(kScanIns)},
    KeyRow{SDLK_DELETE, Scan(kScanDel)},
    KeyRow{SDLK_KP_8, Scan(kScanUp), true},
    KeyRow{SDLK_KP_2, Scan(kScanDown), true},
    KeyRow{SDLK_KP_4, Scan(kScanLeft), true},
    KeyRow{SDLK_KP_6, Scan(kScanRight), true},
    KeyRow{SDLK_KP_7, Scan(kScanHome), true},
    KeyRow{SDLK_KP_1, Scan(kScanEnd), true},
    KeyRow{SDLK_KP_9, Scan(kScanPgUp), true},
    KeyRow{SDLK_KP_3, Scan(kScanPgDn), true},
    KeyRow{SDLK_KP_0, Scan(kScanIns), true},
    KeyRow{SDLK_KP_PERIOD, Scan(kScanDel), true},
};

bool IsEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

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
  if (ctrl && sdl_keycode == SDLK_c) return {WindowKeyAction::kInterrupt};
  // Ctrl with a letter gives the control codes 1-26, as the PC's keyboard did.
  if (ctrl && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
    return {WindowKeyAction::kDeliver, Code(static_cast<unsigned char>(sdl_keycode - SDLK_a + 1))};
  }
  const bool num_lock = sdl_modifiers & KMOD_NUM;
  for (const KeyRow& row : kKeyTable) {
    if (row.sdl == sdl_keycode && !(row.keypad && num_lock)) {
      return {WindowKeyAction::kDeliver, row.key};
    }
  }
  return {};
}

void TypeText(Keyboard& keyboard, std::string_view utf8) {
  for (char code : Utf8ToCp437(utf8)) keyboard.Press(PcKey::Code(static_cast<unsigned char>(code)));
}

}  // namespace aula
