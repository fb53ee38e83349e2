// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/path_in_message.h"

#include <algorithm>

namespace aula {

namespace {

// Makes a file name fit for a one-line message: PathInMessage tests the bytes with IsControl,
// returns a name without control bytes unchanged, and otherwise builds a quoted, escaped copy.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string PathInMessage(std::string_view path) {
  if (std::none_of(path.begin(), path.end(),
                   [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
    return std::string(path);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (IsControl(byte)) {
      // The high four bits give the first digit and the low four the second: byte 0x1B becomes
      // \x1b.
      quoted += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    } else {
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace aula
