// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/data_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace aula_test {

namespace {

// Turns the bytes of a table into blocks that tests query by name. ReadDataFile picks the
// separator from the byte-order mark, cuts the text at CRLF and sorts lines by their shape: an
// empty line opens a cycle, pairs with a number are headings until the column names come, and what
// follows is rows. The DataBlock accessors search that structure and report a test failure for a
// missing name.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The whole field must be read: "0,5" becomes "0.5" and passes, while "5V" stops at the V. An
// empty field also ends at '\0', hence the separate test for it.
bool IsNumber(std::string field) {
  for (char& c : field) {
    if (c == ',') c = '.';
  }
  char* end = nullptr;
  std::strtod(field.c_str(), &end);
  return !field.empty() && *end == '\0';
}

size_t ColumnIndex(const DataBlock& block, const std::string& column) {
  for (size_t i = 0; i < block.columns.size(); ++i) {
    if (block.columns[i] == column) return i;
  }
  ADD_FAILURE() << "no column " << column;
  // After the failure the caller goes on with the first column; with no columns at all, Text's
  // range check catches the index.
  return 0;
}

}  // namespace

double ReadNumber(std::string field) {
  for (char& c : field) {
    if (c == ',') c = '.';
  }
  return std::strtod(field.c_str(), nullptr);
}

double DataBlock::Value(const std::string& name) const {
  for (const auto& [heading_name, value] : heading) {
    if (heading_name == name) return value;
  }
  ADD_FAILURE() << "no value " << name << " in block " << cycle;
  return NAN;
}

double DataBlock::Number(size_t row, const std::string& column) const {
  return ReadNumber(Text(row, column));
}

const std::string& DataBlock::Text(size_t row, const std::string& column) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  const size_t index = ColumnIndex(*this, column);
  // A row can be shorter than the columns: ReadDataFile keeps a row whose field count is wrong.
  if (row >= rows.size() || index >= rows[row].size()) {
    ADD_FAILURE() << "no field " << column << " in row " << row;
    return kNone;
  }
  return rows[row][index];
}

DataFile ReadDataFile(const std::string& bytes) {
  DataFile file;
  std::string text = bytes;
  file.italian = text.rfind("\xEF\xBB\xBF", 0) == 0;
  if (file.italian) text.erase(0, 3);
  const char separator = file.italian ? ';' : ',';
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a line without its end: " << text.substr(at);
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (lines.empty()) {
    ADD_FAILURE() << "an empty table";
    return file;
  }
  const std::vector<std::string> first = Split(lines[0], separator);
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], "programma");
  file.program = first.back();
  // Block 0 takes the lines before the first cycle, so blocks.back() is valid from the first line
  // on.
  file.blocks.emplace_back();
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      // A new cycle's block: "ciclo" and its number on the next line.
      EXPECT_LT(i + 1, lines.size());
      if (i + 1 >= lines.size()) break;
      // The increment consumes the "ciclo" line too, or it would be read as a heading.
      const std::vector<std::string> cycle = Split(lines[++i], separator);
      EXPECT_EQ(cycle.size(), 2u);
      EXPECT_EQ(cycle[0], "ciclo");
      file.blocks.emplace_back();
      file.blocks.back().cycle = std::atoi(cycle.back().c_str());
      continue;
    }
    DataBlock& block = file.blocks.back();
    std::vector<std::string> fields = Split(lines[i], separator);
    // Once the columns are set, a row of two numbers can no longer pass for a heading.
    if (block.columns.empty() && fields.size() == 2 && IsNumber(fields[1])) {
      block.heading.emplace_back(fields[0], ReadNumber(fields[1]));
    } else if (block.columns.empty()) {
      block.columns = fields;
    } else {
      EXPECT_EQ(fields.size(), block.columns.size()) << lines[i];
      block.rows.push_back(fields);
    }
  }
  return file;
}

}  // namespace aula_test
