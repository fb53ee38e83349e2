// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_cell_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/display/terminal/terminal_blocks.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "tests/support/cell_look.h"

namespace aula {
namespace {

constexpr char32_t kUpperHalf = U'\u2580', kLowerHalf = U'\u2584';

// The bytes of writing cells in the forms given, from a pen, as a terminal is
// sent them: ESC [ with the changed colours' parameters, then the character.
// Each cell's pen, where given, is what the pen is set to; else the colours
// the form shows.
size_t BytesOf(const std::vector<WrittenCell>& cells, PenColors pen, ColorDepth depth) {
  std::string out;
  for (const WrittenCell& cell : cells) {
    const TerminalCell& form = cell.form;
    std::string parameters;
    auto set = [&](std::optional<uint32_t> wanted, std::optional<uint32_t>& known,
                   bool background) {
      if (!wanted || wanted == known) return;
      parameters += (parameters.empty() ? "" : ";") + ColorParameters(*wanted, background, depth);
      known = wanted;
    };
    set(cell.pen.foreground, pen.foreground, false);
    set(cell.pen.background, pen.background, true);
    if (!parameters.empty()) out += "\x1b[" + parameters + "m";
    EXPECT_TRUE(form.glyph == U' ' || pen.foreground == form.foreground) << out;
    EXPECT_TRUE(form.glyph == kFullBlock || pen.background == form.background) << out;
    AppendUtf8(out, form.glyph);
  }
  return out.size();
}

// The pen each form needs, and nothing more.
std::vector<WrittenCell> PlainlyWritten(const std::vector<TerminalCell>& forms) {
  std::vector<WrittenCell> cells;
  for (const TerminalCell& form : forms) {
    PenColors pen;
    if (form.glyph != U' ') pen.foreground = form.foreground;
    if (form.glyph != kFullBlock) pen.background = form.background;
    cells.push_back({form, pen});
  }
  return cells;
}

// Every choice of forms that look as the cells do for a short run, the cheapest
// one's bytes.
size_t CheapestByTryingAll(const std::vector<TerminalCell>& cells, PenColors pen,
                           ColorDepth depth) {
  size_t best = SIZE_MAX;
  for (unsigned choice = 0; choice < (1u << cells.size()); ++choice) {
    std::vector<TerminalCell> forms = cells;
    bool looks_alike = true;
    for (size_t i = 0; i < cells.size(); ++i) {
      char32_t inverse = InverseGlyph(cells[i].glyph);
      if ((choice >> i & 1) != 0 && inverse != 0) {
        forms[i] = {inverse, cells[i].background, cells[i].foreground};
        looks_alike = looks_alike && aula_test::CellLook(forms[i]) == aula_test::CellLook(cells[i]);
      }
    }
    if (looks_alike) best = std::min(best, BytesOf(PlainlyWritten(forms), pen, depth));
  }
  return best;
}

// Runs of cells as pictures and text screens have them: blanks, half and
// quarter blocks, letters, in a few palette colours and the default.
// Whatever forms are chosen, and however the pen goes, the cells look as
// asked, and no choice of forms costs less.
TEST(CheapestFormsTest, LookTheSameAndCostNoMoreThanAnyChoiceOfForms) {
  std::mt19937 random(515);
  const std::vector<char32_t> kGlyphs = {U' ', kUpperHalf, kLowerHalf, kFullBlock, U'\u259A', U'x'};
  const std::vector<uint32_t> kColors = {kPalette[0], kPalette[4], kPalette[5], kPalette[14],
                                         kDefaultColor};
  auto pick = [&](size_t count) { return random() % count; };
  for (ColorDepth depth : {ColorDepth::k16, ColorDepth::k256, ColorDepth::kDirect}) {
    for (int trial = 0; trial < 300; ++trial) {
      std::vector<TerminalCell> cells(1 + pick(9));
      for (TerminalCell& cell : cells) {
        cell = {kGlyphs[pick(kGlyphs.size())], kColors[pick(kColors.size())],
                kColors[pick(kColors.size())]};
      }
      PenColors pen;
      if (pick(2) == 0) pen = {kColors[pick(kColors.size())], kColors[pick(kColors.size())]};
      std::vector<WrittenCell> written = CheapestForms(cells, pen, depth);
      ASSERT_EQ(written.size(), cells.size());
      for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_EQ(aula_test::CellLook(written[i].form), aula_test::CellLook(cells[i]))
            << "cell " << i;
      }
      ASSERT_LE(BytesOf(written, pen, depth), CheapestByTryingAll(cells, pen, depth))
          << "trial " << trial;
    }
  }
}

// A row of a grid crossed by lines: lit blanks and half blocks of one colour
// over black. Set once to black on red, the whole row needs no other change.
TEST(CheapestFormsTest, AGridRowNeedsOneColourChange) {
  const uint32_t red = kPalette[4], black = kPalette[0];
  const TerminalCell lit = {U' ', red, red}, top = {kUpperHalf, red, black},
                     bottom = {kUpperHalf, black, red};
  std::vector<TerminalCell> cells;
  for (int i = 0; i < 20; ++i) {
    for (const TerminalCell& cell : {lit, top, top, lit, bottom}) cells.push_back(cell);
  }
  EXPECT_EQ(BytesOf(CheapestForms(cells, {}, ColorDepth::k16), {}, ColorDepth::k16),
            std::string("\x1b[30;41m").size() + 20 * (1 + 3 + 3 + 1 + 3));
}

// A cell written in the form given when the other costs the same.
TEST(CheapestFormsTest, KeepsTheFormGivenOnATie) {
  const TerminalCell cell = {kUpperHalf, kPalette[4], kPalette[1]};
  EXPECT_EQ(CheapestForms(std::vector{cell}, {}, ColorDepth::k16)[0].form, cell);
}

}  // namespace
}  // namespace aula
