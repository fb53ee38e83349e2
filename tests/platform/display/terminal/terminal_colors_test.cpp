// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_colors.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace aula {
namespace {

// Checks how a colour becomes the parameters of a terminal escape sequence, and how the depth that
// limits those colours is chosen from two terminal strings. A table pairs a colour, a side and a
// depth with the exact text wanted, and one loop runs it through ColorParameters. ColorDepthOf is
// tested apart, with literal arguments, so the results don't depend on the environment the tests
// run in.
struct ColorCase {
  uint32_t color;
  // Moves the 16-colour codes up by 10, and puts 48 in place of 38 before an indexed or direct
  // colour.
  bool background;
  ColorDepth depth;
  // The parameters alone, without the leading ESC [ or the closing m, so that a caller can join
  // several with semicolons.
  const char* expected;
};

// The palette in each depth: 16 colours in ANSI order (red first), 256 from the
// cube and the grey ramp, 24-bit as it is.
TEST(ColorParametersTest, ApproximatesThePaletteToWhatTheTerminalHas) {
  // Palette and ANSI order swap red and blue: entry 9 is bright entry 1, which is ANSI 4, so as a
  // background it gives 100 + 4 = 104. In 256 colours, 124 is 16 + 36 * 3, the cube's red level 3.
  // The default colour gives 39 or 49 rather than an approximated colour.
  const ColorCase kCases[] = {
      {kPalette[0], false, ColorDepth::k16, "30"},
      {kPalette[1], false, ColorDepth::k16, "34"},
      {kPalette[4], false, ColorDepth::k16, "31"},
      {kPalette[6], true, ColorDepth::k16, "43"},
      {kPalette[7], false, ColorDepth::k16, "37"},
      {kPalette[8], false, ColorDepth::k16, "90"},
      {kPalette[9], true, ColorDepth::k16, "104"},
      {kPalette[12], false, ColorDepth::k16, "91"},
      {kPalette[14], false, ColorDepth::k16, "93"},
      {kPalette[15], true, ColorDepth::k16, "107"},
      {kPalette[4], false, ColorDepth::k256, "38;5;124"},
      {kPalette[8], true, ColorDepth::k256, "48;5;240"},
      {kPalette[14], false, ColorDepth::k256, "38;5;227"},
      {kPalette[15], false, ColorDepth::k256, "38;5;231"},
      {kPalette[0], true, ColorDepth::k256, "48;5;16"},
      {kPalette[6], false, ColorDepth::kDirect, "38;2;170;85;0"},
      {kPalette[9], true, ColorDepth::kDirect, "48;2;85;85;255"},
      {kDefaultColor, false, ColorDepth::k256, "39"},
      {kDefaultColor, true, ColorDepth::k16, "49"},
  };
  for (const ColorCase& c : kCases) {
    EXPECT_EQ(ColorParameters(c.color, c.background, c.depth), c.expected)
        << std::hex << c.color << " depth " << int(c.depth);
  }
}

TEST(ColorDepthOfTest, ReadsWhatTheTerminalAnnounces) {
  EXPECT_EQ(ColorDepthOf("truecolor", "xterm-256color"), ColorDepth::kDirect);
  // The first argument outranks the second: "screen" alone gives only 16 colours.
  EXPECT_EQ(ColorDepthOf("24bit", "screen"), ColorDepth::kDirect);
  EXPECT_EQ(ColorDepthOf(nullptr, "xterm-direct"), ColorDepth::kDirect);
  EXPECT_EQ(ColorDepthOf(nullptr, "tmux-256color"), ColorDepth::k256);
  EXPECT_EQ(ColorDepthOf("", "xterm-256color"), ColorDepth::k256);
  EXPECT_EQ(ColorDepthOf(nullptr, "linux"), ColorDepth::k16);
  EXPECT_EQ(ColorDepthOf(nullptr, "screen"), ColorDepth::k16);
  // Both arguments may be null, as getenv returns for an unset variable; the result is then the
  // smallest depth.
  EXPECT_EQ(ColorDepthOf(nullptr, nullptr), ColorDepth::k16);
}

}  // namespace
}  // namespace aula
