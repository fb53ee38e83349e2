// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web display: the PC's monitor in the page's canvas (WebAssembly, with
// Asyncify, so that a wait gives the browser its turn). The page puts the key
// presses in a queue (Module.aulaKeys) and draws the picture the display hands it;
// lines are typed on the PC's screen.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/screen_image.h"
#include "platform/display/web/web_keys.h"
#include "platform/display/web/web_recording.h"
#include "platform/machine/cp437.h"
#include "platform/machine/exit_status.h"
#include "platform/machine/key_table.h"

// JavaScript inside, which the C++ formatter would mangle.
// clang-format off
// The page's side. Module.aulaKeys holds {key, ctrl, alt, meta, shift} objects in the
// order pressed: the key's name and the modifiers held, which become the bits the
// call names (the key table's, so that the page keeps no copy of them).
EM_JS(int, aula_web_take_key, (char* key, int size, int ctrl, int alt, int meta, int shift), {
  const queue = Module.aulaKeys;
  if (!queue || queue.length === 0) return -1;
  const press = queue.shift();
  stringToUTF8(press.key, key, size);
  return (press.ctrl ? ctrl : 0) | (press.alt ? alt : 0) | (press.meta ? meta : 0) |
         (press.shift ? shift : 0);
});

// Hands the page the RGBA picture, of which the part (x, y, part_width, part_height)
// changed, the cursor's cell alone when blink; the page draws it at the screen's size.
// The view into the module's memory holds only during the call.
EM_JS(void, aula_web_present,
      (const uint8_t* rgba, int width, int height, int x, int y, int part_width, int part_height,
       int blink), {
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  if (Module.onPresent) {
    Module.onPresent(pixels, width, height, { x, y, width: part_width, height: part_height }, !!blink);
  }
});

// Gives the page the text screen's rows (UTF-8, one a line) for its live region,
// or nothing (a null pointer) once graphics are shown.
EM_JS(void, aula_web_show_text, (const char* rows), {
  if (Module.onText) Module.onText(rows ? UTF8ToString(rows) : null);
});

// Tells the page whether the program waits for a key with none left to take.
EM_JS(void, aula_web_mark_key_wait, (int waiting), { Module.aulaKeyWait = !!waiting; });

// Tells the page each key the program was given, as a token of the key script at the
// run's time, for the link of "Condividi" (a key without a token is left out).
EM_JS(void, aula_web_key_given, (const char* token, double ms), {
  if (Module.onTyped && HEAPU8[token]) Module.onTyped(UTF8ToString(token), ms);
});

// Hands the page a line typed for a number reading (UTF-8), for its printed sheet.
EM_JS(void, aula_web_line_typed, (const char* line), {
  if (Module.onLineTyped) Module.onLineTyped(UTF8ToString(line));
});

// Tells the page whether a number is being typed, so that a touch keyboard shows numbers.
EM_JS(void, aula_web_mark_line_wait, (int waiting), {
  if (Module.onLineWait) Module.onLineWait(!!waiting);
});

// Sleeps for ms, or until the page wakes the run up (Module.aulaWake: a key, a
// stop). The run goes on inside the timer's or the key's own callback.
EM_JS(void, aula_web_sleep, (int ms), {
  Asyncify.handleSleep((wakeUp) => {
    const wake = () => {
      clearTimeout(timer);
      if (Module.aulaWake === wake) Module.aulaWake = null;
      // The program's end unwinds the stack with an exception that is no error.
      try {
        wakeUp();
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus) && thrown !== "unwind") throw thrown;
      }
    };
    const timer = setTimeout(wake, ms);
    Module.aulaWake = wake;
  });
});

// True once the page has asked the run to end (the student left it).
EM_JS(int, aula_web_stop_asked, (), { return Module.aulaStop ? 1 : 0; });
// clang-format on

namespace aula {
namespace {

// How long a wait sleeps at the most: the page wakes it for a key or a stop, so
// this only bounds what a lost wake-up could cost.
constexpr int64_t kLongestSleepMs = 1000;
// How long a program may go on polling the keyboard before the browser gets a turn.
constexpr int64_t kLongestBusyMs = 16;
// Longer than any key name the browser gives ("MediaTrackPrevious", ...).
constexpr int kKeyNameSize = 64;

class WebDisplay : public Display {
 public:
  void Show(const Machine& machine) override {
    const ImageState state = ImageStateOf(machine);
    if (drawn_ && state == shown_) return;
    Present(machine, state);
  }

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    if (machine.typing_line != line_wait_shown_) {
      line_wait_shown_ = machine.typing_line;
      aula_web_mark_line_wait(line_wait_shown_);
    }
    SendLinesTyped(machine);
    for (;;) {
      // The page's requests before its keys: a key pressed just after a button is for
      // the screen the button was pressed at.
      if (drawn_) recording_.Follow(machine, image_, false);
      if (TakeKeys(machine) || machine.quit) break;
      const int64_t now = machine.clock.NowMs();
      if (until_ms && now >= *until_ms) {
        if (now - last_yield_ms_ < kLongestBusyMs) break;
        // The browser's turn without presenting: a poll may come in the middle of a frame.
        Sleep(machine, 0);
        continue;
      }
      Show(machine);
      if (!until_ms) aula_web_mark_key_wait(1);
      Sleep(machine, std::max<int64_t>(1, NextWakeMs(machine, until_ms, kLongestSleepMs) - now));
    }
    aula_web_mark_key_wait(0);
  }

