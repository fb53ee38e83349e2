// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console of the PC, for the programs: the 80 x 25 text screen, the keyboard,
// formatted output and input, the clock and the end of the run.
#pragma once

namespace pc {

// Clears the text screen and puts the cursor in its top-left corner.
void clrscr();
// Moves the cursor to a column (1-80) and row (1-25); a position outside the screen is ignored.
void gotoxy(int column, int row);

// Waits for one key code (0-255) and returns it. Function and cursor keys give
// two codes: 0, then the key's scan code.
int getch();
// Tells, without waiting and without taking it, whether a key code is pending.
int kbhit();

// Writes to the console at once. Conversions: %le and %e (a double), %d, %c, %s, %%.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reads one number from standard input: "%lf" or "%le" into a double, "%d" into
// the PC's 16-bit int. Returns 1 when a number was stored, 0 when the input does
// not start with a number (the variable is unchanged), -1 at the end of input.
int scanf(const char* format, double* value);
int scanf(const char* format, short* value);

// Pauses for the given number of milliseconds.
void delay(unsigned milliseconds);

// Ends the run with the given status.
[[noreturn]] void exit(int status);

}  // namespace pc
