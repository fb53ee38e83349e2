// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recordings made whole when a signal ends the run (Ctrl-C as SIGINT, SIGTERM,
// SIGHUP): the handler finishes them, then does what was there before it.
//
// POSIX has these in recording_signals_posix.cpp; Windows, where Ctrl-C and a closed
// console come to a control handler on a thread of its own, in
// recording_signals_windows.cpp.
#pragma once

namespace aula {

class Recording;

// Watches for the ending signals on the recording's behalf. The handlers are put in
// at the first call, after the display has put in its own, and pass the signal on.
void WatchSignalsFor(Recording* recording);
void StopWatchingSignalsFor(Recording* recording);

// For the system's own file: puts its handlers in, once, the first time a
// recording is watched; and what the handlers call, with the signals held back.
void InstallEndingHandlers();
void FinishWatchedRecordings();

// Holds the ending signals back while it lives, so that a handler never finds a
// frame half written. Holds nest; the run's thread alone takes them.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
};

}  // namespace aula
