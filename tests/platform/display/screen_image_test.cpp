// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/screen_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/machine/font.h"

namespace aula {
namespace {

// Feeds the screen one byte per cell with no UTF-8 decoding. Going through unsigned char keeps
// codes from 0x80 up positive, so \x85 arrives as 133.
void Write(TextScreen& screen, const std::string& text) {
  for (unsigned char byte : text) screen.Write(byte);
}

// Whether the 8 x 16 glyph of code has ink at pixel (x, y) of its cell, bit 7 leftmost.
bool GlyphInk(unsigned char code, int x, int y) { return GlyphOf8x16(code)[y] >> (7 - x) & 1; }

// Compares each pixel with the one mirrored across its row: x = 0 with x = 7, x = 1 with x = 6 and
// so on. A single difference settles it.
bool MirrorSymmetric(unsigned char code) {
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (GlyphInk(code, x, y) != GlyphInk(code, kCellWidth - 1 - x, y)) return false;
    }
  }
  return true;
}

// A text screen with an 'F' (no symmetry, so a flip shows) in three far-apart cells.
class TextImage : public testing::Test {
 protected:
  void SetUp() override {
    // Guards the premise of the fixture: with a symmetric glyph, a picture drawn left to right
    // reversed would still pass.
    ASSERT_FALSE(MirrorSymmetric('F'));
    for (auto [column, row] : {std::pair{1, 1}, {80, 24}, {37, 13}}) {
      machine_.text.MoveCursor(column, row);
      Write(machine_.text, "F");
    }
    // Five codes fill columns 1 to 5 of the last row. The blank before b also ends the escape
    // \xE7, which would otherwise take the b as another hexadecimal digit.
    machine_.text.MoveCursor(1, 25);
    Write(machine_.text, "\x85\xEA\xE7 b");  // à Ω τ
  }

  // What pixel (x, y) shows, read from the cell it lies in.
  unsigned char Expected(int x, int y) const {
    // Cells count from 1 and pixels from 0: pixel (639, 399) lies in column 639 / 8 + 1 = 80 and
    // row 399 / 16 + 1 = 25.
    const unsigned char code = machine_.text.At(x / kCellWidth + 1, y / kCellHeight + 1);
    return GlyphInk(code, x % kCellWidth, y % kCellHeight) ? kTextInk : kTextPaper;
  }

  Machine machine_{true};
  ScreenImage image_;
};

TEST_F(TextImage, EveryPixelIsItsCellsGlyphLightGreyOnBlack) {
  RenderScreen(machine_, false, &image_);
  ASSERT_EQ(image_.width, 640);
  ASSERT_EQ(image_.height, 400);
  ASSERT_EQ(image_.pixels.size(), 640u * 400u);
  int ink = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(image_.At(x, y), Expected(x, y)) << "pixel " << x << "," << y;
      // Counts the lit pixels, since a font or screen that came out blank would agree with itself
      // at every pixel above.
      ink += image_.At(x, y) == kTextInk;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(image_.palette[kTextInk], 0xAAAAAAu);
  EXPECT_EQ(image_.palette[kTextPaper], 0x000000u);
}

TEST_F(TextImage, TheLitCursorUnderlinesItsCellOnly) {
  struct Case {
    int column, row;
  };
  // The cursor stands on an F, on the blank last cell, on another F and on the b, so both inked
  // and empty cells are covered.
  const Case cases[] = {{1, 1}, {80, 25}, {37, 13}, {5, 25}};
  for (const Case& c : cases) {
    machine_.text.MoveCursor(c.column, c.row);
    ScreenImage dark;
    RenderScreen(machine_, false, &dark);
    // The same image is drawn into for every case, so an underline left over from the previous
    // cursor position would show as a wrong pixel.
    RenderScreen(machine_, true, &image_);
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool in_cell = x / kCellWidth + 1 == c.column && y / kCellHeight + 1 == c.row;
        const int cell_row = y % kCellHeight;
        // The underline spans the full width of the cell and includes both its top and bottom
        // rows. Within it the glyph no longer counts: every pixel is ink.
        const bool underline = in_cell && cell_row >= kCursorTopRow && cell_row <= kCursorBottomRow;
        ASSERT_EQ(dark.At(x, y), Expected(x, y)) << "dark cursor at " << c.column << "," << c.row;
        ASSERT_EQ(image_.At(x, y), underline ? kTextInk : Expected(x, y))
            << "pixel " << x << "," << y << ", cursor at " << c.column << "," << c.row;
      }
    }
  }
}

