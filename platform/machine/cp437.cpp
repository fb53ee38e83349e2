// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/cp437.h"

#include <array>

namespace aula {

// Eight characters a row, as the code page is laid out in hexadecimal.
// clang-format off
// The characters that code page 437 shows for the bytes 0x00-0x1F and 0x80-0xFF.
static constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte minus 0x80, so the first entry is what byte 0x80 shows. UnicodeToCp437 turns an
// index back into a byte, so the order serves both directions.
static constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
// clang-format on

char32_t Cp437ToUnicode(unsigned char byte) {
  if (byte < 0x20) return kLow[byte];
  // Tested before the ASCII range below, which would otherwise return 0x7F as a control character
  // instead of its picture.
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return kHigh[byte - 0x80];
}

// Looks only through ASCII and the upper half, so the result is never a control byte below 0x20
// nor 0x7F.
unsigned char UnicodeToCp437(char32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<unsigned char>(code_point);
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == code_point) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}

size_t Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// The bounds between the cases are those of Utf8Length and must change together with them. For
// U+00E8 the two-byte case gives 0xC0 | 3 = 0xC3, then 0x80 | 0x28 = 0xA8.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // A lower bound only: each byte from 0x80 up becomes two or three bytes, and the string grows
  // for them.
  out.reserve(text.size());
  // The loop variable is unsigned because a signed char would make bytes from 0x80 up negative,
  // and they would pass the ASCII test below unconverted.
  for (unsigned char byte : text) {
    if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

// The first byte of a sequence sets how many continuation bytes must follow, and each of those
// shifts six more bits into code_point_. Nothing is appended until the last one arrives, so a
// character may be split between calls.
void Utf8Reader::Feed(unsigned char byte, std::string* cp437) {
  if (Pending()) {
    if ((byte & 0xC0) == 0x80) {
      code_point_ = (code_point_ << 6) | (byte & 0x3F);
      if (--continuation_left_ > 0) return;
      // Overlong forms would smuggle in ASCII and control bytes.
      bool valid = code_point_ >= shortest_ && code_point_ <= 0x10FFFF &&
                   !(code_point_ >= 0xD800 && code_point_ <= 0xDFFF);
      *cp437 += static_cast<char>(valid ? UnicodeToCp437(code_point_) : '?');
      return;
    }
    // Finish also clears the pending count, so the byte is then read below as a fresh start: 0xC3
    // followed by 'A' gives "?A".
    Finish(cp437);
  }
  if (byte < 0x80) {
    *cp437 += static_cast<char>(byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only code points past
    // 0x10FFFF, so neither gets here.
    continuation_left_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    code_point_ = byte & (0x3F >> continuation_left_);
    shortest_ = continuation_left_ == 1 ? 0x80 : continuation_left_ == 2 ? 0x800 : 0x10000;
  } else {
    *cp437 += '?';
  }
}

void Utf8Reader::Finish(std::string* cp437) {
  if (Pending()) *cp437 += '?';
  continuation_left_ = 0;
}

std::string Utf8ToCp437(std::string_view utf8) {
  Utf8Reader reader;
  std::string cp437;
  for (char byte : utf8) reader.Feed(static_cast<unsigned char>(byte), &cp437);
  // Without this, text cut off inside a character would lose it silently instead of ending in '?'.
  reader.Finish(&cp437);
  return cp437;
}

}  // namespace aula
