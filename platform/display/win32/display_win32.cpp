// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window display on Windows, with nothing but Windows itself (GDI): the PC's
// picture as an 8-bit DIB with the 16 colours, stretched by StretchDIBits to the
// place the SDL window gives it (placement.h), pixel for block, never blurred.
// Keys come as WM_KEYDOWN and WM_CHAR; lines are typed on the PC's screen unless
// standard input is a pipe or a file.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/display.h"
#include "platform/display/displays.h"
#include "platform/display/input_lines.h"
#include "platform/display/notices.h"
#include "platform/display/placement.h"
#include "platform/display/screen_image.h"
#include "platform/display/wide_text.h"
#include "platform/display/win32/win32_keys.h"
#include "platform/display/window/scale_choice.h"
#include "platform/display/window/window_actions.h"
#include "platform/machine/exit_status.h"

namespace aula {
namespace {

// How often a wait looks at standard input at the least.
constexpr int64_t kLongestSleepMs = 50;
// How long the window's title tells where a picture of the screen went.
constexpr int64_t kTitleNoticeMs = 3000;
constexpr wchar_t kWindowClass[] = L"aula";

// The program's own name, as its file is called (sinus.exe: sinus).
std::string ProgramName() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, length);
  name = name.substr(name.find_last_of("\\/") + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Lines come from standard input only when it is a pipe or a file; a console or
// NUL means the student types them in the window.
bool StandardInputIsData() {
  const DWORD type = GetFileType(GetStdHandle(STD_INPUT_HANDLE));
  return type == FILE_TYPE_PIPE || type == FILE_TYPE_DISK;
}

// A program started from the Start menu or by a double click got a console of its
// own from Windows, which nobody reads: it goes, so that the window stands alone.
// Started from a console, the program keeps it for its messages and its status.
void LeaveAConsoleOfOurOwn() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

// Room left for the window's frame and title bar when choosing the first size,
// as the SDL window leaves it.
constexpr int kDecorationRoom = 48;

// The largest whole scale of the graphics screen that fits the desktop.
int FirstScale() {
  RECT desktop;
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0)) return 1;
  return std::max(1L, std::min((desktop.right - desktop.left) / kScreenWidth,
                               (desktop.bottom - desktop.top - kDecorationRoom) / kScreenHeight));
}

// An 8-bit DIB's header and its 16 colours.
struct PictureInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
};

class Win32WindowDisplay : public Display {
 public:
  ~Win32WindowDisplay() override { Release(); }

