// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// On Windows, Ctrl-C, Ctrl-Break and a console closed under the run come to a
// control handler, on a thread of its own: the holds are a lock it waits for.
#include <windows.h>

#include "platform/run/recording_signals.h"

namespace aula {
namespace {

// A lock the same thread may take again, as holds nest.
struct HoldLock {
  CRITICAL_SECTION section;
  HoldLock() { InitializeCriticalSection(&section); }
};
HoldLock hold_lock;

// Finishes the recordings and lets the next handler (the process's own, set before)
// end the run as the event would have ended it.
BOOL WINAPI FinishOnControl(DWORD) {
  EnterCriticalSection(&hold_lock.section);
  FinishWatchedRecordings();
  LeaveCriticalSection(&hold_lock.section);
  return FALSE;
}

}  // namespace

void InstallEndingHandlers() { SetConsoleCtrlHandler(FinishOnControl, TRUE); }

SignalsHeldBack::SignalsHeldBack() { EnterCriticalSection(&hold_lock.section); }

SignalsHeldBack::~SignalsHeldBack() { LeaveCriticalSection(&hold_lock.section); }

}  // namespace aula
