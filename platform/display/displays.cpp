// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/displays.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace aula {

// Each row's make-function, and the terminal's settings check, are defined in the
// display's own folder. A build without the display has none to name: its
// aula_display() line in CMake defines AULA_HAVE_NAME_DISPLAY where it has it.
#ifdef AULA_HAVE_WINDOW_DISPLAY
std::unique_ptr<Display> MakeWindowDisplay();  // window/window_loader.cpp, win32/ on Windows
std::string WhyNoWindow();                     // same file
constexpr OpenDisplayFunction kOpenWindow = MakeWindowDisplay;
constexpr WhyNotOpenFunction kWhyNoWindow = WhyNoWindow;
#else
constexpr OpenDisplayFunction kOpenWindow = nullptr;
constexpr WhyNotOpenFunction kWhyNoWindow = nullptr;
#endif

#ifdef AULA_HAVE_TERMINAL_DISPLAY
std::unique_ptr<Display> MakeTerminalDisplay();  // terminal/display_terminal.cpp
std::string TerminalSettingsError();             // AULA_TERMINAL_PICTURE, same file
constexpr OpenDisplayFunction kOpenTerminal = MakeTerminalDisplay;
constexpr SettingsErrorFunction kTerminalSettingsError = TerminalSettingsError;
#else
constexpr OpenDisplayFunction kOpenTerminal = nullptr;
constexpr SettingsErrorFunction kTerminalSettingsError = nullptr;
#endif

std::unique_ptr<Display> MakeHeadlessDisplay();  // headless/display_headless.cpp, in every build

#ifdef AULA_HAVE_WEB_DISPLAY
std::unique_ptr<Display> MakeWebDisplay();  // web/display_web.cpp
constexpr OpenDisplayFunction kOpenWeb = MakeWebDisplay;
#else
constexpr OpenDisplayFunction kOpenWeb = nullptr;
#endif

namespace {

// The table of displays, for every build. Natively, AULA_SCREEN=auto tries the
// window, then the terminal, then headless; in the browser the page's canvas is
// the only screen, whatever is asked.
constexpr DisplayRow kAllDisplays[] = {
    {.name = "window",
     .open = kOpenWindow,
     .missing = "this build has no window display (SDL2 was not found when it was built)",
     .cannot_open = "no window system answers, so no window can be opened",
     .instead = "terminal",
     .instead_said = "using the terminal or headless",
     .automatic = true,
     .why_not_open = kWhyNoWindow},
    {.name = "terminal",
     .open = kOpenTerminal,
     .missing = "this build has no terminal display",
     .cannot_open = "the terminal cannot be opened (standard output is not a terminal, or "
                    "/dev/tty does not open)",
     .instead = "headless",
     .instead_said = "running headless",
     .automatic = true,
     .settings_error = kTerminalSettingsError},
    {.name = "headless", .open = MakeHeadlessDisplay, .automatic = true},
    {.name = "web", .open = kOpenWeb, .automatic = true, .builds = DisplayBuilds::kPage},
};

#ifdef __EMSCRIPTEN__
constexpr bool kPage = true;
#else
constexpr bool kPage = false;
#endif

// The page's own display: its first row that AULA_SCREEN=auto tries.
constexpr std::string_view PageDisplay() {
  for (const DisplayRow& row : kAllDisplays) {
    if (row.builds != DisplayBuilds::kNative && row.automatic) return row.name;
  }
  return "";
}

constexpr size_t kRowsInTable =
    std::count_if(std::begin(kAllDisplays), std::end(kAllDisplays),
                  [](const DisplayRow& row) { return InTable(row, kPage); });

// This build's table, made from the one above when the program is compiled.
constexpr std::array<DisplayRow, kRowsInTable> kDisplays = [] {
  std::array<DisplayRow, kRowsInTable> table{};
  size_t next = 0;
  for (const DisplayRow& row : kAllDisplays) {
    if (InTable(row, kPage)) table[next++] = AsBuilt(row, kPage, PageDisplay());
  }
  return table;
}();

// Opens the row or, failing that, what it says to use instead, silently.
std::unique_ptr<Display> OpenQuietly(std::span<const DisplayRow> table, const DisplayRow* row) {
  for (int hops = 0; row != nullptr && hops <= static_cast<int>(table.size()); ++hops) {
    if (row->open != nullptr) {
      if (auto display = row->open()) return display;
    }
    row = FindDisplay(table, row->instead);
  }
  return nullptr;
}

}  // namespace

std::span<const DisplayRow> AllDisplays() { return kAllDisplays; }
std::span<const DisplayRow> DisplayTable() { return kDisplays; }

const DisplayRow* FindDisplay(std::span<const DisplayRow> table, std::string_view name) {
  auto row = std::find_if(table.begin(), table.end(),
                          [name](const DisplayRow& each) { return each.name == name; });
  return row == table.end() ? nullptr : &*row;
}

OpenedDisplay OpenDisplay(std::span<const DisplayRow> table, std::string_view name,
                          SayFunction say_now) {
  OpenedDisplay opened;
  if (name == kAutomaticDisplay) {
    for (const DisplayRow& row : table) {
      if (!row.automatic || row.open == nullptr) continue;
      if ((opened.display = row.open())) return opened;
    }
    opened.notice = "no display can be opened";
    return opened;
  }
  const DisplayRow* row = FindDisplay(table, name);
  if (row == nullptr) {
    opened.notice = "there is no display called \"" + std::string(name) + "\"";
    return opened;
  }
  if (row->open != nullptr && (opened.display = row->open())) return opened;
  std::string why(row->open == nullptr ? row->missing : row->cannot_open);
  if (row->open != nullptr && row->why_not_open != nullptr) {
    if (std::string known = row->why_not_open(); !known.empty()) why = known;
  }
  if (!why.empty()) {
    opened.notice = why + "; " + std::string(row->instead_said);
    if (say_now != nullptr) say_now(opened.notice);
  }
  opened.display = OpenQuietly(table, FindDisplay(table, row->instead));
  if (!opened.display) opened.notice = "no display can be opened";
  return opened;
}

std::string DisplaySettingsError(std::span<const DisplayRow> table) {
  for (const DisplayRow& row : table) {
    if (row.settings_error == nullptr) continue;
    if (std::string error = row.settings_error(); !error.empty()) return error;
  }
  return "";
}

}  // namespace aula
