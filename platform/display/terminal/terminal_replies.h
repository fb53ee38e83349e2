// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a terminal tells about itself when asked as the graphics start: whether
// it shows kitty graphics images or sixel graphics, and how large its character
// cells are in pixels.
#pragma once

#include <string>
#include <string_view>

namespace aula {

// Whether a one-pixel kitty graphics image would be taken: a query that stores
// nothing, answered by those that have the protocol. Asked first, and only
// outside a multiplexer, which would take it for a title (terminal_multiplexer.h).
constexpr std::string_view kKittyQuestion = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// The cell size in pixels (CSI 16 t), the device attributes (CSI c) and the
// cursor position (CSI 6 n). Terminals answer in order and all of them answer
// the last, so its reply ends the wait.
constexpr std::string_view kTerminalQuestions = "\x1b[16t\x1b[c\x1b[6n";

struct TerminalReplies {
  bool complete = false;  // the cursor position has come, so every reply has
  bool kitty = false;     // the kitty graphics query was answered OK
  bool sixel = false;     // the device attributes list 4
  int cell_width = 0;     // pixels, 0 when not told
  int cell_height = 0;
  std::string typed;  // whatever else came: keys typed meanwhile
  // The head of a reply whose rest had not come when the wait ended (a slow
  // link): it is never keys, however late its end comes.
  std::string cut;
};

// Sorts the bytes that came in since the questions were sent.
TerminalReplies ReadReplies(std::string_view bytes);

}  // namespace aula
