// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The file programs as the tests read it: each program's block, key by key, as the
// build reads it to make the programs' surfaces (its head says what each key means).
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace aula_test {

struct ListedProgram {
  std::string name;
  std::map<std::string, std::vector<std::string>> lines;  // each key's values, in order

  // The key's value, or "" when the program has none.
  std::string Value(const std::string& key) const;
  // Every value of a key the program may have many of ("spoken").
  std::vector<std::string> Values(const std::string& key) const;
  // Its example run: the standard input, a line for each of "example-input"'s
  // words, and "example-keys".
  std::string ExampleInput() const;
  std::string ExampleKeys() const { return Value("example-keys"); }
};

// Test names show the program.
inline void PrintTo(const ListedProgram& program, std::ostream* out) { *out << program.name; }

// The programs of the file at `path`, in its order; a line that is neither a comment,
// nor blank, nor "key: value" after a "program:" line throws.
std::vector<ListedProgram> ReadPrograms(const std::string& path);

// The source tree's file programs (AULA_SOURCE_DIR/programs).
std::vector<ListedProgram> ListedPrograms();

}  // namespace aula_test
