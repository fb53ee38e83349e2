// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// On Windows, Ctrl-C, Ctrl-Break and a console closed under the run come to a
// control handler, on a thread of its own: the holds are a lock it waits for.
#include <windows.h>

#include "platform/run/recording.h"
#include "platform/run/recording_signals.h"

namespace aula {
namespace {

// The run's own file and the window's: never more at once.
constexpr int kMostRecordings = 4;

Recording* watched[kMostRecordings] = {};
bool installed = false;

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
  for (Recording*& recording : watched) {
    if (recording != nullptr) recording->FinishFromSignal();
    recording = nullptr;
  }
  LeaveCriticalSection(&hold_lock.section);
  return FALSE;
}

}  // namespace

void WatchSignalsFor(Recording* recording) {
  SignalsHeldBack hold;
  if (!installed) {
    installed = true;
    SetConsoleCtrlHandler(FinishOnControl, TRUE);
  }
  for (Recording* watching : watched) {
    if (watching == recording) return;
  }
  for (auto& slot : watched) {
    if (slot == nullptr) {
      slot = recording;
      return;
    }
  }
}

void StopWatchingSignalsFor(Recording* recording) {
  SignalsHeldBack hold;
  for (auto& slot : watched) {
    if (slot == recording) slot = nullptr;
  }
}

SignalsHeldBack::SignalsHeldBack() { EnterCriticalSection(&hold_lock.section); }

SignalsHeldBack::~SignalsHeldBack() { LeaveCriticalSection(&hold_lock.section); }

}  // namespace aula
