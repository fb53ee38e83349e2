// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The name of the program the run runs ("emptycap"), for what the run writes
// about it: its file's name natively, the name the page started it under.
#pragma once

#include <string>

namespace aula {

std::string ProgramName();

}  // namespace aula
