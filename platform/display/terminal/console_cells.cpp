// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/console_cells.h"

#include <algorithm>
#include <cstdlib>

namespace aula {

namespace {

// SGR numbers the colours red first (1 red, 4 blue), the console blue first.
int ConsoleColorOfAnsi(int ansi) { return (ansi & 0b1010) | (ansi & 1) << 2 | (ansi & 4) >> 2; }

// The parameters of a sequence, an empty one as -1.
std::vector<int> Numbers(std::string_view parameters) {
  // Starting with one entry means numbers[0] exists even for empty parameters. "5;" gives {5, -1}.
  std::vector<int> numbers(1, -1);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& number = numbers.back();
      // The max turns the -1 of an unread number into 0 before its first digit goes in. The cap
      // keeps a long run of digits from overflowing int, since 99999 * 10 + 9 still fits.
      number = std::min(std::max(number, 0) * 10 + (c - '0'), 99999);
    }
  }
  return numbers;
}

// A missing number (-1) and an explicit 0 both count as 1, so ESC [ A and ESC [ 0 A each move one
// row.
int OneAtLeast(int number) { return number < 1 ? 1 : number; }

}  // namespace

ConsoleCells::ConsoleCells(int columns, int rows, uint16_t plain) : plain_(plain) {
  Resize(columns, rows);
}

void ConsoleCells::Resize(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<size_t>(columns_) * rows_, ConsoleCell{u' ', plain_});
  // The cursor survives a resize but is pulled inside the new grid, because Put indexes cells_
  // with it unchecked.
  column_ = std::min(column_, columns_ - 1);
  row_ = std::min(row_, rows_ - 1);
  changed_ = ChangedRows{0, rows_ - 1};
}

std::optional<ChangedRows> ConsoleCells::TakeChanged() {
  std::optional<ChangedRows> changed = changed_;
  changed_.reset();
  return changed;
}

void ConsoleCells::Feed(std::string_view bytes) {
  for (char byte : bytes) Byte(static_cast<unsigned char>(byte));
}

void ConsoleCells::Byte(unsigned char byte) {
  switch (state_) {
    case State::kEscape:
      // Whatever byte follows ESC is consumed here; only '[' opens a sequence.
      state_ = byte == '[' ? State::kSequence : State::kText;
      parameters_.clear();
      return;
    case State::kSequence:
      if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::kText;
        Sequence(static_cast<char>(byte));
      } else {
        parameters_ += static_cast<char>(byte);
      }
      return;
    case State::kText:
      break;
  }
  if (byte == 0x1B) {
    state_ = State::kEscape;
    // An escape abandons a half-read character, so later bytes cannot complete it.
    continuation_left_ = 0;
  } else if (continuation_left_ > 0 && (byte & 0xC0) == 0x80) {
    code_point_ = code_point_ << 6 | (byte & 0x3F);
    if (--continuation_left_ == 0) Put(code_point_);
  } else if (byte >= 0xC0) {
    continuation_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    // The lead byte's length marks are masked off. For E2 94 80, two bytes are left and the mask
    // is 0x0F, giving 2, then 0x94, then U+2500.
    code_point_ = byte & (0x3F >> continuation_left_);
  } else if (byte >= 0x20 && byte < 0x7F) {
    continuation_left_ = 0;
    Put(byte);
  }
}

void ConsoleCells::Sequence(char final) {
  if (!parameters_.empty() && parameters_[0] == '?') {
    if (parameters_ == "?25") {
      if (final == 'h' || final == 'l') cursor_visible_ = final == 'h';
    }
    return;
  }
  std::vector<int> numbers = Numbers(parameters_);
  int first = numbers[0];
  switch (final) {
    case 'H':
    case 'f':
      // Positions are sent from 1 and kept from 0: ESC [ 5;10 H gives row 4, column 9, clamped to
      // the grid.
      row_ = std::clamp(OneAtLeast(first) - 1, 0, rows_ - 1);
      column_ = std::clamp(OneAtLeast(numbers.size() > 1 ? numbers[1] : 1) - 1, 0, columns_ - 1);
      return;
    case 'A': row_ = std::max(row_ - OneAtLeast(first), 0); return;
    case 'B': row_ = std::min(row_ + OneAtLeast(first), rows_ - 1); return;
    case 'C': column_ = std::min(column_ + OneAtLeast(first), columns_ - 1); return;
    case 'D': column_ = std::max(column_ - OneAtLeast(first), 0); return;
    case 'K': Erase(row_, column_, columns_); return;
    case 'J':
      if (first == 2) {
        for (int row = 0; row < rows_; ++row) Erase(row, 0, columns_);
      }
      return;
    case 'm':
      for (int number : numbers) {
        // A bare ESC [ m arrives as a single -1 and so resets like 0.
        if (number <= 0) foreground_ = background_ = -1;
        else if (number == 39) foreground_ = -1;
        else if (number == 49) background_ = -1;
        else if (number >= 30 && number <= 37) foreground_ = ConsoleColorOfAnsi(number - 30);
        else if (number >= 90 && number <= 97) foreground_ = ConsoleColorOfAnsi(number - 82);
        else if (number >= 40 && number <= 47) background_ = ConsoleColorOfAnsi(number - 40);
        else if (number >= 100 && number <= 107) background_ = ConsoleColorOfAnsi(number - 92);
      }
      return;
    default:
      return;
  }
}

// Each half falls back to plain_ on its own: with plain 0x07, foreground 12 and no background set,
// the result is 0x0C.
uint16_t ConsoleCells::Pen() const {
  int foreground = foreground_ >= 0 ? foreground_ : plain_ & 0x0F;
  int background = background_ >= 0 ? background_ : (plain_ >> 4) & 0x0F;
  return static_cast<uint16_t>(background << 4 | foreground);
}

// The cursor stays in the last column, as in a terminal without autowrap.
void ConsoleCells::Put(char32_t glyph) {
  ConsoleCell& cell = cells_[row_ * columns_ + column_];
  cell = {glyph < 0x10000 ? static_cast<char16_t>(glyph) : u'?', Pen()};
  Changed(row_);
  column_ = std::min(column_ + 1, columns_ - 1);
}

// An erase takes the pen's background, as a terminal's does.
void ConsoleCells::Erase(int row, int from, int to) {
  // The range is half open, from up to but not including to, and the cursor does not move.
  const uint16_t blank = Pen();
  for (int column = from; column < to; ++column) {
    cells_[row * columns_ + column] = {u' ', blank};
  }
  Changed(row);
}

void ConsoleCells::Changed(int row) {
  // One range is kept, so changes to rows 2 and 7 report 2 to 7, untouched rows between them
  // included.
  if (!changed_) changed_ = ChangedRows{row, row};
  changed_->first = std::min(changed_->first, row);
  changed_->last = std::max(changed_->last, row);
}

}  // namespace aula