  bool Open() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW;
    window_class.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      return false;
    }
    const DWORD style = WS_OVERLAPPEDWINDOW;
    const int scale = FirstScale();
    RECT frame = {0, 0, kScreenWidth * scale, kScreenHeight * scale};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    title_ = ProgramTitle(ProgramName());
    window_ = CreateWindowExW(0, kWindowClass, Wide(title_).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) return false;
    LeaveAConsoleOfOurOwn();
    ShowWindow(window_, SW_SHOWNORMAL);
    lines_from_input_ = StandardInputIsData();
    return true;
  }

  void Show(const Machine& machine) override {
    const ImageState state = ImageStateOf(machine);
    if (!drawn_ || !(state == shown_)) {
      RenderScreen(machine, state.cursor_lit, &image_);
      shown_ = state;
      drawn_ = true;
      Redraw();
    }
    if (title_notice_until_ms_ && machine.clock.NowMs() >= *title_notice_until_ms_) {
      SetWindowTextW(window_, Wide(title_).c_str());
      title_notice_until_ms_.reset();
    }
  }

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    machine_ = &machine;
    for (;;) {
      typed_ = false;
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      if (typed_ || machine.quit || machine.recording_asked) break;
      const int64_t now = machine.clock.NowMs();
      if (until_ms && now >= *until_ms) break;
      // Only a wait with time left shows: a poll (kbhit) must not draw between frames.
      Show(machine);
      const int64_t sleep_ms = std::max<int64_t>(1, WakeMs(machine, until_ms) - now);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(sleep_ms), QS_ALLINPUT);
    }
    machine_ = nullptr;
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

  void Notify(const Machine& machine, const std::string& notice, bool lasting) override {
    SetWindowTextW(window_, Wide(TitleWithNotice(title_, notice)).c_str());
    title_notice_until_ms_.reset();
    if (!lasting) title_notice_until_ms_ = machine.clock.NowMs() + kTitleNoticeMs;
  }

  void Close(const Machine&, int) override { Release(); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* display = reinterpret_cast<Win32WindowDisplay*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (display == nullptr || display->window_ != window) {
      return DefWindowProcW(window, message, w, l);
    }
    return display->Handle(message, w, l);
  }

  LRESULT Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window_, &paint);
        Paint(dc);
        EndPaint(window_, &paint);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // Paint covers every pixel
      case WM_SIZE:
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
      case WM_CLOSE:
        if (machine_ != nullptr) machine_->quit = kExitNormal;
        return 0;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (IsPrintScreen(static_cast<int>(w))) print_with_shift_ = HeldShift();
        Press(static_cast<int>(w), (l & (1 << 30)) != 0);
        return 0;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Windows hands PrintScreen on only as it is let go, where a press may not
        // have come at all; Shift counts when it was held at either.
        if (IsPrintScreen(static_cast<int>(w))) {
          const bool shift = std::exchange(print_with_shift_, false) || HeldShift();
          Act({shift ? WindowKeyAction::kToggleRecording : WindowKeyAction::kSaveScreen});
        }
        return 0;
      case WM_CHAR:
        Type(static_cast<wchar_t>(w));
        return 0;
      case WM_SYSCHAR:  // Alt with a letter: the window's key, never the program's
        return 0;
      case WM_SYSCOMMAND:
        // Alt or F10 alone would open the window's menu and hold the keyboard.
        if ((w & 0xFFF0) == SC_KEYMENU) return 0;
        break;
      default:
        break;
    }
    return DefWindowProcW(window_, message, w, l);
  }

  static bool HeldShift() { return GetKeyState(VK_SHIFT) < 0; }

  void Press(int virtual_key, bool repeat) {
    const Win32Modifiers held = {GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
                                 HeldShift(), (GetKeyState(VK_NUMLOCK) & 1) != 0};
    const WindowKey key = KeyOfVirtualKey(virtual_key, held);
    if (key.action == WindowKeyAction::kDeliver || !repeat) Act(key);
  }

  void Type(wchar_t character) {
    std::string bytes;
    const WindowKey key = KeyOfCharacter(character, &pending_surrogate_, &bytes);
    if (key.action != WindowKeyAction::kDeliver) {
      Act(key);
      return;
    }
    if (machine_ == nullptr || bytes.empty()) return;
    // The text goes to the program as typed; the title may say a word about it.
    const std::string hint = HintForTyped(*machine_, bytes);
    if (!hint.empty()) Notify(*machine_, hint, false);
    for (char code : bytes) machine_->keyboard.Press(PcKey::Code(static_cast<unsigned char>(code)));
    typed_ = true;
  }

  void Act(const WindowKey& key) {
    if (machine_ == nullptr) return;
    switch (key.action) {
      case WindowKeyAction::kDeliver:
        machine_->keyboard.Press(key.key);
        typed_ = true;
        break;
      case WindowKeyAction::kToggleFullScreen:
        ToggleFullScreen();
        break;
      case WindowKeyAction::kSaveScreen:
        Show(*machine_);
        Notify(*machine_, SaveScreenPicture(image_), false);
        break;
      case WindowKeyAction::kSwitchScale:
        Notify(*machine_, SwitchScale(&scale_mode_), false);
        Redraw();
        break;
      case WindowKeyAction::kSaveData:
        Notify(*machine_, SaveRunData(*machine_), false);
        break;
      case WindowKeyAction::kToggleRecording:
        machine_->recording_asked = true;
        break;
      case WindowKeyAction::kInterrupt:
        machine_->quit = kExitInterrupt;
        break;
      case WindowKeyAction::kNone:
        break;
    }
  }

  // Full screen is a window without a frame over the whole monitor it is on.
  void ToggleFullScreen() {
    if (!full_screen_) {
      MONITORINFO monitor = {};
      monitor.cbSize = sizeof monitor;
      if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
      GetWindowRect(window_, &windowed_);
      SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
      const RECT& all = monitor.rcMonitor;
      SetWindowPos(window_, HWND_TOP, all.left, all.top, all.right - all.left, all.bottom - all.top,
                   SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
      SetWindowLongPtrW(window_, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      SetWindowPos(window_, nullptr, windowed_.left, windowed_.top, windowed_.right - windowed_.left,
                   windowed_.bottom - windowed_.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    full_screen_ = !full_screen_;
    Redraw();
  }

  void Redraw() {
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
  }

  // The picture where PlaceImage puts it, black around it.
  void Paint(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    if (!drawn_) {
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return;
    }
    const ImageRect at =
        PlaceImage(client.right, client.bottom, image_.width, image_.height, scale_mode_);
    PictureInfo info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = image_.width;
    info.header.biHeight = -image_.height;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 16;
    for (int i = 0; i < 16; ++i) {
      const uint32_t rgb = image_.palette[static_cast<size_t>(i)];
      info.colors[i] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                        static_cast<BYTE>(rgb >> 16), 0};
    }
    ExcludeClipRect(dc, at.x, at.y, at.x + at.width, at.y + at.height);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectClipRgn(dc, nullptr);
    SetStretchBltMode(dc, COLORONCOLOR);  // nearest neighbour
    StretchDIBits(dc, at.x, at.y, at.width, at.height, 0, 0, image_.width, image_.height,
                  image_.pixels.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
  }

  // The earliest time something must be done without a message: the image's next
  // wake, the end of a title notice.
  int64_t WakeMs(const Machine& machine, std::optional<int64_t> until_ms) const {
    int64_t wake = NextWakeMs(machine, until_ms, kLongestSleepMs);
    if (title_notice_until_ms_) wake = std::min(wake, *title_notice_until_ms_);
    return wake;
  }

  void Release() {
    if (window_ != nullptr) DestroyWindow(window_);
    window_ = nullptr;
  }

  HWND window_ = nullptr;
  std::string title_;  // the program's Italian title, UTF-8
  Machine* machine_ = nullptr;  // the machine of the wait in progress, for the messages
  bool typed_ = false;          // a key reached the program in this round of messages
  wchar_t pending_surrogate_ = 0;
  bool print_with_shift_ = false;  // Shift was held as PrintScreen went down
  ScreenImage image_;
  ImageState shown_;
  bool drawn_ = false;
  ScaleMode scale_mode_ = LoadScaleChoice();
  bool full_screen_ = false;
  RECT windowed_ = {};  // the window's place before full screen
  std::optional<int64_t> title_notice_until_ms_;
  bool lines_from_input_ = false;
  InputLines input_{0};  // standard input
};

}  // namespace

std::unique_ptr<Display> MakeWindowDisplay() {
  auto display = std::make_unique<Win32WindowDisplay>();
  if (!display->Open()) return nullptr;
  return display;
}

// The window is in the program itself: when none opens, the table's words say why.
std::string WhyNoWindow() { return ""; }

}  // namespace aula
