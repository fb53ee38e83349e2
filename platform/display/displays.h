// The table of displays, as a video system's table of drivers: each row names a
// display as AULA_SCREEN does, says how to open it and, when this build has
// none, why. Choosing, refusing and reporting a missing display all read it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/display/display.h"

namespace aula {

using OpenDisplayFunction = std::unique_ptr<Display> (*)();
// Why the display's own settings cannot be used; empty when they can.
using SettingsErrorFunction = std::string (*)();

struct DisplayRow {
  std::string_view name;  // as AULA_SCREEN names it
  // Gives the display, or nullptr when it cannot be opened here and now;
  // nullptr itself when this build has no such display.
  OpenDisplayFunction open;
  std::string_view missing;      // why this build has none
  std::string_view cannot_open;  // why it may not open here and now
  // The row the run goes on with when this one is missing or does not open, and
  // how the message says so; without words the run goes on silently.
  std::string_view instead;
  std::string_view instead_said;
  bool automatic;  // tried, in the table's order, for AULA_SCREEN=auto
  // Checks the settings only this display reads (AULA_TERMINAL_PICTURE); nullptr
  // when it has none.
  SettingsErrorFunction settings_error;
};

// This build's table.
std::span<const DisplayRow> DisplayTable();
// The row of that name; nullptr when there is none.
const DisplayRow* FindDisplay(std::span<const DisplayRow> table, std::string_view name);

// The name that asks for the first automatic row that opens.
constexpr std::string_view kAutomaticDisplay = "auto";

// The display a name asks for, and what the run must say about it: why the one
// asked for is missing, and what is used instead. nullptr only when nothing opens.
struct OpenedDisplay {
  std::unique_ptr<Display> display;
  std::string notice;  // empty when there is nothing to say
};
OpenedDisplay OpenDisplay(std::span<const DisplayRow> table, std::string_view name);

// The first row's word against its own settings, whichever display is asked for,
// so that a mistyped setting is said before a run that would not use it; empty
// when every row's settings can be used.
std::string DisplaySettingsError(std::span<const DisplayRow> table);

// The displays themselves, each in its own file or folder.
// No terminal control, no window: lines from standard input, keys only from the script.
std::unique_ptr<Display> MakeHeadlessDisplay();
// The terminal the run was started from; nullptr when it cannot be opened.
std::unique_ptr<Display> MakeTerminalDisplay();
// What is wrong with AULA_TERMINAL_PICTURE; empty when nothing is.
std::string TerminalSettingsError();
// A desktop window; nullptr when no window system answers.
std::unique_ptr<Display> MakeWindowDisplay();
// The web page's canvas.
std::unique_ptr<Display> MakeWebDisplay();

}  // namespace aula
