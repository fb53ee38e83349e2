// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 text as Windows' wide (UTF-16) calls take it; in the Windows build only
// (wide_text_windows.cpp).
#pragma once

#include <string>
#include <string_view>

namespace aula {

std::wstring Wide(std::string_view utf8);

}  // namespace aula
