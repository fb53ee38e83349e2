// Code page 437, the PC's character set, and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace aula {

char32_t Cp437ToUnicode(unsigned char byte);
// The code page 437 byte of a character, or '?' when the code page has none.
unsigned char UnicodeToCp437(char32_t code_point);
void AppendUtf8(std::string& out, char32_t code_point);
// Code page 437 text as UTF-8; control bytes below 0x20 and 0x7F pass unchanged.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace aula
