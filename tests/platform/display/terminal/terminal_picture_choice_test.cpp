// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_picture_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace aula {
namespace {

// Checks how the kind of picture is settled, in three separate steps. ForcedPicture turns the text
// of a setting into a kind or an error, ChoosePicture weighs that kind against what the terminal
// can do, and WithinReason discards cell sizes too large to believe. The steps are tested apart,
// so ChoosePicture also gets sizes that WithinReason would have dropped. Builds with and without
// AULA_HAVE_SIXEL expect different results.
struct ForcedCase {
  const char* value;
  std::optional<PictureKind> kind;
  bool error;
};

TEST(ForcedPictureTest, ReadsTheSettingAndNamesWhatIsWrong) {
  // No kind has two meanings, told apart by the error: null or empty text asks for nothing and
  // leaves it empty, while an unknown name fills it. Names must match exactly, so a capital letter
  // or a trailing space is an error.
  const ForcedCase kCases[] = {
      {nullptr, std::nullopt, false},
      {"", std::nullopt, false},
      {"kitty", PictureKind::kKitty, false},
#ifdef AULA_HAVE_SIXEL
      {"sixel", PictureKind::kSixel, false},
#else
      {"sixel", std::nullopt, true},
#endif
      {"braille", PictureKind::kBraille, false},
      {"sextant", PictureKind::kSextants, false},
      {"quadrant", PictureKind::kQuadrants, false},
      {"halfblock", PictureKind::kHalfBlocks, false},
      {"half-block", std::nullopt, true},
      {"Quadrant", std::nullopt, true},
      {"kitty ", std::nullopt, true},
  };
  for (const ForcedCase& c : kCases) {
    std::string error;
    const char* shown = c.value != nullptr ? c.value : "(unset)";
    EXPECT_EQ(ForcedPicture(c.value, &error), c.kind) << shown;
    EXPECT_EQ(!error.empty(), c.error) << shown << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find("AULA_TERMINAL_PICTURE"), std::string::npos) << error;
    }
  }
}

TEST(ForcedPictureTest, EveryKindNamedIsAccepted) {
  // sixel is left out because a build without AULA_HAVE_SIXEL refuses it.
  for (const char* name : {"kitty", "braille", "sextant", "quadrant", "halfblock"}) {
    std::string error;
    EXPECT_TRUE(ForcedPicture(name, &error).has_value()) << name << ": " << error;
  }
}

// The error for a name of no kind lists every kind's name.
TEST(ForcedPictureTest, AnUnknownNameIsToldTheNamesOfTheKinds) {
  std::string error;
  EXPECT_EQ(ForcedPicture("ascii", &error), std::nullopt);
  // The list names sixel in every build, even in one that would refuse it.
  EXPECT_EQ(error,
            "AULA_TERMINAL_PICTURE: \"ascii\" is not one of kitty, sixel, braille, sextant, "
            "quadrant, halfblock");
}

// Each row holds the answer for both kinds of build. They differ only where sixel would win, and
// there a build without it falls back to kDefaultPicture.
struct ChoiceCase {
  const char* what;
  std::optional<PictureKind> forced;
  TerminalAbilities terminal;
  PictureKind chosen;
  PictureKind chosen_without_sixel;
};

