// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Block characters that split a character cell into a grid of blocks, each in
// the foreground or the background colour: half blocks (1 x 2), quadrants
// (2 x 2) and sextants (2 x 3); and braille patterns, 2 x 4 dots lit in the
// foreground on the background, the finest grid ordinary fonts draw.
#pragma once

#include <optional>

namespace aula {

// How many blocks of the picture one character cell holds, across and down.
struct CellShape {
  int columns = 1;
  int rows = 2;
  int blocks() const { return columns * rows; }
  bool operator==(const CellShape&) const = default;
};

constexpr CellShape kHalfBlocks = {1, 2};
constexpr CellShape kQuadrants = {2, 2};
constexpr CellShape kSextants = {2, 3};
constexpr CellShape kBraille = {2, 4};

constexpr char32_t kFullBlock = U'\u2588';

// The character whose foreground covers the blocks of mask: bit i is block i,
// counted row by row from the top left. 0 is a blank, every bit set the full
// block (in braille, the pattern of all eight dots).
char32_t BlockGlyph(CellShape shape, unsigned mask);

// The mask a character of BlockGlyph stands for; nothing for other characters.
std::optional<unsigned> BlockMask(CellShape shape, char32_t glyph);

// The block character that covers what glyph leaves uncovered (a blank and the
// full block are each other's), so that it shows the same cell in swapped
// colours; 0 for a character that is not a block character.
char32_t InverseGlyph(char32_t glyph);

}  // namespace aula
