// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Escape output that brings a terminal's cells from what it shows to what it
// should show, sending only the cells that changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/terminal/terminal_cell_forms.h"
#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_colors.h"

namespace aula {

struct CellPosition {
  int column = 0;  // from 0
  int row = 0;
  bool operator==(const CellPosition&) const = default;
};

class TerminalPainter {
 public:
  explicit TerminalPainter(ColorDepth depth) : depth_(depth) {}
  // What turns the screen this painter last drew into grid, the cursor left
  // shown at a cell or hidden. The first time, or after Forget, it clears the
  // screen and draws every cell that is not blank. Cells
  // that look the same count as the same: a blank or a full block in its
  // colour, a block character or its inverse in swapped colours.
  std::string Paint(const CellGrid& grid, std::optional<CellPosition> cursor);
  // The screen's contents are no longer known (a resize, a picture drawn over the
  // cells, a return from suspension).
  void Forget();

 private:
  void StartFresh(const CellGrid& grid, std::string* out);
  void PaintRow(const CellGrid& grid, int row, std::string* out);
  void MoveTo(int column, int row, std::string* out);
  void SetPen(const PenColors& pen, std::string* out);
  void WriteCells(const CellGrid& grid, int row, int from, int to, std::string* out);
  void ShowCursor(bool visible, std::string* out);

  ColorDepth depth_;
  std::optional<CellGrid> shown_;
  // What the terminal is known to be set to; nullopt when unknown.
  std::optional<uint32_t> foreground_;
  std::optional<uint32_t> background_;
  std::optional<CellPosition> at_;
  std::optional<bool> cursor_visible_;
};

}  // namespace aula
