// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The values a program computed, kept as a table for the lab report (AULA_DATA,
// the window's Ctrl+D, the page's "Esporta dati"): a block for each cycle, headed
// by the values typed and derived, then a row for each step or frame, and the
// whole as a CSV file a spreadsheet opens.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace aula {

// One value of a row: a number as the program stored it, or a word that lasts
// the whole run (a literal, such as the phase "carica").
struct DataField {
  const char* column;
  double number = 0;
  const char* text = nullptr;
};

enum class DataFormat {
  kItalian,  // ';' between fields, a decimal comma, UTF-8 with its byte-order mark
  kPlain,    // ',' between fields, a decimal point, UTF-8
};

class DataTable {
 public:
  // From now on the values are kept, under the program's name, for a file in format.
  void Keep(std::string program, DataFormat format);
  bool kept() const { return kept_; }

  // A new block: the next cycle's heading values and rows follow.
  void StartBlock();
  // A named value of the block's heading, such as a value typed.
  void AddValue(std::string_view name, double value);
  // Values of a row under their columns. Fields that begin with the block's first
  // column begin a new row; others complete the row begun last.
  void AddFields(const DataField* fields, size_t count);

  // The table as a file: the program, then each block's heading values, a header
  // row with the column names and the rows; an empty line between blocks. Every
  // number has the fewest digits that read back as the same double.
  std::string Csv() const;

 private:
  // One value of the row being made: a number, or a word when text is set; a
  // column the row has no value under holds an empty word.
  struct Cell {
    double number = 0;
    const char* text = "";
  };
  struct Block {
    int cycle = 0;  // 0: the values before the first cycle, and those of a program without cycles
    std::vector<std::pair<std::string, double>> heading;
    std::vector<std::string> columns;
    // The rows made, as the file's lines: a long run's rows take no more room than
    // their text. The row being made waits in cells, as its last field may come later.
    std::string rows;
    std::vector<Cell> cells;
    bool has_rows = false;
  };
  size_t ColumnOf(Block& block, const char* column);
  // The fields of a row under the block's columns, and the line's end.
  void AppendRow(const Block& block, const std::vector<Cell>& cells, std::string* out) const;

  bool kept_ = false;
  std::string program_;
  DataFormat format_ = DataFormat::kItalian;
  std::vector<Block> blocks_;
};

}  // namespace aula
