#include "platform/display/displays.h"

#include <algorithm>

namespace aula {

namespace {

#ifdef __EMSCRIPTEN__

// In the browser the page's canvas is the only screen, whatever is asked.
constexpr DisplayRow kDisplays[] = {
    {"web", MakeWebDisplay, "", "", "", "", true, nullptr},
    {"window", nullptr, "", "", "web", "", false, nullptr},
    {"terminal", nullptr, "", "", "web", "", false, nullptr},
    {"headless", nullptr, "", "", "web", "", false, nullptr},
};

#else

#ifdef AULA_HAVE_SDL2
constexpr OpenDisplayFunction kOpenWindow = MakeWindowDisplay;
#else
constexpr OpenDisplayFunction kOpenWindow = nullptr;
#endif

#ifdef AULA_HAVE_TERMINAL
constexpr OpenDisplayFunction kOpenTerminal = MakeTerminalDisplay;
constexpr SettingsErrorFunction kTerminalSettingsError = TerminalSettingsError;
#else
constexpr OpenDisplayFunction kOpenTerminal = nullptr;
constexpr SettingsErrorFunction kTerminalSettingsError = nullptr;
#endif

constexpr DisplayRow kDisplays[] = {
    {"window", kOpenWindow,
     "this build has no window display (SDL2 was not found when it was built)",
     "no window system answers, so no window can be opened", "terminal",
     "using the terminal or headless", true, nullptr},
    {"terminal", kOpenTerminal, "this build has no terminal display",
     "the terminal cannot be opened (standard output is not a terminal, or /dev/tty does not open)",
     "headless", "running headless", true, kTerminalSettingsError},
    {"headless", MakeHeadlessDisplay, "", "", "", "", true, nullptr},
};

#endif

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

std::span<const DisplayRow> DisplayTable() { return kDisplays; }

const DisplayRow* FindDisplay(std::span<const DisplayRow> table, std::string_view name) {
  auto row = std::find_if(table.begin(), table.end(),
                          [name](const DisplayRow& each) { return each.name == name; });
  return row == table.end() ? nullptr : &*row;
}

OpenedDisplay OpenDisplay(std::span<const DisplayRow> table, std::string_view name) {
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
  std::string_view why = row->open == nullptr ? row->missing : row->cannot_open;
  if (!why.empty()) opened.notice = std::string(why) + "; " + std::string(row->instead_said);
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
