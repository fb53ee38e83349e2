// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>

#include "platform/run/program_name.h"

namespace aula {

// The C library's copy of the program's file name without its folder.
std::string ProgramName() { return program_invocation_short_name; }

}  // namespace aula
