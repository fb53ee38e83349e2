// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console's "%e" conversion of a double.
#pragma once

#include <string>

namespace aula {

// As the C library's "%e" for a finite value (1.000000e-03); "+INF", "-INF",
// "+NAN" or "-NAN" otherwise.
std::string FormatE(double value);

}  // namespace aula
