// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A console's character cells as the terminal painter's escape output leaves
// them, for a Windows console that does not read escape sequences itself (before
// Windows 10, and wine's): the painter writes the same bytes for every terminal,
// and the console is then given these cells with its own calls. What is read is
// what the painter sends: cursor moves, erases, the 16 colours of SGR, the
// cursor shown or hidden, UTF-8 text; anything else is passed over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aula {

// A cell as the console keeps it: a UTF-16 character (one outside the BMP shows
// as '?') and the console's attribute byte, the PC's own: colour numbers in the
// PC's order (blue 1, green 2, red 4, bright 8), foreground low, background high.
struct ConsoleCell {
  char16_t glyph = u' ';
  uint16_t attributes = 0x07;
  bool operator==(const ConsoleCell&) const = default;
};

// The rows that changed since they were last taken, first to last.
struct ChangedRows {
  int first = 0;
  int last = 0;
};

class ConsoleCells {
 public:
  // plain: the console's own attributes, for SGR 0, 39 and 49.
  ConsoleCells(int columns, int rows, uint16_t plain);
  void Feed(std::string_view bytes);
  // A new size: every cell blank, every row changed.
  void Resize(int columns, int rows);
  std::optional<ChangedRows> TakeChanged();

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const ConsoleCell& At(int column, int row) const { return cells_[row * columns_ + column]; }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  void Byte(unsigned char byte);
  void Sequence(char final);
  void Colors();
  void Put(char32_t glyph);
  void Erase(int row, int from, int to);
  void Changed(int row);
  uint16_t Pen() const;

  int columns_;
  int rows_;
  uint16_t plain_;
  std::vector<ConsoleCell> cells_;
  int column_ = 0;
  int row_ = 0;
  bool cursor_visible_ = true;
  int foreground_ = -1;  // a colour number, or -1 for the console's own
  int background_ = -1;
  std::optional<ChangedRows> changed_;
  // A sequence or a character cut between two writes.
  enum class State { kText, kEscape, kSequence } state_ = State::kText;
  std::string parameters_;
  char32_t code_point_ = 0;
  int continuation_left_ = 0;
};

}  // namespace aula