TEST(ChoosePictureTest, TakesTheFinestTheTerminalShows) {
  // The abilities are kitty, sixel, columns, rows, cell width and cell height, then two flags,
  // false when left out, for a console and for Windows. The image needs 640 x 480 pixels: 25 rows
  // of 16 are only 400, so kitty is passed over. Sixel also needs a spare row: 24 rows of 20 are
  // exactly 480 and fail, 25 pass. A kind asked for skips these size checks, but the console flag
  // turns braille and quadrants into half-blocks, and the Windows flag overrules kitty and sixel.
  const ChoiceCase kCases[] = {
      {"kitty",
       std::nullopt,
       {true, false, 80, 25, 10, 20},
       PictureKind::kKitty,
       PictureKind::kKitty},
      {"kitty and sixel",
       std::nullopt,
       {true, true, 80, 25, 10, 20},
       PictureKind::kKitty,
       PictureKind::kKitty},
      {"kitty, cells untold",
       std::nullopt,
       {true, false, 80, 25, 0, 0},
       kDefaultPicture,
       kDefaultPicture},
      {"kitty, too small for 480 rows",
       std::nullopt,
       {true, false, 80, 25, 8, 16},
       kDefaultPicture,
       kDefaultPicture},
      {"kitty, cells of 80 x 2147483647 pixels",
       std::nullopt,
       {true, false, 80, 25, 80, 2147483647},
       PictureKind::kKitty,
       PictureKind::kKitty},
      {"sixel", std::nullopt, {false, true, 80, 25, 10, 20}, PictureKind::kSixel, kDefaultPicture},
      {"sixel without a spare row",
       std::nullopt,
       {false, true, 80, 24, 10, 20},
       kDefaultPicture,
       kDefaultPicture},
      {"sixel too narrow",
       std::nullopt,
       {false, true, 63, 40, 10, 20},
       kDefaultPicture,
       kDefaultPicture},
      {"neither", std::nullopt, {false, false, 200, 60, 10, 20}, kDefaultPicture, kDefaultPicture},
      {"sextants asked for",
       PictureKind::kSextants,
       {true, true, 80, 25, 10, 20},
       PictureKind::kSextants,
       PictureKind::kSextants},
      {"kitty asked for, untold",
       PictureKind::kKitty,
       {false, false, 80, 25, 0, 0},
       PictureKind::kKitty,
       PictureKind::kKitty},
      {"half-blocks asked for",
       PictureKind::kHalfBlocks,
       {false, false, 80, 25, 0, 0},
       PictureKind::kHalfBlocks,
       PictureKind::kHalfBlocks},
      {"braille asked for",
       PictureKind::kBraille,
       {true, false, 80, 25, 10, 20},
       PictureKind::kBraille,
       PictureKind::kBraille},
      {"the Linux console",
       std::nullopt,
       {false, false, 80, 25, 0, 0, true},
       PictureKind::kHalfBlocks,
       PictureKind::kHalfBlocks},
      {"braille asked for on the Linux console",
       PictureKind::kBraille,
       {false, false, 80, 25, 0, 0, true},
       PictureKind::kHalfBlocks,
       PictureKind::kHalfBlocks},
      {"quadrants asked for on the Linux console",
       PictureKind::kQuadrants,
       {false, false, 80, 25, 0, 0, true},
       PictureKind::kHalfBlocks,
       PictureKind::kHalfBlocks},
      {"kitty asked for on the Linux console",
       PictureKind::kKitty,
       {false, false, 80, 25, 0, 0, true},
       PictureKind::kKitty,
       PictureKind::kKitty},
      {"Windows Terminal", std::nullopt, {false, false, 80, 25, 0, 0, false, true},
       kDefaultPicture, kDefaultPicture},
      {"kitty asked for in Windows Terminal", PictureKind::kKitty,
       {false, false, 80, 25, 0, 0, false, true}, kDefaultPicture, kDefaultPicture},
      {"sixel asked for in Windows Terminal", PictureKind::kSixel,
       {false, false, 80, 25, 0, 0, false, true}, kDefaultPicture, kDefaultPicture},
      {"the classic Windows console", std::nullopt, {false, false, 80, 25, 0, 0, true, true},
       PictureKind::kHalfBlocks, PictureKind::kHalfBlocks},
      {"kitty asked for in the classic Windows console", PictureKind::kKitty,
       {false, false, 80, 25, 0, 0, true, true}, PictureKind::kHalfBlocks,
       PictureKind::kHalfBlocks},
  };
  for (const ChoiceCase& c : kCases) {
#ifdef AULA_HAVE_SIXEL
    EXPECT_EQ(ChoosePicture(c.forced, c.terminal), c.chosen) << c.what;
#else
    EXPECT_EQ(ChoosePicture(c.forced, c.terminal), c.chosen_without_sixel) << c.what;
#endif
  }
}

// The expected size is either the one told or 0 x 0, which stands for untold.
struct ReasonCase {
  TerminalAbilities told;
  int cell_width, cell_height;  // believed
};

// A cell size is believed as long as the terminal stays within an 8K screen.
TEST(WithinReasonTest, TakesACellSizeBeyondAnyScreenAsUntold) {
  // The limit is on the whole terminal, 7680 x 4320 pixels, not on the cell alone. 80 columns of
  // 96 are exactly 7680 and pass, 97 make 7760 and fail; 25 rows of 172 are 4300 and pass, 173
  // make 4325 and fail. One side too large drops both. The last rows have products far past the
  // largest int, which must still count as too large.
  const ReasonCase kCases[] = {
      {{true, false, 80, 25, 10, 20}, 10, 20},
      {{true, false, 80, 25, 96, 172}, 96, 172},
      {{true, false, 80, 25, 97, 20}, 0, 0},
      {{true, false, 80, 25, 10, 173}, 0, 0},
      {{true, false, 80, 25, 3000, 3000}, 0, 0},
      {{false, true, 640, 240, 819, 2621}, 0, 0},
      {{true, false, 80, 25, 80, 2147483647}, 0, 0},
      {{true, false, 2147483647, 25, 2147483647, 1}, 0, 0},
  };
  for (const ReasonCase& c : kCases) {
    TerminalAbilities believed = WithinReason(c.told);
    EXPECT_EQ(believed.cell_width, c.cell_width)
        << c.told.cell_width << " x " << c.told.cell_height;
    EXPECT_EQ(believed.cell_height, c.cell_height)
        << c.told.cell_width << " x " << c.told.cell_height;
    // Only the cell size is dropped; the columns and the kitty ability stay as told.
    EXPECT_EQ(believed.columns, c.told.columns);
    EXPECT_EQ(believed.kitty, c.told.kitty);
  }
}

}  // namespace
}  // namespace aula
