// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of a program on the PC stand-in: the settings, the machine, its display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/display.h"
#include "platform/machine/machine.h"
#include "platform/run/graphics_state.h"
#include "platform/run/number_reader.h"

namespace aula {

using EntryRoutine = void (*)();

// Reads the settings, opens the display and runs the program's entry routine.
// Call it from the program's main; it returns the status the run ends with.
int RunProgram(EntryRoutine entry);

struct Settings;
// Sets up the run's machine, display and snapshots from the settings, without
// running a program (RunProgram's first half; tests and benchmarks use it).
// False, with a message, when the snapshot folder cannot be written.
bool StartRun(Settings settings, std::string* error);

// The current run's parts, for the console and graphics calls.
Machine& CurrentMachine();
NumberReader& CurrentReader();
GraphicsState& CurrentGraphics();
// False when the run was told that graphics can never start (AULA_SCREEN=nographics).
bool GraphicsAvailable();

// Writes console output: to the machine's console, and to standard output when
// the display mirrors it.
void ConsoleWrite(std::string_view bytes);

// A line for the number readings typed on the PC's screen, each key waited for;
// false at the end of input.
bool TypeLine(std::string* line);

// Shows the machine now.
void ShowNow();
// Shows the machine if the display has not been brought up to date for a while.
void ShowIfDue();

// What a wait waits for.
enum class Awaited {
  kKey,      // a code for the key reads (getch, kbhit)
  kLineKey,  // a key for the line being typed
  kClock,    // the clock reaching the deadline, which must be given
};
// The one way a run waits: on the display, until what is awaited has come, or
// until the deadline when there is one; a key wait with a deadline looks at the
// display at least once. Ends the run when the display has been told to end it
// (machine.quit), and with a message and status 2 when a key is awaited that
// can never come: no keyboard, and no key left in the script.
void Await(Awaited what, std::optional<int64_t> deadline_ms = std::nullopt);
// Writes a snapshot of the screen when the run takes them.
void TakeSnapshot();

// Takes the last snapshot, gives the display back and ends the process.
[[noreturn]] void EndRun(int status);

}  // namespace aula
