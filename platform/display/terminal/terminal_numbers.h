// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The numbers in a control sequence's parameters, as keys and replies carry them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace aula {

// The numbers of "n;n;n" (an empty field is 0), each held at the largest int
// when it has more digits than that: a terminal may send any number of them.
// nullopt when anything but digits and semicolons is there.
std::optional<std::vector<int>> ParameterNumbers(std::string_view parameters);

}  // namespace aula
