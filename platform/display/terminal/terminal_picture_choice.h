// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which picture painter the terminal display uses: the one the terminal shows
// best, or the one AULA_TERMINAL_PICTURE asks for.
#pragma once

#include <optional>
#include <string>

#include "platform/display/terminal/terminal_blocks.h"

namespace aula {

enum class PictureKind { kKitty, kSixel, kBraille, kSextants, kQuadrants, kHalfBlocks };

// The picture of a terminal that answers for neither the kitty image nor sixel,
// or that the screen does not fit in: the one default of the choice, and of the
// display when it makes the painter. Every build and every terminal can draw it.
// Braille: at 80 x 25 as at 200 x 60 its 2 x 4 dots keep the programs' grids
// and curves as lines, where quadrants and half blocks fill a grid into a mass
// of its colour, and the fonts terminals come with have it (they lack sextants).
constexpr PictureKind kDefaultPicture = PictureKind::kBraille;

// The characters a kind of picture is drawn in; nothing for the kitty image and sixel.
constexpr std::optional<CellShape> BlockShapeOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::kBraille:
      return kBraille;
    case PictureKind::kSextants:
      return kSextants;
    case PictureKind::kQuadrants:
      return kQuadrants;
    case PictureKind::kHalfBlocks:
      return kHalfBlocks;
    case PictureKind::kKitty:
    case PictureKind::kSixel:
      break;
  }
  return std::nullopt;
}
static_assert(BlockShapeOf(kDefaultPicture),
              "the default is in characters, as every terminal shows");

// The kind AULA_TERMINAL_PICTURE names, by the names of the kinds' table
// (terminal_picture_choice.cpp); nothing when it is unset or empty, and *error
// set, listing the names, when it names no kind or one this build cannot draw.
std::optional<PictureKind> ForcedPicture(const char* value, std::string* error);

// What the display knows of the terminal when the graphics start.
struct TerminalAbilities {
  bool kitty = false;  // answered the kitty graphics query
  bool sixel = false;  // the device attributes list 4
  int columns = 0;
  int rows = 0;
  int cell_width = 0;  // pixels, 0 when not told
  int cell_height = 0;
  bool half_blocks_only = false;  // the Linux console, the classic Windows console
  bool cells_only = false;        // no kitty image, no sixel (TerminalTraits)
};

// The largest screen there is (8K, 7680 x 4320 pixels): a terminal whose cells
// would make a larger one is not believed about their size.
constexpr int kLargestScreenWidth = 7680;
constexpr int kLargestScreenHeight = 4320;

// The terminal as the display believes it: a cell size that would make the
// terminal larger than the largest screen counts as untold, so that no picture
// is made larger than a real screen could show.
TerminalAbilities WithinReason(TerminalAbilities told);

// The kind forced, or else: the kitty image where the terminal answers for it
// and the screen fits in the cells, sixel where it answers for that and the
// screen fits with a row to spare (sixel scrolls at the bottom), else the
// default. Where the terminal draws characters only, a kitty image or sixels
// asked for are the default too; where its fonts have no other blocks (the Linux
// console, the classic Windows console), a picture in characters is in half blocks.
PictureKind ChoosePicture(std::optional<PictureKind> forced, const TerminalAbilities& terminal);

}  // namespace aula
