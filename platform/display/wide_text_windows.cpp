// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include "platform/display/wide_text.h"

namespace aula {

std::wstring Wide(std::string_view utf8) {
  // MultiByteToWideChar takes a length of 0 as an error.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // With no buffer this call only counts UTF-16 units, without a terminator as the length is
  // explicit: "è", two bytes, gives 1.
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

}  // namespace aula
