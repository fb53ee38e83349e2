// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A built program run in a real terminal emulator: a pane of a detached tmux
// server of its own (its socket private to the run), typed into with send-keys and read with
// capture-pane.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/pane_run.h"

namespace aula_test {

// True when tmux can be run.
bool TmuxAvailable();

// One cell of the pane as capture-pane -e tells it; colours 0xRRGGBB,
// kPaneDefaultColor for the terminal's own, or a colour of the terminal's
// palette by its number (0-7, the bright 8-15, 256-colour indices).
constexpr uint32_t kPaneDefaultColor = 0xFF000000;
constexpr uint32_t kPanePaletteColor = 0xFE000000;
constexpr uint32_t PanePaletteColor(int number) { return kPanePaletteColor | number; }
struct PaneCell {
  std::string glyph = " ";  // UTF-8
  uint32_t foreground = kPaneDefaultColor;
  uint32_t background = kPaneDefaultColor;
};
using PaneCells = std::vector<std::vector<PaneCell>>;  // [row][column]

using TmuxRunOptions = PaneOptions;

class TmuxRun : public PaneRun {
 public:
  // Starts the program in the pane; started() tells whether the server came up.
  TmuxRun(const std::string& program, const TmuxRunOptions& options);
  // Kills the server; the base removes the run's folder.
  ~TmuxRun() override;

  // Keys by tmux's names ("Enter", "BSpace", "F1", "C-c", "x").
  void Keys(const std::vector<std::string>& names);
  // Text typed as it stands.
  void Type(const std::string& text);
  // Text pasted in one piece, as a terminal pastes it (however long it is).
  void Paste(const std::string& text);
  void Resize(int columns, int rows);

  std::vector<std::string> Lines() override;
  // The pane's cells with their colours.
  PaneCells Cells();
  // The cursor (column, row), from 0.
  std::pair<int, int> Cursor();
  // A pane variable of tmux's formats ("alternate_on", "cursor_flag", "pane_title").
  std::string Flag(const std::string& name);
  // The pane's title as the run found it.
  const std::string& TitleBefore() const { return title_before_; }
  // Polls until the cursor stands there, for at most timeout_ms.
  bool WaitForCursor(int column, int row, int timeout_ms = 10000);
  // Polls the pane's cells the same way.
  std::optional<PaneCells> WaitForCells(const std::function<bool(const PaneCells&)>& ready,
                                        int timeout_ms = 10000);

 private:
  // Runs a tmux command on this run's server; its standard output.
  std::string Tmux(const std::vector<std::string>& arguments);

  std::string socket_;
  std::string title_before_;
};

}  // namespace aula_test