  bool TypesLines() const override { return true; }

  bool HasKeyboard() const override { return true; }
  bool SavesData() const override { return true; }

  // The last screen stays in the canvas, without a cursor, as nothing is typed
  // any more; the page tells how the run ended.
  void Close(const Machine& machine, int) override {
    ImageState state = ImageStateOf(machine);
    state.cursor_lit = false;
    Present(machine, state);
    recording_.Stop(machine);
  }

 private:
  void Present(const Machine& machine, const ImageState& state) {
    if (drawn_ && OnlyTheCursorBlinked(state)) {
      // A blink changes one cell: only that cell is drawn and sent again.
      SendPart(RenderCursorCell(machine.text, state.cursor_lit, &image_), true);
    } else {
      RenderScreen(machine, state.cursor_lit, &image_);
      rgba_.resize(image_.pixels.size() * 4);
      // A frame of an animation changes a part of the screen, at times none of it.
      const ImageRect changed =
          drawn_ ? ChangedPart(shown_image_, image_) : ImageRect{0, 0, image_.width, image_.height};
      if (changed.width > 0) SendPart(changed, false);
      ShowTextToThePage(machine, state);
    }
    shown_image_ = image_;
    shown_ = state;
    drawn_ = true;
    recording_.Follow(machine, image_, true);
  }

  // Hands the page the part of the image that changed, as RGBA.
  void SendPart(const ImageRect& part, bool blink) {
    ToRgbaPart(image_, part, rgba_.data());
    aula_web_present(rgba_.data(), image_.width, image_.height, part.x, part.y, part.width,
                     part.height, blink);
  }

  bool OnlyTheCursorBlinked(const ImageState& state) const {
    ImageState blinked = shown_;
    blinked.cursor_lit = state.cursor_lit;
    return state.mode == ScreenMode::kText && blinked == state;
  }

  // The page's live region follows the text screen, and hears once that graphics began.
  void ShowTextToThePage(const Machine& machine, const ImageState& state) {
    if (state.mode == ScreenMode::kGraphics) {
      if (!drawn_ || shown_.mode != ScreenMode::kGraphics) aula_web_show_text(nullptr);
      return;
    }
    std::string rows;
    for (int row = 1; row <= kTextRows; ++row) rows += machine.text.RowUtf8(row) + "\n";
    aula_web_show_text(rows.c_str());
  }

  // The lines typed since the page last heard, as far as the machine still keeps them.
  void SendLinesTyped(const Machine& machine) {
    const TypedLines& lines = machine.lines_typed;
    const uint64_t kept_from = lines.count - lines.last.size();
    for (uint64_t i = std::max(lines_sent_, kept_from); i < lines.count; ++i) {
      aula_web_line_typed(Cp437ToUtf8(lines.last[i - kept_from]).c_str());
    }
    lines_sent_ = lines.count;
  }

  void Sleep(const Machine& machine, int64_t ms) {
    aula_web_sleep(static_cast<int>(ms));
    last_yield_ms_ = machine.clock.NowMs();
  }

  // Moves the page's key presses into the keyboard; true when the program got a key.
  bool TakeKeys(Machine& machine) {
    if (aula_web_stop_asked()) machine.quit = kExitNormal;
    bool typed = false;
    char name[kKeyNameSize];
    int modifiers;
    while (!machine.quit &&
           (modifiers = aula_web_take_key(name, sizeof name, kModifierCtrl, kModifierAlt,
                                          kModifierMeta, kModifierShift)) >= 0) {
      const WebKey key = KeyOfWebPress(name, modifiers);
      if (key.action == WebKeyAction::kInterrupt) machine.quit = kExitInterrupt;
      if (key.action != WebKeyAction::kDeliver) continue;
      machine.keyboard.Press(key.key);
      aula_web_key_given(ScriptToken(key.key).c_str(), static_cast<double>(machine.clock.NowMs()));
      typed = true;
    }
    return typed;
  }

  ScreenImage image_;
  ScreenImage shown_image_;  // the image the canvas holds, to find what a frame changed
  std::vector<uint8_t> rgba_;
  ImageState shown_;  // what the canvas last showed: a change means drawing again
  bool drawn_ = false;
  bool line_wait_shown_ = false;  // what the page was last told of machine.typing_line
  uint64_t lines_sent_ = 0;       // the lines typed that the page has had
  int64_t last_yield_ms_ = 0;
  WebRecording recording_;
};

}  // namespace

std::unique_ptr<Display> MakeWebDisplay() { return std::make_unique<WebDisplay>(); }

}  // namespace aula
