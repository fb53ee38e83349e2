// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_blocks.h"

#include <array>

namespace aula {

namespace {

constexpr char32_t kLeftHalf = U'\u258C';
constexpr char32_t kRightHalf = U'\u2590';

// Quadrants by mask: upper left, upper right, lower left, lower right.
constexpr std::array<char32_t, 16> kQuadrantGlyphs = {
    U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
    U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', kFullBlock};

// The sextant characters run through the masks in order, leaving out the blank,
// the full block and the two halves, which Block Elements already has.
constexpr char32_t kFirstSextant = U'\U0001FB00';
constexpr unsigned kLeftColumn = 0b010101;
constexpr unsigned kRightColumn = 0b101010;

char32_t SextantGlyph(unsigned mask) {
  if (mask == 0) return U' ';
  if (mask == 0b111111) return kFullBlock;
  if (mask == kLeftColumn) return kLeftHalf;
  if (mask == kRightColumn) return kRightHalf;
  return kFirstSextant + mask - 1 - (mask > kLeftColumn) - (mask > kRightColumn);
}

// Braille's dots by their place, row by row from the top left: Unicode numbers
// them down the left column (dots 1-3), down the right (4-6), then the bottom
// row (7, 8), dot n being bit n - 1 from U+2800.
constexpr std::array<unsigned, 8> kBrailleDots = {0x01, 0x08, 0x02, 0x10, 0x04, 0x20, 0x40, 0x80};
constexpr char32_t kBrailleBlank = U'\u2800';

char32_t BrailleGlyph(unsigned mask) {
  if (mask == 0) return U' ';
  unsigned dots = 0;
  for (int place = 0; place < 8; ++place) {
    if (mask >> place & 1) dots |= kBrailleDots[place];
  }
  return kBrailleBlank + dots;
}

}  // namespace

char32_t BlockGlyph(CellShape shape, unsigned mask) {
  mask &= (1u << shape.blocks()) - 1;
  if (shape == kBraille) return BrailleGlyph(mask);
  if (shape == kSextants) return SextantGlyph(mask);
  if (shape == kQuadrants) return kQuadrantGlyphs[mask];
  static constexpr std::array<char32_t, 4> kHalves = {U' ', U'\u2580', U'\u2584', kFullBlock};
  return kHalves[mask & 3];
}

namespace {

// Every block character by a small number: the blank 0, Block Elements from 1,
// the sextants after them; -1 for any other character.
constexpr int kBlockElementsFrom = 1, kSextantsFrom = kBlockElementsFrom + 32;
constexpr int kBlockCharacters = kSextantsFrom + 60;

int BlockNumber(char32_t glyph) {
  if (glyph == U' ') return 0;
  if (glyph >= U'\u2580' && glyph <= U'\u259F') return kBlockElementsFrom + (glyph - U'\u2580');
  if (glyph >= kFirstSextant && glyph < kFirstSextant + 60) {
    return kSextantsFrom + static_cast<int>(glyph - kFirstSextant);
  }
  return -1;
}

// A shape's masks by block character number, -1 where the shape has none: as
// each cell of a picture is looked up, the table is made once.
struct MaskTable {
  explicit MaskTable(CellShape shape) {
    masks.fill(-1);
    for (unsigned mask = (1u << shape.blocks()); mask-- > 0;) {
      masks[BlockNumber(BlockGlyph(shape, mask))] = static_cast<int>(mask);
    }
  }
  std::array<int, kBlockCharacters> masks;
};

}  // namespace

std::optional<unsigned> BlockMask(CellShape shape, char32_t glyph) {
  if (shape == kBraille) {
    if (glyph == U' ') return 0u;
    if (glyph < kBrailleBlank || glyph > kBrailleBlank + 0xFF) return std::nullopt;
    unsigned mask = 0;
    for (int place = 0; place < 8; ++place) {
      if ((glyph - kBrailleBlank) & kBrailleDots[place]) mask |= 1u << place;
    }
    return mask;
  }
  static const MaskTable kHalves(kHalfBlocks), kQuarters(kQuadrants), kSixths(kSextants);
  const MaskTable& table = shape == kSextants ? kSixths : shape == kQuadrants ? kQuarters : kHalves;
  int number = BlockNumber(glyph);
  if (number < 0 || table.masks[number] < 0) return std::nullopt;
  return static_cast<unsigned>(table.masks[number]);
}

char32_t InverseGlyph(char32_t glyph) {
  for (CellShape shape : {kQuadrants, kSextants}) {
    if (std::optional<unsigned> mask = BlockMask(shape, glyph)) return BlockGlyph(shape, ~*mask);
  }
  return 0;
}

}  // namespace aula
