// What an installation of aula holds, relative to its prefix, written out here so
// that the install rules are checked against it rather than against themselves.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace packaging_test {

struct InstalledProgram {
  const char* name;    // the program, in bin/
  const char* family;  // its icon: aula-rc or aula-phasor
  // A whole headless run that ends with status 0: its standard input and AULA_KEYS.
  const char* input;
  const char* keys;
};

inline constexpr InstalledProgram kInstalledPrograms[] = {
    {"chargedcap", "aula-rc", "10\n5\n1\n1\n5\n4\n", "x x x b"},
    {"emptycap", "aula-rc", "10\n1\n1\n5\n4\n", "x x x b"},
    {"sinusoid", "aula-phasor", "30\n", "x x x x"},
    {"sinus", "aula-phasor", "90\n0\n", "x x x b"},
};

// Test names show the program, not its bytes.
inline void PrintTo(const InstalledProgram& program, std::ostream* out) { *out << program.name; }

// share/applications/<this>.PROGRAM.desktop, and the AppStream component's id.
inline constexpr const char* kApplicationId = "it.elettrotecnica.aula";

std::string DesktopEntryPath(const std::string& program);

// Every file an installation holds, sorted.
std::vector<std::string> InstalledFiles();

// The version at the top of packaging/changelog, "X.Y.Z".
std::string ChangelogVersion();

// Who signs the newest entry of packaging/changelog, "Name <address>".
std::string ChangelogMaintainer();

// The title the web page's list gives the program, which its menu entry shares.
std::string PageTitle(const std::string& program);

// The key's value in a desktop entry's [Desktop Entry] group, or "" without it.
std::string DesktopEntryValue(const std::string& entry_text, const std::string& key);

}  // namespace packaging_test
