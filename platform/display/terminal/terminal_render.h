// Escape output that brings a terminal's cells from what it shows to what it
// should show, sending only the cells that changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/terminal/terminal_cells.h"

namespace aula {

enum class ColorDepth { k16, k256, kDirect };

// The colours a terminal announces through its environment: COLORTERM=truecolor
// or 24bit for 24-bit colour, a TERM with 256 in it for 256 colours, else 16.
ColorDepth ColorDepthOf(const char* colorterm, const char* term);

// The SGR parameters that select a colour (0xRRGGBB or kDefaultColor) as foreground
// or background, approximated to what the terminal has: "38;2;170;0;0", "48;5;124", "91".
std::string ColorParameters(uint32_t color, bool background, ColorDepth depth);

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
  size_t ColorCost(const TerminalCell& cell) const;
  void SetColors(const TerminalCell& cell, std::string* out);
  void PutCell(const TerminalCell& cell, int columns, std::string* out);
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
