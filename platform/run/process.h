// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a run sets up in its process before anything is shown, and how it reads a
// failure of standard output; POSIX and Windows each have their own file beside
// this one (process_posix.cpp, process_windows.cpp).
#pragma once

namespace aula {

// Makes the process behave as a Linux one does where Windows differs: standard
// streams in binary (a '\n' stays one byte, Ctrl-Z is a byte like any other),
// Ctrl-C ending the run with 130 and a closed console with 129. Nothing on POSIX.
void PrepareProcess();

// Whether a write to standard output that failed with error_number (errno, read
// at once) failed because the reader of the pipe has gone.
bool OutputReaderGone(int error_number);

}  // namespace aula
