// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
// Why the display did not open just now, when it knows better than cannot_open
// says (the window's module is missing); empty when it does not.
using WhyNotOpenFunction = std::string (*)();

// The builds that have a row's display: the programs run natively, the page, or both.
enum class DisplayBuilds { kNative, kPage, kBoth };

struct DisplayRow {
  std::string_view name = {};  // as AULA_SCREEN names it
  // Gives the display, or nullptr when it cannot be opened here and now;
  // nullptr itself when this build has no such display.
  OpenDisplayFunction open = nullptr;
  std::string_view missing = {};      // why this build has none
  std::string_view cannot_open = {};  // why it may not open here and now
  // The row the run goes on with when this one is missing or does not open, and
  // how the message says so; without words the run goes on silently.
  std::string_view instead = {};
  std::string_view instead_said = {};
  bool automatic = false;  // tried, in the table's order, for AULA_SCREEN=auto
  // Checks the settings only this display reads (AULA_TERMINAL_PICTURE); nullptr
  // when it has none.
  SettingsErrorFunction settings_error = nullptr;
  // The page's column. Natively a row of the page alone is not a name at all; in
  // the page a row of the native build alone names the page's own display (AsBuilt).
  DisplayBuilds builds = DisplayBuilds::kNative;
  WhyNotOpenFunction why_not_open = nullptr;  // said in place of cannot_open, when it knows
};

// Every row of every build, in one list: the table of displays as written.
std::span<const DisplayRow> AllDisplays();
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
// The notice is given to say_now, when there is one, before the display used
// instead opens (a terminal's picture would cover it).
using SayFunction = void (*)(const std::string&);
OpenedDisplay OpenDisplay(std::span<const DisplayRow> table, std::string_view name,
                          SayFunction say_now = nullptr);

// The first row's word against its own settings, whichever display is asked for,
// so that a mistyped setting is said before a run that would not use it; empty
// when every row's settings can be used.
std::string DisplaySettingsError(std::span<const DisplayRow> table);

// Whether a build's table has the row, and the row as that build has it. The
// page's table has every row, as a student's link may name any display: a row of
// the native build alone becomes a name for the page's own display (page_display),
// used without a word. The native table has no row of the page alone.
constexpr bool InTable(const DisplayRow& row, bool page) {
  return page || row.builds != DisplayBuilds::kPage;
}
constexpr DisplayRow AsBuilt(const DisplayRow& row, bool page, std::string_view page_display) {
  if (page && row.builds == DisplayBuilds::kNative)
    return {.name = row.name, .instead = page_display};
  return row;
}

}  // namespace aula
