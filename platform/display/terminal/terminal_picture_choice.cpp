// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_picture_choice.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine/machine.h"
#ifdef AULA_HAVE_SIXEL
#include "platform/display/terminal/sixel_library.h"
#endif

namespace aula {

namespace {

// Settles the picture kind in two steps: ForcedPicture matches a setting against this table, and
// ChoosePicture takes that kind or, without one, asks BestPicture, then bends the result to what
// the terminal can draw. A cell size that WithinReason has set to 0 makes Holds fail, which leaves
// BestPicture only the default.
struct NamedKind {
  std::string_view name;
  PictureKind kind;
};

constexpr NamedKind kKinds[] = {
    {"kitty", PictureKind::kKitty},        {"sixel", PictureKind::kSixel},
    {"braille", PictureKind::kBraille},    {"sextant", PictureKind::kSextants},
    {"quadrant", PictureKind::kQuadrants}, {"halfblock", PictureKind::kHalfBlocks}};

// The kinds' names, as the error for an unknown one lists them: "a, b, c".
std::string KindNames() {
  std::string names;
  for (const NamedKind& named : kKinds) {
    if (!names.empty()) names += ", ";
    names += named.name;
  }
  return names;
}

// In 64 bits: a terminal may claim cells of any size.
bool Holds(const TerminalAbilities& terminal, int spare_rows) {
  return terminal.cell_width > 0 && terminal.cell_height > 0 &&
         int64_t{terminal.columns} * terminal.cell_width >= kScreenWidth &&
         (int64_t{terminal.rows} - spare_rows) * terminal.cell_height >= kScreenHeight;
}

}  // namespace

std::optional<PictureKind> ForcedPicture(const char* value, std::string* error) {
  // *error stays untouched here, which is how a caller tells an unset value from a refused one.
  if (value == nullptr || *value == '\0') return std::nullopt;
  for (const NamedKind& named : kKinds) {
    if (named.name != value) continue;
#ifndef AULA_HAVE_SIXEL
    if (named.kind == PictureKind::kSixel) {
      *error =
          "AULA_TERMINAL_PICTURE=sixel: this build has no sixel pictures (libsixel was not "
          "found when it was built)";
      return std::nullopt;
    }
#else
    if (named.kind == PictureKind::kSixel && OpenSixelLibrary() == nullptr) {
      *error = "AULA_TERMINAL_PICTURE=sixel: libsixel (" AULA_SIXEL_LIBRARY
               ") cannot be opened on this machine";
      return std::nullopt;
    }
#endif
    return named.kind;
  }
  *error = "AULA_TERMINAL_PICTURE: \"" + std::string(value) + "\" is not one of " + KindNames();
  return std::nullopt;
}

TerminalAbilities WithinReason(TerminalAbilities told) {
  if (int64_t{told.columns} * told.cell_width > kLargestScreenWidth ||
      int64_t{told.rows} * told.cell_height > kLargestScreenHeight) {
    // Both go to 0 even if one side is too large: 200 columns of 40 pixels make 8000, over 7680.
    told.cell_width = 0;
    told.cell_height = 0;
  }
  return told;
}

namespace {

PictureKind BestPicture(const TerminalAbilities& terminal) {
  if (terminal.kitty && Holds(terminal, 0)) return PictureKind::kKitty;
#ifdef AULA_HAVE_SIXEL
  // The library is tried last, so it is opened only for a terminal that could use it.
  if (terminal.sixel && Holds(terminal, 1) && OpenSixelLibrary() != nullptr) {
    return PictureKind::kSixel;
  }
#endif
  return kDefaultPicture;
}

}  // namespace

PictureKind ChoosePicture(std::optional<PictureKind> forced, const TerminalAbilities& terminal) {
  // A forced kind skips the checks of size and of the terminal's answers.
  PictureKind kind = forced ? *forced : BestPicture(terminal);
  bool in_characters = kind != PictureKind::kKitty && kind != PictureKind::kSixel;
  if (!in_characters && terminal.cells_only) {
    kind = kDefaultPicture;
    // Must follow the change of kind, so that the half-block rule below sees it: a forced sixel
    // with both flags set becomes the default, then half blocks.
    in_characters = true;
  }
  return terminal.half_blocks_only && in_characters ? PictureKind::kHalfBlocks : kind;
}

}  // namespace aula
