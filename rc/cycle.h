// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of one cycle of the RC programs, run in turn by main. None takes
// arguments or returns a value: everything passes through the globals.
#pragma once

namespace pc::rc {

// The title, author and school, in text mode.
void PrintIntroScreen();
// The prompts for E (and V(0)), R, C, the tau report, te, and the explanation
// of the discharge, ending with the invitation to press a key.
void RunParameterDialogue();
// Starts graphics and draws the grid, the time axis, the labels and the key hints.
void DrawGraphFrame();
// The charge phase: V and I over the first te * tau, in the left half of the plot window.
void carica();
// The discharge phase from Vfc, in the right half of the plot window.
void scarica();

}  // namespace pc::rc
