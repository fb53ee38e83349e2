// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The recordings watched on the handlers' behalf; the handlers themselves and the
// holds are the system's (recording_signals_posix.cpp, recording_signals_windows.cpp).
#include "platform/run/recording_signals.h"

#include "platform/run/recording.h"

namespace aula {
namespace {

// The run's own file and the window's: never more at once.
constexpr int kMostRecordings = 4;

Recording* volatile watched[kMostRecordings] = {};
bool installed = false;

}  // namespace

void WatchSignalsFor(Recording* recording) {
  SignalsHeldBack hold;
  if (!installed) {
    installed = true;
    InstallEndingHandlers();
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

void FinishWatchedRecordings() {
  for (Recording* recording : watched) {
    if (recording != nullptr) recording->FinishFromSignal();
  }
}

}  // namespace aula