// A blink drawn into the cell alone gives the picture a whole drawing gives.
TEST_F(TextImage, ACursorCellRedrawnAloneEqualsTheWholeScreenRedrawn) {
  struct Case {
    int column, row;
  };
  const Case cases[] = {{1, 1}, {80, 25}, {37, 13}, {2, 25}};
  for (const Case& c : cases) {
    machine_.text.MoveCursor(c.column, c.row);
    // The cell drawing touches nothing else, so the image must first hold the whole screen.
    RenderScreen(machine_, false, &image_);
    // Going dark after lit checks that the underline is removed and the glyph beneath it restored,
    // not just that it can be drawn.
    for (bool lit : {true, false, true}) {
      const ImageRect cell = RenderCursorCell(machine_.text, lit, &image_);
      // The returned rectangle is in pixels from 0: for column 37, row 13 it is 36 * 8 = 288 and
      // 12 * 16 = 192, 8 wide and 16 high.
      EXPECT_EQ(cell, (ImageRect{(c.column - 1) * 8, (c.row - 1) * 16, 8, 16}));
      ScreenImage whole;
      RenderScreen(machine_, lit, &whole);
      ASSERT_EQ(image_.pixels, whole.pixels)
          << "cursor at " << c.column << "," << c.row << (lit ? ", lit" : ", dark");
    }
  }
}

TEST(ImageConversion, RgbaOfAPartChangesThatPartOnly) {
  struct Case {
    ImageRect part;
  };
  const Case cases[] = {{{0, 0, 3, 2}}, {{1, 0, 1, 1}}, {{0, 1, 2, 1}}, {{2, 1, 1, 1}}};
  for (const Case& c : cases) {
    ScreenImage before;
    before.width = 3;
    before.height = 2;
    before.pixels = {1, 1, 1, 1, 1, 1};
    ScreenImage after = before;
    // No pixel keeps the colour 1 it had before, so one converted outside the part, or missed
    // inside it, is noticed.
    after.pixels = {4, 2, 14, 6, 0, 15};
    std::vector<uint8_t> whole_before(3 * 2 * 4), whole_after(3 * 2 * 4);
    ToRgba(before, whole_before.data());
    ToRgba(after, whole_after.data());
    // The buffer holds the full picture and the part is written at its own place in it: pixel (2,
    // 1) starts at byte (1 * 3 + 2) * 4 = 20.
    std::vector<uint8_t> out = whole_before;
    ToRgbaPart(after, c.part, out.data());
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const bool inside = x >= c.part.x && x < c.part.x + c.part.width && y >= c.part.y &&
                            y < c.part.y + c.part.height;
        for (int channel = 0; channel < 4; ++channel) {
          const size_t at = (y * 3 + x) * 4 + channel;
          ASSERT_EQ(out[at], (inside ? whole_after : whole_before)[at])
              << "pixel " << x << "," << y << " of part " << c.part.x << "," << c.part.y;
        }
      }
    }
  }
}

