// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A table a run wrote (AULA_DATA) read back, in either format: its blocks, each
// with its heading values, its columns and its rows.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace aula_test {

struct DataBlock {
  int cycle = 0;  // 0 for the lines before the first cycle's
  std::vector<std::pair<std::string, double>> heading;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // the fields as written

  // A heading value; NaN, with a test failure, when there is none.
  double Value(const std::string& name) const;
  // The number of a row under a column.
  double Number(size_t row, const std::string& column) const;
  const std::string& Text(size_t row, const std::string& column) const;
};

struct DataFile {
  bool italian = false;  // the byte-order mark, ';' and decimal commas
  std::string program;
  std::vector<DataBlock> blocks;
};

// The file's bytes; a test failure for each line out of place.
DataFile ReadDataFile(const std::string& bytes);

// A number as written in either format, as a double.
double ReadNumber(std::string field);

}  // namespace aula_test
