// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window display: the PC's monitor in one desktop window (SDL2). The text
// screen and the graphics screen fill the window (or, as the student chooses
// with Alt+S, are scaled by whole numbers only), centred and letterboxed; keys
// come from the window, lines from the window's line editor or, when standard
// input is a pipe or a file, from standard input.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/display.h"
#include "platform/display/input_lines.h"
#include "platform/display/notices.h"
#include "platform/display/placement.h"
#include "platform/display/screen_image.h"
#include "platform/display/window/scale_choice.h"
#include "platform/display/window/window_actions.h"
#include "platform/display/window/window_keys.h"
#include "platform/display/window/window_module.h"
#include "platform/display/window/window_renderer.h"
#include "platform/machine/exit_status.h"

namespace aula {
namespace {

// Checked by every wait: a signal only sets it, and the run ends cleanly from there.
volatile std::sig_atomic_t signal_status = 0;

void OnEndingSignal(int signal_number) { signal_status = kExitSignalBase + signal_number; }

void CatchEndingSignals(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

// How often a wait looks at the signals and at standard input at the least.
constexpr int64_t kLongestSleepMs = 50;
// How long the window's title tells where a picture of the screen went.
constexpr int64_t kTitleNoticeMs = 3000;
// Room left for the window's frame and title bar when choosing the first size.
constexpr int kDecorationRoom = 48;

// The real window systems the environment names, for SDL: never its offscreen
// driver, whose window nobody sees. Wayland is tried only where a session names
// it, as its library otherwise complains on standard error.
std::string WindowSystems() {
  std::string drivers;
  for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(driver);
  }
  return drivers;
}

// Lines come from standard input only when it is a pipe, a file or a socket;
// a terminal, /dev/null or no input at all means the student types them here.
bool StandardInputIsData() {
  struct stat input;
  if (isatty(STDIN_FILENO) || fstat(STDIN_FILENO, &input) != 0) return false;
  return S_ISFIFO(input.st_mode) || S_ISREG(input.st_mode) || S_ISSOCK(input.st_mode);
}

// Xlib ends the process with status 1 when its connection breaks (the X server
// killed, the SSH tunnel closed); a run ends then as when its terminal goes away.
int OnWindowSystemLost(void* /*display*/) {
  static const char kMessage[] = "aula: the window system went away\n";
  if (write(STDERR_FILENO, kMessage, sizeof kMessage - 1) < 0) {
    // nothing more can be said
  }
  std::exit(kExitHangUp);  // the window system went away, as a terminal hangs up
}

// Xlib's own handler ends the process with status 1 on any protocol error, such as
// an event still naming a window that a busy server has already let go: nothing a
// lesson should stop for, so such an error is let pass.
int LetProtocolErrorPass(void* /*display*/, void* /*error*/) { return 0; }

// Xlib's handlers serve every connection of the process, and SDL keeps the ones
// it finds beneath its own, putting them back before it closes its connections,
// just when the last errors of a window already gone arrive. So they are set
// before SDL starts, through the library SDL will open at run time; it stays
// loaded for the rest of the process, as the handlers live in it.
void HandleWindowSystemErrors(const std::string& drivers) {
  if (drivers.find("x11") == std::string::npos) return;
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
  if (xlib == nullptr) return;
  using IoHandler = int (*)(void*);
  using ErrorHandler = int (*)(void*, void*);
  auto set_io_handler =
      reinterpret_cast<IoHandler (*)(IoHandler)>(dlsym(xlib, "XSetIOErrorHandler"));
  auto set_error_handler =
      reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(xlib, "XSetErrorHandler"));
  if (set_io_handler != nullptr) set_io_handler(OnWindowSystemLost);
  if (set_error_handler != nullptr) set_error_handler(LetProtocolErrorPass);
}

class WindowDisplay : public Display {
 public:
  ~WindowDisplay() override { Release(); }

