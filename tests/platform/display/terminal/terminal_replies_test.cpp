// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_replies.h"

#include <gtest/gtest.h>

namespace aula {
namespace {

// Checks how ReadReplies separates a terminal's answers from keys typed while waiting for them.
// Each table row holds the raw bytes and the result expected from them, and the loop parses every
// row on its own. Bytes that belong to no reply come back in typed, in their order.
struct RepliesCase {
  const char* what;
  std::string bytes;
  // True once a cursor position report such as "\x1b[1;1R" has come; the other replies alone don't
  // set it.
  bool complete;
  // Needs 4 as a whole attribute: 14 and 44 don't count.
  bool sixel;
  // The reply gives height before width, so "6;20;10t" means 10 wide and 20 high. Both stay 0
  // without that reply and stop at 2147483647 for larger numbers.
  int cell_width;
  int cell_height;
  std::string typed;
  // Takes an OK for image 31 exactly; OK for 310 or 7 leaves it false.
  bool kitty = false;
  // An unfinished sequence at the end, while the position report is still to come. After that
  // report the same bytes "\x1b[1;" count as typed.
  std::string cut = "";
};

TEST(ReadRepliesTest, SortsRepliesFromTypedKeys) {
  const RepliesCase kCases[] = {
      {"xterm with sixel", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c\x1b[1;1R", true, true, 10, 20,
       ""},
      {"tmux", "\x1b[?1;2c\x1b[1;1R", true, false, 0, 0, ""},
      {"Linux console", "\x1b[?6c\x1b[1;1R", true, false, 0, 0, ""},
      {"attribute 4 only as part of 14", "\x1b[?62;14;44c\x1b[1;1R", true, false, 0, 0, ""},
      {"no reply yet", "", false, false, 0, 0, ""},
      {"attributes, the position still to come", "\x1b[?62;4c", false, true, 0, 0, ""},
      {"keys typed meanwhile", "b\x1b[A\x1b[?62;4c5\x1b[1;1R\r", true, true, 0, 0, "b\x1b[A5\r"},
      {"a reply cut short", "\x1b[?62;4c\x1b[1;", false, true, 0, 0, "", false, "\x1b[1;"},
      {"cut after its Esc", "\x1b_Gi=31;OK\x1b\\x\x1b", false, false, 0, 0, "x", true, "\x1b"},
      {"a key's sequence cut after the last reply", "\x1b[1;1R\x1b[1;", true, false, 0, 0,
       "\x1b[1;"},
      {"a lone Esc typed after the last reply", "\x1b[1;1R\x1b", true, false, 0, 0, "\x1b"},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;22c\x1b[1;1R", true, false, 10, 20, "",
       true},
      {"kitty graphics refused", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c\x1b[1;1R", true, false,
       0, 0, ""},
      {"another image's reply", "\x1b_Gi=310;OK\x1b\\\x1b_Gi=7;OK\x1b\\\x1b[1;1R", true, false, 0,
       0, ""},
      {"an answer cut short", "\x1b_Gi=31;O", false, false, 0, 0, "", false, "\x1b_Gi=31;O"},
      {"cut by the wait's end, as over a slow link", "\x1b_Gi=31;OK\x1b\\\x1b[6;", false, false, 0,
       0, "", true, "\x1b[6;"},
      {"numbers past any int",
       "\x1b[6;" + std::string(50, '9') + ";" + std::string(50, '7') + "t\x1b[?62;" +
           std::string(50, '4') + "c\x1b[1;1R",
       true, false, 2147483647, 2147483647, ""},
      {"keys around it", "x\x1b_Gi=31;OK\x1b\\y\x1b[1;1R", true, false, 0, 0, "xy", true},
  };
  for (const RepliesCase& c : kCases) {
    TerminalReplies replies = ReadReplies(c.bytes);
    EXPECT_EQ(replies.complete, c.complete) << c.what;
    EXPECT_EQ(replies.sixel, c.sixel) << c.what;
    EXPECT_EQ(replies.cell_width, c.cell_width) << c.what;
    EXPECT_EQ(replies.cell_height, c.cell_height) << c.what;
    EXPECT_EQ(replies.typed, c.typed) << c.what;
    EXPECT_EQ(replies.kitty, c.kitty) << c.what;
    EXPECT_EQ(replies.cut, c.cut) << c.what;
  }
}

}  // namespace
}  // namespace aula
