// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shortest bytes for a run of cells written one after another. A block
// character can go as itself or as its inverse in swapped colours (a blank as
// a full block in its colour), and each form costs the colour changes it needs
// and its character's UTF-8; one form or the other for each cell can save
// most of the colour changes of a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_colors.h"

namespace aula {

// The colours the terminal writes with; nullopt where unknown.
struct PenColors {
  std::optional<uint32_t> foreground;
  std::optional<uint32_t> background;
};

// A cell as it is written: its form, and the pen's colours to set before it.
// Where the form shows only one colour, the pen may take the next cell's other
// colour already, as one change costs less than two.
struct WrittenCell {
  TerminalCell form;
  PenColors pen;
};

// The forms and pens, cell by cell, that make the run shortest from the pen's
// colours; on a tie a cell keeps the form it was given.
std::vector<WrittenCell> CheapestForms(std::span<const TerminalCell> cells, PenColors pen,
                                       ColorDepth depth);

// Whether writing the cell's character shows its foreground, its background.
inline bool ShowsForeground(const TerminalCell& cell) { return cell.glyph != U' '; }
inline bool ShowsBackground(const TerminalCell& cell) { return cell.glyph != kFullBlock; }

// Whether the cell may go as its inverse in swapped colours: not where a colour it
// shows is the terminal's own, as its own foreground and background differ.
inline bool InverseKeepsLook(const TerminalCell& cell) {
  return (!ShowsForeground(cell) || cell.foreground != kDefaultColor) &&
         (!ShowsBackground(cell) || cell.background != kDefaultColor);
}

// The character the terminal is sent for a cell: a control character would
// move the cursor or worse, so it goes as a blank.
char32_t PrintedGlyph(const TerminalCell& cell);

}  // namespace aula
