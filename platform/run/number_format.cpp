// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace aula {

std::string FormatE(double value) {
  if (std::isinf(value) || std::isnan(value)) {
    std::string text = std::signbit(value) ? "-" : "+";
    return text + (std::isinf(value) ? "INF" : "NAN");
  }
  // As "%e" in the C locale, rounded to nearest whatever the locale and the
  // rounding direction in force.
  char text[32];
#ifdef __EMSCRIPTEN__
  // That run time has no floating-point to_chars; in WebAssembly the locale is
  // always C and the rounding always to nearest, so "%e" gives the same text.
  const int length = std::snprintf(text, sizeof text, "%.6e", value);
  return std::string(text, length);
#else
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6).ptr;
  return std::string(text, end);
#endif
}

}  // namespace aula