TEST(GraphicsImage, ShowsTheFramebufferWithIndexZeroInTheBackgroundColour) {
  struct Case {
    int background;
    uint32_t shown_for_zero;
  };
  // A background of 16 shows as colour 1; a plain wrap at sixteen colours would give 0, black.
  const Case cases[] = {{0, 0x000000}, {1, 0x0000AA}, {15, 0xFFFFFF}, {16, 0x0000AA}};
  for (const Case& c : cases) {
    Machine machine(true);
    machine.mode = ScreenMode::kGraphics;
    machine.background = c.background;
    // One pixel of each index in a row, then the far corner below, which a wrong width or height
    // would misplace.
    for (int i = 0; i < 16; ++i) machine.frame.Set(10 + i, 7, static_cast<unsigned char>(i));
    machine.frame.Set(639, 479, 14);
    ScreenImage image;
    // The cursor is asked for lit, yet the pixels must equal the framebuffer: graphics mode draws
    // none.
    RenderScreen(machine, true, &image);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    for (int y = 0; y < 480; ++y) {
      // Pixels keep their index, 0 included. The background acts through the palette alone, which
      // is why colours are checked separately below.
      for (int x = 0; x < 640; ++x) ASSERT_EQ(image.At(x, y), machine.frame.At(x, y));
    }
    EXPECT_EQ(image.RgbAt(0, 0), c.shown_for_zero) << "background " << c.background;
    for (int i = 1; i < 16; ++i) EXPECT_EQ(image.RgbAt(10 + i, 7), kPalette[i]);
  }
}

TEST(GraphicsImage, TextModeAfterGraphicsGetsItsOwnSizeAndPalette) {
  Machine machine(true);
  machine.mode = ScreenMode::kGraphics;
  machine.background = 4;
  // One image serves both modes, so the second drawing has to shrink it from 480 to 400 rows and
  // turn entry 0 of its palette back to black.
  ScreenImage image;
  RenderScreen(machine, false, &image);
  machine.mode = ScreenMode::kText;
  RenderScreen(machine, false, &image);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  EXPECT_EQ(image.pixels.size(), 640u * 400u);
  EXPECT_EQ(image.RgbAt(0, 0), 0x000000u);
}

TEST(Placement, TheLargestWholeScaleThatFitsCentred) {
  struct Case {
    int area_width, area_height, image_width, image_height;
    Placement expected;
  };
  // For 640 x 480 in 1920 x 1080 the scale is the smaller of 3 and 2, leaving (1920 - 1280) / 2 =
  // 320 and (1080 - 960) / 2 = 60. A width of 1279 is one pixel short of scale 2. The scale does
  // not go below 1, so a room of 600 x 300 gives negative offsets and the picture is cut evenly.
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 1}},      {1280, 960, 640, 480, {0, 0, 2}},
      {1280, 960, 640, 400, {0, 80, 2}},    {1279, 960, 640, 480, {319, 240, 1}},
      {1920, 1080, 640, 480, {320, 60, 2}}, {1920, 1080, 640, 400, {320, 140, 2}},
      {2000, 959, 640, 480, {680, 239, 1}}, {600, 300, 640, 480, {-20, -90, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitWholeScale(c.area_width, c.area_height, c.image_width, c.image_height), c.expected)
        << c.image_width << "x" << c.image_height << " in " << c.area_width << "x" << c.area_height;
  }
}

// The cursor blinks every 267 ms in text mode; the graphics screen changes only when drawn.
TEST(NextWake, TheDeadlineTheCursorsBlinkOrTheLongestSleep) {
  struct Case {
    ScreenMode mode;
    int64_t now;
    std::optional<int64_t> until;
    int64_t wake;
  };
  // The earliest of three times wins. At 250 in text mode the sleep would end at 300, but the
  // blink at 267 comes first; at 267 itself the next blink is 534, so the sleep decides with 317.
  // A deadline already past, 100 at time 250, is returned as it is.
  const Case cases[] = {
      {ScreenMode::kText, 0, std::nullopt, 50},    {ScreenMode::kText, 250, std::nullopt, 267},
      {ScreenMode::kText, 267, std::nullopt, 317}, {ScreenMode::kText, 520, 530, 530},
      {ScreenMode::kText, 530, 600, 534},          {ScreenMode::kGraphics, 250, std::nullopt, 300},
      {ScreenMode::kGraphics, 250, 260, 260},      {ScreenMode::kGraphics, 250, 100, 100},
  };
  for (const Case& c : cases) {
    Machine machine(true);
    machine.mode = c.mode;
    machine.clock.AdvanceTo(c.now);
    EXPECT_EQ(NextWakeMs(machine, c.until, 50), c.wake)
        << (c.mode == ScreenMode::kText ? "text" : "graphics") << " at " << c.now;
  }
}

