#include "platform/display/terminal/terminal_render.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"

namespace aula {

namespace {

// Rewriting a few unchanged cells is shorter than a cursor move around them.
constexpr int kLongestRewrite = 3;
// Erasing the rest of a row pays once this many of its blank cells have changed.
constexpr int kFewestErased = 4;

constexpr char32_t kFullBlock = U'\u2588';

int Red(uint32_t color) { return (color >> 16) & 0xFF; }
int Green(uint32_t color) { return (color >> 8) & 0xFF; }
int Blue(uint32_t color) { return color & 0xFF; }

int Distance(uint32_t a, uint32_t b) {
  int red = Red(a) - Red(b), green = Green(a) - Green(b), blue = Blue(a) - Blue(b);
  return red * red + green * green + blue * blue;
}

// The xterm 256-colour index nearest a colour: the 6 x 6 x 6 cube or the grey ramp.
int Nearest256(uint32_t color) {
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  auto nearest_level = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - value) < std::abs(kLevels[best] - value)) best = i;
    }
    return best;
  };
  int r = nearest_level(Red(color)), g = nearest_level(Green(color)),
      b = nearest_level(Blue(color));
  uint32_t cube = (kLevels[r] << 16) | (kLevels[g] << 8) | kLevels[b];
  int grey_step = std::clamp(((Red(color) + Green(color) + Blue(color)) / 3 - 8 + 5) / 10, 0, 23);
  uint32_t grey_level = 8 + 10 * grey_step;
  uint32_t grey = (grey_level << 16) | (grey_level << 8) | grey_level;
  if (Distance(color, grey) < Distance(color, cube)) return 232 + grey_step;
  return 16 + 36 * r + 6 * g + b;
}

// The ANSI colour number (0-15) nearest a colour, from the standard 16-colour
// palette, whose order (blue first) differs from ANSI's (red first).
int Nearest16(uint32_t color) {
  static constexpr std::array<int, 16> kAnsiOfPalette = {0, 4,  2,  6,  1, 5,  3,  7,
                                                         8, 12, 10, 14, 9, 13, 11, 15};
  int best = 0;
  for (int i = 1; i < 16; ++i) {
    if (Distance(color, kPalette[i]) < Distance(color, kPalette[best])) best = i;
  }
  return kAnsiOfPalette[best];
}

// A cell in one form of all that look the same: a blank in its background (a
// full block is one in its foreground), a block character in whichever of it
// and its inverse comes first.
TerminalCell Canonical(const TerminalCell& cell) {
  if (cell.glyph == kFullBlock) return {U' ', cell.foreground, cell.foreground};
  if (cell.glyph == U' ') return {U' ', cell.background, cell.background};
  char32_t inverse = InverseGlyph(cell.glyph);
  if (inverse != 0 && inverse < cell.glyph) return {inverse, cell.background, cell.foreground};
  return cell;
}

bool LookAlike(const TerminalCell& a, const TerminalCell& b) {
  return a == b || Canonical(a) == Canonical(b);
}

bool ShowsForeground(const TerminalCell& cell) { return cell.glyph != U' '; }
bool ShowsBackground(const TerminalCell& cell) { return cell.glyph != kFullBlock; }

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

ColorDepth ColorDepthOf(const char* colorterm, const char* term) {
  std::string_view announced = colorterm != nullptr ? colorterm : "";
  std::string_view name = term != nullptr ? term : "";
  if (announced == "truecolor" || announced == "24bit") return ColorDepth::kDirect;
  if (name.find("direct") != std::string_view::npos) return ColorDepth::kDirect;
  if (name.find("256") != std::string_view::npos) return ColorDepth::k256;
  return ColorDepth::k16;
}

std::string ColorParameters(uint32_t color, bool background, ColorDepth depth) {
  if (color == kDefaultColor) return background ? "49" : "39";
  switch (depth) {
    case ColorDepth::kDirect:
      return std::string(background ? "48;2;" : "38;2;") + std::to_string(Red(color)) + ";" +
             std::to_string(Green(color)) + ";" + std::to_string(Blue(color));
    case ColorDepth::k256:
      return std::string(background ? "48;5;" : "38;5;") + std::to_string(Nearest256(color));
    case ColorDepth::k16:
      break;
  }
  int ansi = Nearest16(color);
  int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  return std::to_string(base + ansi % 8);
}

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
  for (int column = 0; column < end; ++column) {
    if (LookAlike(grid.At(column, row), shown_->At(column, row))) continue;
    ShowCursor(false, out);
    bool just_behind =
        at_ && at_->row == row && at_->column <= column && column - at_->column <= kLongestRewrite;
    if (just_behind) {
      while (at_->column < column) PutCell(grid.At(at_->column, row), grid.columns(), out);
    } else {
      MoveTo(column, row, out);
    }
    PutCell(grid.At(column, row), grid.columns(), out);
  }
  if (!erase_tail) return;
  ShowCursor(false, out);
  if (at_ != CellPosition{tail, row}) MoveTo(tail, row, out);
  SetColors(Canonical(grid.At(tail, row)), out);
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

// What the cell costs in colour changes, given the colours the terminal has.
size_t TerminalPainter::ColorCost(const TerminalCell& cell) const {
  size_t cost = 0;
  if (ShowsForeground(cell) && foreground_ != cell.foreground) {
    cost += ColorParameters(cell.foreground, false, depth_).size() + 1;
  }
  if (ShowsBackground(cell) && background_ != cell.background) {
    cost += ColorParameters(cell.background, true, depth_).size() + 1;
  }
  return cost;
}

void TerminalPainter::SetColors(const TerminalCell& cell, std::string* out) {
  std::string parameters;
  auto add = [&](const std::string& more) {
    if (!parameters.empty()) parameters += ';';
    parameters += more;
  };
  if (ShowsForeground(cell) && foreground_ != cell.foreground) {
    add(ColorParameters(cell.foreground, false, depth_));
    foreground_ = cell.foreground;
  }
  if (ShowsBackground(cell) && background_ != cell.background) {
    add(ColorParameters(cell.background, true, depth_));
    background_ = cell.background;
  }
  if (!parameters.empty()) *out += "\x1b[" + parameters + "m";
}

// A block character goes as itself or as its inverse, whichever needs fewer
// colour changes.
void TerminalPainter::PutCell(const TerminalCell& given, int columns, std::string* out) {
  TerminalCell cell = given;
  char32_t inverse = InverseGlyph(given.glyph);
  if (inverse != 0) {
    TerminalCell swapped = {inverse, given.background, given.foreground};
    if (ColorCost(swapped) < ColorCost(given)) cell = swapped;
  }
  SetColors(cell, out);
  // A control character would move the cursor or worse.
  bool printable = cell.glyph >= U' ' && cell.glyph != 0x7F;
  AppendUtf8(*out, printable ? cell.glyph : U' ');
  // In the last column the cursor stays put or waits to wrap, depending on the terminal.
  if (++at_->column >= columns) at_.reset();
}

void TerminalPainter::ShowCursor(bool visible, std::string* out) {
  if (cursor_visible_ == visible) return;
  *out += visible ? "\x1b[?25h" : "\x1b[?25l";
  cursor_visible_ = visible;
}

}  // namespace aula