  // False when no window system answers or the window cannot be made.
  bool Open() {
    const std::string drivers = WindowSystems();
    if (drivers.empty()) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");    // our own handlers end the run
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: never blurred
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");          // presenting must not hold the program
    HandleWindowSystemErrors(drivers);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    sdl_started_ = true;
    const int scale = FirstScale();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, kScreenWidth * scale, kScreenHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) return false;
    // The renderer may make the window again for its own pixel format: it is shown
    // only once it is the one that stays.
    renderer_ = CreateWindowRenderer(window_);
    if (renderer_ == nullptr) return false;
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_ShowWindow(window_);
    text_texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          kTextImageWidth, kTextImageHeight);
    graphics_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (text_texture_ == nullptr || graphics_texture_ == nullptr) return false;
    SDL_StartTextInput();
    lines_from_input_ = StandardInputIsData();
    CatchEndingSignals(OnEndingSignal);
    Present();
    return true;
  }

  void Show(const Machine& machine) override {
    const ImageState state = ImageStateOf(machine);
    if (!drawn_ || !(state == shown_)) {
      RenderScreen(machine, state.cursor_lit, &image_);
      const RowSpan changed = drawn_ ? ChangedRows(uploaded_, image_) : RowSpan{0, image_.height};
      if (changed.count > 0) {
        Upload(changed);
        uploaded_.pixels = image_.pixels;
        uploaded_.width = image_.width;
        uploaded_.height = image_.height;
        uploaded_.palette = image_.palette;
        unpresented_rows_ = JoinRows(unpresented_rows_, changed);
        needs_present_ = true;
      }
      if (!drawn_ || ModeOfImage() != shown_.mode) whole_present_ = true;
      shown_ = state;
      drawn_ = true;
    }
    if (title_notice_until_ms_ && machine.clock.NowMs() >= *title_notice_until_ms_) {
      SDL_SetWindowTitle(window_, title_.c_str());
      title_notice_until_ms_.reset();
    }
    if (needs_present_) Present();
  }

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    SDL_Event event;
    for (;;) {
      bool typed = false;
      while (SDL_PollEvent(&event)) typed |= Handle(machine, event);
      if (signal_status != 0) machine.quit = static_cast<int>(signal_status);
      if (typed || machine.quit || machine.recording_asked) return;
      const int64_t now = machine.clock.NowMs();
      if (until_ms && now >= *until_ms) return;
      // Only a wait with time left shows: a poll (kbhit) must not present between frames.
      Show(machine);
      const int64_t sleep_ms = std::max<int64_t>(1, WakeMs(machine, until_ms) - now);
      if (SDL_WaitEventTimeout(&event, static_cast<int>(sleep_ms))) {
        if (Handle(machine, event)) return;
      }
    }
  }

  bool TypesLines() const override { return !lines_from_input_; }

  // A line of standard input, the window kept alive while it is awaited.
  bool ReadLine(Machine& machine, std::string* line) override {
    return input_.AwaitLine(line, kLongestSleepMs, [&] {
      Wait(machine, machine.clock.NowMs());
      return !machine.quit;
    });
  }

  bool HasKeyboard() const override { return true; }
  bool LosesScreenOnClose() const override { return true; }
  bool SavesData() const override { return true; }

  void Close(const Machine&, int) override { Release(); }

 private:
  // The largest whole scale of the graphics screen that fits the desktop.
  static int FirstScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(
        1, std::min(usable.w / kScreenWidth, (usable.h - kDecorationRoom) / kScreenHeight));
  }

  SDL_Texture* TextureOf(ScreenMode mode) const {
    return mode == ScreenMode::kText ? text_texture_ : graphics_texture_;
  }

  // Brings the rows of the texture that changed up to date.
  void Upload(RowSpan rows) {
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Texture* texture = TextureOf(ModeOfImage());
    const SDL_Rect band = {0, rows.first, image_.width, rows.count};
    if (SDL_LockTexture(texture, &band, &pixels, &pitch) != 0) return;
    ToXrgbRows(image_, rows, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture);
  }

  ScreenMode ModeOfImage() const {
    return image_.height == kTextImageHeight ? ScreenMode::kText : ScreenMode::kGraphics;
  }

  // The software renderer draws into the window's own pixels, which keep what was
  // presented: there only the rows that changed are scaled again, when the scale
  // is whole downwards, so that they fall on whole rows of the window. A GPU
  // renderer's buffer is lost at each present, so it draws the whole window.
  void Present() {
    std::optional<ImageRect> at;
    if (drawn_) {
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(renderer_, &width, &height);
      at = PlaceImage(width, height, image_.width, image_.height, scale_mode_);
    }
    const bool band_only = at && software_ && !whole_present_ && at->height % image_.height == 0;
    if (!band_only) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    if (at) {
      SDL_Rect source = {0, 0, image_.width, image_.height};
      SDL_Rect target = {at->x, at->y, at->width, at->height};
      if (band_only) {
        const int scale = at->height / image_.height;
        source.y = unpresented_rows_.first;
        source.h = unpresented_rows_.count;
        target.y += unpresented_rows_.first * scale;
        target.h = unpresented_rows_.count * scale;
      }
      SDL_RenderCopy(renderer_, TextureOf(ModeOfImage()), &source, &target);
    }
    SDL_RenderPresent(renderer_);
    needs_present_ = false;
    whole_present_ = false;
    unpresented_rows_ = {};
  }

  void PresentWhole() {
    needs_present_ = true;
    whole_present_ = true;
  }

  // The earliest time something must be done without an event: the image's next
  // wake, the end of a title notice; a look at the signals at the latest.
  int64_t WakeMs(const Machine& machine, std::optional<int64_t> until_ms) const {
    int64_t wake = NextWakeMs(machine, until_ms, kLongestSleepMs);
    if (title_notice_until_ms_) wake = std::min(wake, *title_notice_until_ms_);
    return wake;
  }

  // Acts on one event; true when it gave the program a key.
  bool Handle(Machine& machine, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        machine.quit = kExitNormal;
        return false;
      case SDL_WINDOWEVENT:
        OnWindowEvent(machine, event.window.event);
        return false;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        drawn_ = false;
        PresentWhole();
        return false;
      case SDL_TEXTINPUT:
        if (std::exchange(drop_text_of_key_, false)) return false;
        Hint(machine, event.text.text);
        TypeText(machine.keyboard, event.text.text);
        return true;
      case SDL_KEYDOWN:
        drop_text_of_key_ = false;
        return Press(machine, event.key);
      default:
        return false;
    }
  }

  // What the student types goes to the program as typed; the title may say a word about it.
  void Hint(const Machine& machine, std::string_view typed) {
    const std::string hint = HintForTyped(machine, typed);
    if (!hint.empty()) Notify(machine, hint, false);
  }

  void OnWindowEvent(Machine& machine, uint8_t what) {
    switch (what) {
      case SDL_WINDOWEVENT_CLOSE:
        machine.quit = kExitNormal;
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
        PresentWhole();
        break;
      default:
        break;
    }
  }

  bool Press(Machine& machine, const SDL_KeyboardEvent& press) {
    const WindowKey key = KeyOfPress(press.keysym.sym, press.keysym.mod);
    switch (key.action) {
      case WindowKeyAction::kDeliver:
        machine.keyboard.Press(key.key);
        return true;
      case WindowKeyAction::kToggleFullScreen:
        if (!press.repeat) ToggleFullScreen();
        return false;
      case WindowKeyAction::kSaveScreen:
        if (!press.repeat) SaveScreen(machine);
        return false;
      case WindowKeyAction::kSwitchScale:
        if (!press.repeat) SwitchScale(machine);
        return false;
      case WindowKeyAction::kToggleRecording:
        if (!press.repeat) machine.recording_asked = true;
        return false;
      case WindowKeyAction::kSaveData:
        if (!press.repeat) SaveData(machine);
        return false;
      case WindowKeyAction::kInterrupt:
        machine.quit = kExitInterrupt;
        return false;
      case WindowKeyAction::kNone:
        return false;
    }
    return false;
  }

  void ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    PresentWhole();
  }

  // A picture of the screen as the window shows it now, named in the title for a moment
  // (in ASCII: X11 titles go through the locale's character set).
  void SaveScreen(const Machine& machine) {
    Show(machine);
    Notify(machine, SaveScreenPicture(image_), false);
  }

  // The run's values so far, as the table AULA_DATA writes, beside the pictures.
  void SaveData(const Machine& machine) {
    Notify(machine, SaveRunData(machine), false);
    // The letter's text input that follows the key press is not the program's.
    drop_text_of_key_ = true;
  }

  // Whole-number scales only, or the picture filling the window: remembered for the next run.
  void SwitchScale(const Machine& machine) {
    const std::string notice = aula::SwitchScale(&scale_mode_);
    PresentWhole();
    Notify(machine, notice, false);
    // The letter's text input that follows the key press is not the program's.
    drop_text_of_key_ = true;
  }

  void Notify(const Machine& machine, const std::string& notice, bool lasting) override {
    SDL_SetWindowTitle(window_, TitleWithNotice(title_, notice).c_str());
    title_notice_until_ms_.reset();
    if (!lasting) title_notice_until_ms_ = machine.clock.NowMs() + kTitleNoticeMs;
  }

  void Release() {
    if (text_texture_) SDL_DestroyTexture(text_texture_);
    if (graphics_texture_) SDL_DestroyTexture(graphics_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_started_) {
      SDL_Quit();
      CatchEndingSignals(SIG_DFL);
    }
    text_texture_ = graphics_texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    sdl_started_ = false;
  }

  const std::string title_ = ProgramTitle(program_invocation_short_name);  // the title bar's
  bool sdl_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* text_texture_ = nullptr;
  SDL_Texture* graphics_texture_ = nullptr;
  bool software_ = false;  // SDL's software renderer, drawing into the window's pixels
  ScreenImage image_;
  ScreenImage uploaded_;  // what the texture holds, to find the rows that change
  ImageState shown_;      // what the window last showed: a change means drawing again
  bool drawn_ = false;    // image_ and its texture hold the machine's screen
  bool needs_present_ = true;
  ScaleMode scale_mode_ = LoadScaleChoice();
  bool drop_text_of_key_ = false;  // the key just pressed was the window's, not text
  bool whole_present_ = true;      // the whole window is drawn again, not only the rows changed
  RowSpan unpresented_rows_;       // rows uploaded since the last present
  std::optional<int64_t> title_notice_until_ms_;
  bool lines_from_input_ = false;
  InputLines input_{STDIN_FILENO};
};

}  // namespace

std::unique_ptr<Display> MakeSdlWindowDisplay() {
  auto display = std::make_unique<WindowDisplay>();
  if (!display->Open()) return nullptr;
  return display;
}

}  // namespace aula
