// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/recording_signals.h"

#include <csignal>

namespace aula {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

struct sigaction before[kSignalCount];
sigset_t mask_before_hold;  // the mask to go back to when the outermost hold ends
int holds = 0;

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

// Puts back what was there before, to receive the signal again once this handler returns.
void PassOn(int slot, int signal_number) {
  sigaction(signal_number, &before[slot], nullptr);
  raise(signal_number);
}

void OnEndingSignal(int signal_number) {
  FinishWatchedRecordings();
  for (int slot = 0; slot < kSignalCount; ++slot) {
    if (kEndingSignals[slot] == signal_number) PassOn(slot, signal_number);
  }
}

}  // namespace

void InstallEndingHandlers() {
  for (int slot = 0; slot < kSignalCount; ++slot) {
    sigaction(kEndingSignals[slot], nullptr, &before[slot]);
    if (before[slot].sa_handler == SIG_IGN) continue;  // nohup and the like keep theirs
    struct sigaction action = {};
    action.sa_handler = OnEndingSignal;
    action.sa_mask = EndingSignals();
    sigaction(kEndingSignals[slot], &action, nullptr);
  }
}

SignalsHeldBack::SignalsHeldBack() {
  if (holds++ > 0) return;
  const sigset_t set = EndingSignals();
  sigprocmask(SIG_BLOCK, &set, &mask_before_hold);
}

SignalsHeldBack::~SignalsHeldBack() {
  if (--holds == 0) sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr);
}

}  // namespace aula
