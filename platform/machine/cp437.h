// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Code page 437, the PC's character set, and UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace aula {

char32_t Cp437ToUnicode(unsigned char byte);
// The code page 437 byte of a character, or '?' when the code page has none.
unsigned char UnicodeToCp437(char32_t code_point);
void AppendUtf8(std::string& out, char32_t code_point);
// The bytes AppendUtf8 writes for a code point.
size_t Utf8Length(char32_t code_point);
// Code page 437 text as UTF-8; control bytes below 0x20 and 0x7F pass unchanged.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 taken a byte at a time, as code page 437 bytes: '?' for a character the
// code page lacks and for whatever is not UTF-8 (a stray or missing continuation
// byte, an overlong form, a surrogate). Bytes below 0x80 pass unchanged.
class Utf8Reader {
 public:
  // Appends what this byte completes. A byte that cannot go on with the character
  // in progress ends it as '?' and is then read afresh.
  void Feed(unsigned char byte, std::string* cp437);
  // True while a character waits for the rest of its bytes.
  bool Pending() const { return continuation_left_ > 0; }
  // The text has ended: a character in progress is '?'.
  void Finish(std::string* cp437);

 private:
  char32_t code_point_ = 0;
  char32_t shortest_ = 0;  // the smallest code point that needs this many bytes
  int continuation_left_ = 0;
};

// Whole UTF-8 text as code page 437, as Utf8Reader reads it.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace aula
