// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/packaging/installed_layout.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace packaging_test {

namespace {

// Reads the file whole, its path relative to AULA_SOURCE_DIR. One that does not open throws, so
// the changelog readers never search an empty text in its place.
std::string ReadSourceFile(const std::string& relative) {
  std::ifstream file(std::string(AULA_SOURCE_DIR) + "/" + relative);
  if (!file) throw std::runtime_error("cannot read " + relative);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::vector<ListedProgram> InstalledPrograms() { return aula_test::ListedPrograms(); }

std::string IconName(const ListedProgram& program) { return "aula-" + program.Value("icon"); }

std::string DesktopEntryPath(const std::string& program) {
  return "share/applications/" + std::string(kApplicationId) + "." + program + ".desktop";
}

std::vector<std::string> InstalledFiles() {
  std::vector<std::string> files = {
      "share/metainfo/" + std::string(kApplicationId) + ".metainfo.xml",
      "share/man/man7/aula.7.gz",
      "share/man/it/man7/aula.7.gz",
      "share/doc/aula/changelog.gz",
      "share/doc/aula/copyright",
  };
  // Programs may share an icon; the set keeps its files from being listed twice.
  std::set<std::string> icons;
  for (const ListedProgram& program : InstalledPrograms()) {
    files.push_back("bin/" + program.name);
    files.push_back(DesktopEntryPath(program.name));
    files.push_back("share/man/man1/" + program.name + ".1.gz");
    icons.insert(IconName(program));
  }
  for (const std::string& family : icons) {
    files.push_back("share/icons/hicolor/scalable/apps/" + family + ".svg");
    // Nine sizes and the drawing make ten files for each icon, 16 giving the folder 16x16.
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
      std::string folder = std::to_string(size) + "x" + std::to_string(size);
      files.push_back("share/icons/hicolor/" + folder + "/apps/" + family + ".png");
    }
  }
#ifdef AULA_TEST_WINDOW_MODULE
  files.push_back("lib/aula/modules/aula-window.so");
#endif
  // The install test sorts the paths it finds and compares the two vectors element by element, so
  // both need the same order.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ChangelogVersion() {
  std::string changelog = ReadSourceFile("packaging/changelog");
  std::smatch match;
  if (!std::regex_search(changelog, match, std::regex(R"(^aula \(([^)]+)\) )"))) {
    throw std::runtime_error("packaging/changelog does not start with an entry of aula");
  }
  return match[1];
}

std::string ChangelogMaintainer() {
  std::string changelog = ReadSourceFile("packaging/changelog");
  std::smatch match;
  // The search stops at the first signature from the top, hence the newest entry's. Two spaces
  // must follow the closing bracket; they stay outside the captured "Name <address>".
  if (!std::regex_search(changelog, match, std::regex(R"(\n -- ([^<]+<[^>]+>)  )"))) {
    throw std::runtime_error("packaging/changelog has no line of its maintainer");
  }
  return match[1];
}

std::string DesktopEntryValue(const std::string& entry_text, const std::string& key) {
  std::istringstream lines(entry_text);
  std::string line;
  bool in_entry_group = false;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] == '[') {
      // Any other group's header ends the search until [Desktop Entry] comes again, so a
      // same-named key elsewhere is passed over.
      in_entry_group = line == "[Desktop Entry]";
    } else if (in_entry_group && line.rfind(key + "=", 0) == 0) {
      return line.substr(key.size() + 1);
    }
  }
  // A key present with no value gives the same result.
  return "";
}

}  // namespace packaging_test
