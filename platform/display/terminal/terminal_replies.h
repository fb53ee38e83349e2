// What a terminal tells about itself when asked as the display opens: whether
// it draws sixel graphics and how large its character cells are in pixels.
#pragma once

#include <string>
#include <string_view>

namespace aula {

// The cell size in pixels (CSI 16 t), the device attributes (CSI c) and the cursor
// position (CSI 6 n). Terminals answer in order and all of them answer the last,
// so its reply ends the wait.
constexpr std::string_view kTerminalQuestions = "\x1b[16t\x1b[c\x1b[6n";

struct TerminalReplies {
  bool complete = false;  // the cursor position has come, so every reply has
  bool sixel = false;     // the device attributes list 4
  int cell_width = 0;     // pixels, 0 when not told
  int cell_height = 0;
  std::string typed;      // whatever else came: keys typed meanwhile
};

// Sorts the bytes that came in since the questions were sent.
TerminalReplies ReadReplies(std::string_view bytes);

}  // namespace aula
