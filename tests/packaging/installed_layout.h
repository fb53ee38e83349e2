// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What an installation of aula holds, relative to its prefix, written out here from
// the file programs so that the install rules are checked against it rather than
// against themselves.
#pragma once

#include <string>
#include <vector>

#include "tests/support/programs_file.h"

namespace packaging_test {

// The programs an installation holds: those of the file programs.
using aula_test::ListedProgram;
std::vector<ListedProgram> InstalledPrograms();

// A program's icon, share/icons/hicolor/*/apps/<this>.*: aula- and its "icon:".
std::string IconName(const ListedProgram& program);

// share/applications/<this>.PROGRAM.desktop, and the AppStream component's id.
inline constexpr const char* kApplicationId = "it.elettrotecnica.aula";

std::string DesktopEntryPath(const std::string& program);

// Every file an installation holds, sorted.
std::vector<std::string> InstalledFiles();

// The version at the top of packaging/changelog, "X.Y.Z".
std::string ChangelogVersion();

// Who signs the newest entry of packaging/changelog, "Name <address>".
std::string ChangelogMaintainer();

// The key's value in a desktop entry's [Desktop Entry] group, or "" without it.
std::string DesktopEntryValue(const std::string& entry_text, const std::string& key);

}  // namespace packaging_test
