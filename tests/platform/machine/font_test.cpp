// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <ostream>
#include <vector>

namespace aula {
namespace {

// Both fonts seen alike: a glyph as its rows.
struct FontView {
  const char* name;
  int rows;
  std::vector<uint8_t> (*glyph)(unsigned char code);
  std::vector<unsigned char> letters;  // the non-ASCII letters the font draws
};

// Test names show the font, not its bytes.
void PrintTo(const FontView& font, std::ostream* out) { *out << font.name; }

std::vector<uint8_t> Rows8x8(unsigned char code) {
  const Glyph8x8& glyph = GlyphOf8x8(code);
  return {glyph.begin(), glyph.end()};
}

std::vector<uint8_t> Rows8x16(unsigned char code) {
  const Glyph8x16& glyph = GlyphOf8x16(code);
  return {glyph.begin(), glyph.end()};
}

const FontView kFonts[] = {
    {"8x8", 8, Rows8x8, {0xEA, 0x85, 0xE7}},
    {"8x16",
     16,
     Rows8x16,
     {0xEA, 0x85, 0xE7, 0x8A, 0x82, 0x8D, 0x95, 0x97, 0x87, 0xF8, 0x9C, 0x15}},
};

bool Blank(const std::vector<uint8_t>& rows) {
  return std::all_of(rows.begin(), rows.end(), [](uint8_t row) { return row == 0; });
}

class FontTest : public ::testing::TestWithParam<FontView> {};

TEST_P(FontTest, EveryCharacterDrawnHasItsOwnGlyph) {
  const FontView& font = GetParam();
  std::vector<unsigned char> drawn = font.letters;
  for (int code = 0x21; code <= 0x7E; ++code) drawn.push_back(static_cast<unsigned char>(code));
  const std::vector<uint8_t> box = font.glyph(0x01);
  std::map<std::vector<uint8_t>, unsigned char> owner;
  for (unsigned char code : drawn) {
    const std::vector<uint8_t> glyph = font.glyph(code);
    EXPECT_FALSE(Blank(glyph)) << int{code};
    EXPECT_NE(glyph, box) << int{code};
    const auto [where, fresh] = owner.emplace(glyph, code);
    EXPECT_TRUE(fresh) << int{code} << " looks like " << int{where->second};
  }
}

TEST_P(FontTest, SpacesAreBlankAndOtherBytesShowTheBox) {
  const FontView& font = GetParam();
  for (unsigned char code : {0x00, 0x20, 0xFF}) EXPECT_TRUE(Blank(font.glyph(code))) << int{code};
  const std::vector<uint8_t> box = font.glyph(0x01);
  EXPECT_FALSE(Blank(box));
  for (unsigned char code : {0x02, 0x1F, 0x7F, 0xB3, 0xC4, 0xDB, 0xFE}) {
    EXPECT_EQ(font.glyph(code), box) << int{code};
  }
}

TEST_P(FontTest, NeighbouringCharactersNeverTouch) {
  const FontView& font = GetParam();
  for (int code = 0; code < 256; ++code) {
    if (code == '_') continue;  // underscores join up into a rule
    for (uint8_t row : font.glyph(static_cast<unsigned char>(code))) {
      ASSERT_EQ(row & 0x01, 0) << font.name << " " << code;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontTest, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string("Font") + info.param.name; });

// An accented letter is its base letter with a mark above (or, for ç, below).
TEST(Font8x16Test, AccentedLettersKeepTheirBaseLetter) {
  const struct {
    unsigned char accented;
    char base;
  } letters[] = {{0x85, 'a'}, {0x8A, 'e'}, {0x82, 'e'}, {0x95, 'o'}, {0x97, 'u'}, {0x87, 'c'}};
  for (const auto& letter : letters) {
    const Glyph8x16& accented = GlyphOf8x16(letter.accented);
    const Glyph8x16& base = GlyphOf8x16(static_cast<unsigned char>(letter.base));
    for (int row = 5; row <= 11; ++row) {
      EXPECT_EQ(accented[row], base[row]) << int{letter.accented} << " row " << row;
    }
    EXPECT_NE(accented, base) << int{letter.accented};
  }
  EXPECT_EQ(GlyphOf8x8(0x85)[4], GlyphOf8x8('a')[4]);
}

// A grave accent falls to the right, an acute one to the left: in è the top
// row of the mark starts further left than the row below it.
TEST(Font8x16Test, GraveAndAcuteLeanOppositeWays) {
  auto leftmost = [](uint8_t row) { return std::countl_zero(row); };
  for (unsigned char grave : {0x85, 0x8A, 0x8D, 0x95, 0x97}) {
    const Glyph8x16& glyph = GlyphOf8x16(grave);
    EXPECT_LT(leftmost(glyph[2]), leftmost(glyph[3])) << int{grave};
  }
  const Glyph8x16& acute = GlyphOf8x16(0x82);
  EXPECT_GT(leftmost(acute[2]), leftmost(acute[3]));
}

}  // namespace
}  // namespace aula
