// One run of a program on the PC stand-in: the settings, the machine, its display.
#pragma once

#include "platform/display.h"
#include "platform/machine.h"

namespace aula {

using EntryRoutine = void (*)();

// Reads the settings, opens the display and runs the program's entry routine.
// Call it from the program's main; it returns the status the run ends with.
int RunProgram(EntryRoutine entry);

// Writes console output: to the text screen, or over the picture in graphics
// mode, and to standard output when the display mirrors it.
void ConsoleWrite(std::string_view bytes);

// The machine and display of the current run.
Machine& CurrentMachine();
Display& CurrentDisplay();

// Shows the machine now if the display has not been brought up to date for a while.
void ShowIfDue();

// Takes the last snapshot, gives the display back and ends the process.
[[noreturn]] void EndRun(int status);

}  // namespace aula
