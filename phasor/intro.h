// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title screen of the phasor programs.
#pragma once

namespace pc::phasor {

// The title, the formula, the author and the key hints on a cleared text screen
// until a key, then a cleared screen with the cursor on row 4. The last two texts
// tell how the program ends; the last one is asked for row 26, which the 25-row
// screen ignores, so it follows on the bottom row and scrolls.
void ShowIntroScreen(const char* testo7, const char* testo8);

}  // namespace pc::phasor