// A 3 x 2 image in colours whose channels differ, so a swapped channel shows.
ScreenImage SmallImage() {
  ScreenImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {4, 1, 2, 6, 0, 15};
  // Entry 0 gets three different channels, which the standard colours used here lack.
  image.palette[0] = 0x123456;
  return image;
}

TEST(ImageConversion, XrgbKeepsChannelsRowsAndPitch) {
  const ScreenImage image = SmallImage();
  constexpr uint32_t kUntouched = 0xDEADBEEF;
  std::vector<uint32_t> out(5 * 2, kUntouched);
  // The pitch counts pixels: with 5 for an image 3 wide, the second row starts at out[5] and two
  // entries after each row stay untouched.
  ToXrgb(image, out.data(), 5);
  const std::vector<uint32_t> expected = {0xFFAA0000, 0xFF0000AA, 0xFF00AA00, kUntouched,
                                          kUntouched, 0xFFAA5500, 0xFF123456, 0xFFFFFFFF,
                                          kUntouched, kUntouched};
  EXPECT_EQ(out, expected);
}

TEST(ImageConversion, XrgbRowsConvertOnlyTheBandFromItsFirstRow) {
  const ScreenImage image = SmallImage();
  constexpr uint32_t kUntouched = 0xDEADBEEF;
  std::vector<uint32_t> out(4 * 2, kUntouched);
  // The span is a first row and a count. Row 1 lands at out[0], not at out[4]: the output holds
  // the band, not the whole image.
  ToXrgbRows(image, {1, 1}, out.data(), 4);
  const std::vector<uint32_t> expected = {0xFFAA5500, 0xFF123456, 0xFFFFFFFF, kUntouched,
                                          kUntouched, kUntouched, kUntouched, kUntouched};
  EXPECT_EQ(out, expected);
}

// A 4 x 6 image of colour 1 with the given rows painted 2.
ScreenImage Striped(std::initializer_list<int> painted_rows) {
  ScreenImage image;
  image.width = 4;
  image.height = 6;
  image.pixels.assign(4 * 6, 1);
  // Only the last pixel of the row is changed, so a comparison that stops before the right edge
  // would miss it.
  for (int row : painted_rows) image.pixels[row * 4 + 3] = 2;
  return image;
}

// Striped({}) in another palette, and Striped({}) four rows high.
ScreenImage OtherPalette() {
  ScreenImage image = Striped({});
  image.palette[0] = 0x010203;
  return image;
}
ScreenImage FourRowsHigh() {
  ScreenImage image = Striped({});
  // What is left equals the first four rows of Striped({}), so the size alone tells the two apart.
  image.height = 4;
  image.pixels.resize(4 * 4);
  return image;
}

