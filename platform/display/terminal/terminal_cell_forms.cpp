// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_cell_forms.h"

#include "platform/machine/cp437.h"

namespace aula {

namespace {

// Stands for a colour the terminal's pen is not known to have; no cell has it.
constexpr uint32_t kUnknownColor = 0xFE000000;

struct Pen {
  uint32_t foreground;
  uint32_t background;
  bool operator==(const Pen&) const = default;
};

// One way of reaching a cell of the run: the pen after it, the bytes so far,
// and the step before it and the form taken, to read the way back.
struct Step {
  Pen pen;
  size_t bytes;
  int from;
  int form;
};

// The lengths of colour parameters, each worked out once a run.
class ParameterLengths {
 public:
  explicit ParameterLengths(ColorDepth depth) : depth_(depth) {}
  size_t Of(uint32_t color, bool background) {
    for (const Known& known : known_) {
      if (known.color == color && known.background == background) return known.length;
    }
    size_t length = ColorParameters(color, background, depth_).size();
    known_.push_back({color, background, length});
    return length;
  }

 private:
  struct Known {
    uint32_t color;
    bool background;
    size_t length;
  };
  ColorDepth depth_;
  std::vector<Known> known_;
};

// The bytes of the colour change (ESC [ ... m) from one pen to another.
size_t ChangeBytes(const Pen& before, const Pen& after, ParameterLengths& lengths) {
  size_t parameters = 0, count = 0;
  if (after.foreground != before.foreground) {
    parameters += lengths.Of(after.foreground, false), ++count;
  }
  if (after.background != before.background) {
    parameters += lengths.Of(after.background, true), ++count;
  }
  return count == 0 ? 0 : 3 + parameters + (count - 1);
}

// The pens that can write the form after the pen given: the colours it shows,
// and for a colour it hides, the one the pen had or one the next cell shows.
int PensFor(const Pen& before, const TerminalCell& form, const TerminalCell* next, Pen pens[3]) {
  Pen pen = before;
  if (ShowsForeground(form)) pen.foreground = form.foreground;
  if (ShowsBackground(form)) pen.background = form.background;
  int count = 0;
  pens[count++] = pen;
  if (next == nullptr || (ShowsForeground(form) && ShowsBackground(form))) return count;
  uint32_t& hidden = ShowsForeground(form) ? pen.background : pen.foreground;
  for (uint32_t color : {next->foreground, next->background}) {
    if (color == hidden) continue;
    hidden = color;
    pens[count++] = pen;
  }
  return count;
}

// Keeps the cheaper of two ways to the same pen; the first found on a tie.
void Keep(std::vector<Step>& steps, size_t layer_start, const Step& step) {
  for (size_t i = layer_start; i < steps.size(); ++i) {
    if (steps[i].pen == step.pen) {
      if (step.bytes < steps[i].bytes) steps[i] = step;
      return;
    }
  }
  steps.push_back(step);
}

TerminalCell Form(const TerminalCell& cell, int form, char32_t inverse) {
  if (form == 0) return cell;
  return {inverse, cell.background, cell.foreground};
}

std::optional<uint32_t> KnownColor(uint32_t color) {
  if (color == kUnknownColor) return std::nullopt;
  return color;
}

}  // namespace

char32_t PrintedGlyph(const TerminalCell& cell) {
  return cell.glyph >= U' ' && cell.glyph != 0x7F ? cell.glyph : U' ';
}

std::vector<WrittenCell> CheapestForms(std::span<const TerminalCell> cells, PenColors pen,
                                       ColorDepth depth) {
  ParameterLengths lengths(depth);
  // The steps of all cells in one list, layer after layer: layer i holds the
  // ways of having written the first i cells, one for each pen.
  std::vector<Step> steps = {
      {{pen.foreground.value_or(kUnknownColor), pen.background.value_or(kUnknownColor)},
       0,
       -1,
       -1}};
  std::vector<size_t> layer_starts = {0};
  for (size_t i = 0; i < cells.size(); ++i) {
    const char32_t inverse = InverseGlyph(cells[i].glyph);
    const int form_count = inverse != 0 && InverseKeepsLook(cells[i]) ? 2 : 1;
    const TerminalCell* next = i + 1 < cells.size() ? &cells[i + 1] : nullptr;
    const size_t previous = layer_starts.back(), layer = steps.size();
    layer_starts.push_back(layer);
    for (size_t from = previous; from < layer; ++from) {
      for (int form = 0; form < form_count; ++form) {
        const TerminalCell written = Form(cells[i], form, inverse);
        Pen pens[3];
        const int pen_count = PensFor(steps[from].pen, written, next, pens);
        for (int p = 0; p < pen_count; ++p) {
          size_t bytes = steps[from].bytes + ChangeBytes(steps[from].pen, pens[p], lengths) +
                         Utf8Length(PrintedGlyph(written));
          Keep(steps, layer, {pens[p], bytes, static_cast<int>(from), form});
        }
      }
    }
  }
  // The cheapest last step, then back to the first cell.
  size_t best = layer_starts.back();
  for (size_t i = best; i < steps.size(); ++i) {
    if (steps[i].bytes < steps[best].bytes) best = i;
  }
  std::vector<WrittenCell> chosen(cells.size());
  for (size_t i = cells.size(); i-- > 0;) {
    const Step& step = steps[best];
    chosen[i] = {Form(cells[i], step.form, InverseGlyph(cells[i].glyph)),
                 {KnownColor(step.pen.foreground), KnownColor(step.pen.background)}};
    best = static_cast<size_t>(step.from);
  }
  return chosen;
}

}  // namespace aula
