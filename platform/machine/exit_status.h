// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The statuses a run ends with, for the run and for the displays that end it.
#pragma once

namespace aula {

constexpr int kExitNormal = 0;
// Wrong settings, a scripted run that waits for a key with none left, or
// snapshots that cannot be written.
constexpr int kExitSettings = 2;
// Extended precision keeps fewer than the 64 significand bits the programs need.
constexpr int kExitExtendedPrecision = 70;
// The machine ran out of memory.
constexpr int kExitOutOfMemory = 71;
// Standard output, which a script reads, could not be written.
constexpr int kExitOutputFailed = 74;
// A run ended by a signal ends as the signal would have ended it: 128 + its number.
constexpr int kExitSignalBase = 128;
constexpr int kExitHangUp = kExitSignalBase + 1;       // the terminal went away
constexpr int kExitInterrupt = kExitSignalBase + 2;    // Ctrl-C
constexpr int kExitClosedPipe = kExitSignalBase + 13;  // the reader of standard output left
// The graphics library's error, as the PC's library ended the program.
constexpr int kExitGraphicsError = 255;

}  // namespace aula
