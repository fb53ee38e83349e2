// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Whether this machine's extended precision is the PC's: the programs' pixels
// depend on a 64-bit significand, and a build can give fewer bits with the right
// type (an x87 coprocessor left at double precision, as Windows starts it).
#pragma once

namespace pc {

// Worked out at run time, on values the compiler cannot know.
bool ExtendedKeepsSixtyFourBits();

}  // namespace pc
