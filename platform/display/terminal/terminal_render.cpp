// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_render.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/display/terminal/terminal_cell_forms.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace aula {

namespace {

// Rewriting a few unchanged cells is shorter than a cursor move around them.
constexpr int kLongestRewrite = 3;
// Erasing the rest of a row pays once this many of its blank cells have changed.
constexpr int kFewestErased = 4;

// A cell in one form of all that look the same: a blank in its background (a
// full block is one in its foreground), a block character in whichever of it
// and its inverse comes first; the terminal's own colours stay where they are.
TerminalCell Canonical(const TerminalCell& cell) {
  if (cell.glyph == U' ') return {U' ', cell.background, cell.background};
  if (cell.glyph == kFullBlock) {
    if (cell.foreground == kDefaultColor) return {kFullBlock, kDefaultColor, kDefaultColor};
    return {U' ', cell.foreground, cell.foreground};
  }
  char32_t inverse = InverseGlyph(cell.glyph);
  if (inverse != 0 && inverse < cell.glyph && InverseKeepsLook(cell)) {
    return {inverse, cell.background, cell.foreground};
  }
  return cell;
}

bool LookAlike(const TerminalCell& a, const TerminalCell& b) {
  return a == b || Canonical(a) == Canonical(b);
}

// The column from which the row is blank in one background to its end.
int BlankTail(const CellGrid& grid, int row) {
  int tail = grid.columns();
  while (tail > 0) {
    TerminalCell cell = Canonical(grid.At(tail - 1, row));
    if (cell.glyph != U' ' ||
        (tail < grid.columns() && cell != Canonical(grid.At(grid.columns() - 1, row)))) {
      break;
    }
    --tail;
  }
  return tail;
}

}  // namespace

std::string TerminalPainter::Paint(const CellGrid& grid, std::optional<CellPosition> cursor) {
  std::string out;
  if (!shown_ || shown_->columns() != grid.columns() || shown_->rows() != grid.rows()) {
    StartFresh(grid, &out);
  }
  for (int row = 0; row < grid.rows(); ++row) PaintRow(grid, row, &out);
  if (cursor) {
    if (at_ != cursor) MoveTo(cursor->column, cursor->row, &out);
    ShowCursor(true, &out);
  } else {
    ShowCursor(false, &out);
  }
  shown_ = grid;
  return out;
}

void TerminalPainter::Forget() {
  shown_.reset();
  foreground_.reset();
  background_.reset();
  at_.reset();
  cursor_visible_.reset();
}

void TerminalPainter::StartFresh(const CellGrid& grid, std::string* out) {
  // Default colours first: a cleared screen takes the current background, and
  // not every terminal (nor tmux's record of its pane) keeps another there.
  *out += "\x1b[0m\x1b[2J";
  foreground_ = kDefaultColor;
  background_ = kDefaultColor;
  shown_ = CellGrid(grid.columns(), grid.rows());
}

void TerminalPainter::PaintRow(const CellGrid& grid, int row, std::string* out) {
  int tail = BlankTail(grid, row), changed_in_tail = 0;
  for (int column = tail; column < grid.columns(); ++column) {
    changed_in_tail += !LookAlike(grid.At(column, row), shown_->At(column, row));
  }
  const bool erase_tail = changed_in_tail >= kFewestErased;
  const int end = erase_tail ? tail : grid.columns();
  auto next_changed = [&](int column) {
    while (column < end && LookAlike(grid.At(column, row), shown_->At(column, row))) ++column;
    return column;
  };
  for (int first = next_changed(0); first < end;) {
    // One run of writing goes on over gaps of unchanged cells shorter than a move.
    int last = first + 1, next = next_changed(last);
    while (next < end && next - last <= kLongestRewrite) {
      last = next + 1;
      next = next_changed(last);
    }
    ShowCursor(false, out);
    bool just_behind =
        at_ && at_->row == row && at_->column <= first && first - at_->column <= kLongestRewrite;
    if (!just_behind) MoveTo(first, row, out);
    WriteCells(grid, row, at_->column, last, out);
    first = next;
  }
  if (!erase_tail) return;
  ShowCursor(false, out);
  if (at_ != CellPosition{tail, row}) MoveTo(tail, row, out);
  SetPen({std::nullopt, Canonical(grid.At(tail, row)).background}, out);
  *out += "\x1b[K";  // the cursor stays
}

// The shortest of a move along the row or column and a move to the cell.
void TerminalPainter::MoveTo(int column, int row, std::string* out) {
  std::string absolute = "\x1b[";
  if (row > 0 || column > 0) absolute += std::to_string(row + 1);
  if (column > 0) absolute += ";" + std::to_string(column + 1);
  absolute += "H";
  std::string relative;
  if (at_ && (at_->row == row) != (at_->column == column)) {
    int distance = at_->row == row ? column - at_->column : row - at_->row;
    char direction = at_->row == row ? (distance > 0 ? 'C' : 'D') : (distance > 0 ? 'B' : 'A');
    relative =
        "\x1b[" + (std::abs(distance) > 1 ? std::to_string(std::abs(distance)) : "") + direction;
  }
  *out += !relative.empty() && relative.size() < absolute.size() ? relative : absolute;
  at_ = CellPosition{column, row};
}

// Sets what the pen is to have and does not have already.
void TerminalPainter::SetPen(const PenColors& pen, std::string* out) {
  std::string parameters;
  auto set = [&](const std::optional<uint32_t>& wanted, std::optional<uint32_t>& known,
                 bool background) {
    if (!wanted || known == wanted) return;
    if (!parameters.empty()) parameters += ';';
    parameters += ColorParameters(*wanted, background, depth_);
    known = wanted;
  };
  set(pen.foreground, foreground_, false);
  set(pen.background, background_, true);
  if (!parameters.empty()) *out += "\x1b[" + parameters + "m";
}

// Each cell as itself or its inverse, with the pens that make the run take fewest bytes.
void TerminalPainter::WriteCells(const CellGrid& grid, int row, int from, int to,
                                 std::string* out) {
  std::span<const TerminalCell> cells(&grid.At(from, row), static_cast<size_t>(to - from));
  for (const WrittenCell& cell : CheapestForms(cells, {foreground_, background_}, depth_)) {
    SetPen(cell.pen, out);
    AppendUtf8(*out, PrintedGlyph(cell.form));
    // In the last column the cursor stays put or waits to wrap, depending on the terminal.
    if (++at_->column >= grid.columns()) at_.reset();
  }
}

void TerminalPainter::ShowCursor(bool visible, std::string* out) {
  if (cursor_visible_ == visible) return;
  *out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursor_visible_ = visible;
}

}  // namespace aula