TEST(ChangedRows, AreTheBandFromTheFirstToTheLastRowThatDiffers) {
  // A band is a first row and a count: changes in rows 1 and 4 give {1, 4}, with the equal rows 2
  // and 3 inside. Another palette or size counts as every row of the later image, even where the
  // indices agree.
  const struct {
    const char* name;
    ScreenImage before, after;
    RowSpan expected;
  } cases[] = {
      {"the same", Striped({2}), Striped({2}), {0, 0}},
      {"one row", Striped({}), Striped({3}), {3, 1}},
      {"first and last", Striped({}), Striped({0, 5}), {0, 6}},
      {"two apart", Striped({1}), Striped({4}), {1, 4}},
      {"palette", Striped({}), OtherPalette(), {0, 6}},
      {"size", FourRowsHigh(), Striped({}), {0, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangedRows(c.before, c.after), c.expected) << c.name;
  }
}

TEST(ChangedPart, IsTheSmallestRectangleHoldingEveryChangedPixel) {
  ScreenImage two_corners = Striped({});
  two_corners.pixels[1 * 4 + 0] = 2;  // (0, 1)
  two_corners.pixels[4 * 4 + 2] = 2;  // (2, 4)
  // The corners (0, 1) and (2, 4) span columns 0 to 2 and rows 1 to 4, hence 3 x 4 from (0, 1). An
  // empty rectangle means no change.
  const struct {
    const char* name;
    ScreenImage before, after;
    ImageRect expected;
  } cases[] = {
      {"the same", Striped({2}), Striped({2}), {0, 0, 0, 0}},
      {"one pixel", Striped({}), Striped({3}), {3, 3, 1, 1}},
      {"one pixel gone", Striped({3}), Striped({}), {3, 3, 1, 1}},
      {"apart in both directions", Striped({}), two_corners, {0, 1, 3, 4}},
      {"palette", Striped({}), OtherPalette(), {0, 0, 4, 6}},
      {"size", FourRowsHigh(), Striped({}), {0, 0, 4, 6}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangedPart(c.before, c.after), c.expected) << c.name;
  }
}

TEST(ChangedRows, JoinIntoTheSmallestBandHoldingBoth) {
  // Rows 1 to 2 joined with row 5 give rows 1 to 5. A band of no rows adds nothing: its first row
  // 0 must not pull {3, 2} up to the top.
  const struct {
    RowSpan a, b, expected;
  } cases[] = {
      {{0, 0}, {3, 2}, {3, 2}}, {{3, 2}, {0, 0}, {3, 2}}, {{1, 2}, {5, 1}, {1, 5}},
      {{5, 1}, {1, 2}, {1, 5}}, {{2, 6}, {3, 1}, {2, 6}}, {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const RowSpan joined = JoinRows(c.a, c.b);
    EXPECT_EQ(joined, c.expected) << c.a.first << "+" << c.a.count << " with " << c.b.first << "+"
                                  << c.b.count;
  }
}

TEST(ImageConversion, RgbaIsRedGreenBlueOpaqueInMemoryOrder) {
  const ScreenImage image = SmallImage();
  std::vector<uint8_t> out(3 * 2 * 4);
  ToRgba(image, out.data());
  const std::vector<uint8_t> expected = {0xAA, 0,    0,    255, 0,    0,    0xAA, 255,
                                         0,    0xAA, 0,    255, 0xAA, 0x55, 0,    255,
                                         0x12, 0x34, 0x56, 255, 0xFF, 0xFF, 0xFF, 255};
  EXPECT_EQ(out, expected);
}

// One 640 x 480 picture in the standard palette: graphics as they are with 0 as the
// background's colour, the text screen centred between black bands.
TEST(StandardScreen, ShowsEitherModeInTheStandardPalette) {
  struct Case {
    ScreenMode mode;
    int background;
  };
  // Backgrounds 4 and 17 make index 0 show a colour other than black, so it cannot be copied
  // unchanged into a picture read with the standard palette.
  const Case cases[] = {{ScreenMode::kGraphics, 0},
                        {ScreenMode::kGraphics, 4},
                        {ScreenMode::kGraphics, 17},
                        {ScreenMode::kText, 0}};
  for (const Case& c : cases) {
    Machine machine(true);
    machine.mode = c.mode;
    machine.background = c.background;
    for (int i = 0; i < 16; ++i) machine.frame.Set(3 * i, 9, static_cast<unsigned char>(i));
    machine.text.Write('A');
    ScreenImage image;
    RenderScreen(machine, true, &image);
    // 99 is no palette index, so the conversion has to write every pixel, the black bands too,
    // before the lookup below.
    std::vector<unsigned char> screen(640 * 480, 99);
    ToStandardScreen(image, screen.data());
    // Graphics start at row 0; text starts at (480 - 400) / 2 = 40, which leaves bands at rows 0
    // to 39 and 440 to 479.
    const int top = (480 - image.height) / 2;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool in_image = y >= top && y < top + image.height;
        const uint32_t want = in_image ? image.RgbAt(x, y - top) : 0x000000;
        // Colours are compared, not indices, as a background colour may come out under another
        // index than 0.
        ASSERT_EQ(kPalette[screen[y * 640 + x]], want)
            << x << "," << y << " background " << c.background;
      }
    }
  }
}

}  // namespace
}  // namespace aula
