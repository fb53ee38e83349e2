// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/programs_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace aula_test {

// Reads a text file of "key: value" lines into one block per program, where a "program" key opens
// a block and the keys after it gather their values in order. Value gives the first of them, and
// the example input is built from such a value.
std::string ListedProgram::Value(const std::string& key) const {
  auto found = lines.find(key);
  return found == lines.end() ? "" : found->second.front();
}

std::vector<std::string> ListedProgram::Values(const std::string& key) const {
  auto found = lines.find(key);
  return found == lines.end() ? std::vector<std::string>{} : found->second;
}

// "5 10" gives "5\n10\n"; without the key the input is empty.
std::string ListedProgram::ExampleInput() const {
  std::istringstream words(Value("example-input"));
  std::string input;
  std::string word;
  while (words >> word) input += word + "\n";
  return input;
}

std::vector<ListedProgram> ReadPrograms(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<ListedProgram> programs;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t colon = line.find(':');
    // Without a colon, npos + 1 wraps to 0 and the search runs from the line's start, so the check
    // below tests colon on its own.
    const size_t value_start = line.find_first_not_of(" \t", colon + 1);
    if (colon == std::string::npos || value_start == std::string::npos)
      throw std::runtime_error(path + ", line " + std::to_string(number) + ": no \"key: value\"");
    const std::string key = line.substr(0, colon);
    // Only the first colon divides the line, and trailing blanks are dropped: "k: a:b " gives
    // "a:b".
    const std::string value = line.substr(value_start, line.find_last_not_of(" \t") + 1 - value_start);
    if (key == "program") {
      programs.push_back({value, {}});
    } else if (programs.empty()) {
      throw std::runtime_error(path + ", line " + std::to_string(number) + ": before any program");
    } else {
      programs.back().lines[key].push_back(value);
    }
  }
  return programs;
}

std::vector<ListedProgram> ListedPrograms() {
  return ReadPrograms(std::string(AULA_SOURCE_DIR) + "/programs");
}

}  // namespace aula_test
