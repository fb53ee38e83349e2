// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A file's name as it stands in a message of one line.
#pragma once

#include <string>
#include <string_view>

namespace aula {

// The path as it is when it holds no control character; otherwise in double
// quotes, with a newline as \n, a tab as \t, other control bytes as \xNN, and
// a quote or a backslash after a backslash, so that a message naming it stays
// one line and the name can still be read.
std::string PathInMessage(std::string_view path);

}  // namespace aula
