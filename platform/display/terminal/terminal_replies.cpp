// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_replies.h"

#include <vector>

#include "platform/display/terminal/terminal_numbers.h"

namespace aula {

namespace {

// The numbers of a reply's parameters; none when it holds anything else.
std::vector<int> Numbers(std::string_view parameters) {
  return ParameterNumbers(parameters).value_or(std::vector<int>());
}

// Takes in one complete control sequence; false when it is not a reply.
bool TakeReply(std::string_view parameters, char final, TerminalReplies* replies) {
  if (final == 'c' && !parameters.empty() && parameters[0] == '?') {
    for (int attribute : Numbers(parameters.substr(1))) replies->sixel |= attribute == 4;
    return true;
  }
  if (final == 'R') {
    replies->complete = true;
    return true;
  }
  if (final == 't' && parameters.substr(0, 2) == "6;") {
    std::vector<int> numbers = Numbers(parameters);
    if (numbers.size() == 3) {
      replies->cell_height = numbers[1];
      replies->cell_width = numbers[2];
    }
    return true;
  }
  return false;
}

// An application program command (ESC _ ... ESC \\): the kitty graphics
// protocol's reply to the query, "Gi=31;OK" when the image would be taken.
void TakeCommand(std::string_view command, TerminalReplies* replies) {
  if (command.substr(0, 1) != "G") return;
  size_t semicolon = command.find(';');
  if (semicolon == std::string_view::npos) return;
  std::string_view keys = command.substr(1, semicolon - 1);
  bool ours = ("," + std::string(keys) + ",").find(",i=31,") != std::string::npos;
  if (ours && command.substr(semicolon + 1) == "OK") replies->kitty = true;
}

}  // namespace

TerminalReplies ReadReplies(std::string_view bytes) {
  TerminalReplies replies;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes.substr(i, 2) == "\x1b_") {
      size_t end = bytes.find("\x1b\\", i + 2);
      if (end == std::string_view::npos) {  // the rest of it is still on its way
        replies.cut = bytes.substr(i);
        break;
      }
      TakeCommand(bytes.substr(i + 2, end - i - 2), &replies);
      i = end + 2;
      continue;
    }
    if (bytes.substr(i) == "\x1b" && !replies.complete) {  // the first byte of one
      replies.cut = "\x1b";
      break;
    }
    if (bytes.substr(i, 2) != "\x1b[") {
      replies.typed += bytes[i++];
      continue;
    }
    size_t end = i + 2;
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x3F) ++end;
    if (end == bytes.size()) {  // the rest of it is still on its way
      (replies.complete ? replies.typed : replies.cut) += bytes.substr(i);
      break;
    }
    std::string_view parameters = bytes.substr(i + 2, end - i - 2);
    if (!TakeReply(parameters, bytes[end], &replies)) replies.typed += bytes.substr(i, end + 1 - i);
    i = end + 1;
  }
  return replies;
}

}  // namespace aula
