// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program entry: a program's main hands its own entry routine to the PC.
//
// Each program lives inside namespace pc (pc::rc, pc::sinus, ...), so that an
// unqualified sin, printf or exit in its code binds to the PC's, declared in
// this folder, rather than to the C library's: the programs keep reading as
// their originals did, and none of them can reach the host's by mistake.
#pragma once

namespace pc {

using EntryRoutine = void (*)();

// Runs the entry routine on the PC stand-in, on the screen the run's settings
// choose, and returns the status the run ends with: `int main() { return
// pc::RunProgram(pc::NAME::main); }`.
int RunProgram(EntryRoutine entry);

}  // namespace pc
