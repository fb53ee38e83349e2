// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_input.h"

#include <algorithm>
#include <utility>

#include "platform/machine/exit_status.h"

namespace aula {

namespace {

// Quiet after an Esc that tells a lone Esc from the start of a key's sequence.
// Sequences come in one piece, even over SSH; a person does not type that fast.
constexpr int64_t kEscTimeoutMs = 100;
constexpr size_t kPasteBytes = 64;
constexpr size_t kPastePieceBytes = 64 * 1024;

}  // namespace

TerminalInput::TerminalInput(TerminalTty& tty, Idle idle)
    : tty_(tty), idle_(std::move(idle)), lines_(kStandardInput) {}

void TerminalInput::TypedEarly(std::string_view bytes, std::string_view cut_reply) {
  decoder_.Feed(bytes, &early_keys_);
  decoder_.FeedCutReply(cut_reply, &early_keys_);
}

void TerminalInput::Wait(Machine& machine, std::optional<int64_t> until_ms) {
  WaitFor(machine, until_ms, -1);
}


bool TerminalInput::ReadLine(Machine& machine, std::string* line) {
  while (!lines_.TakeLine(line)) {
    if (lines_.Exhausted()) return false;
    WaitFor(machine, std::nullopt, kStandardInput);
    if (machine.quit) return false;
    if (StandardInputReadable()) lines_.Read();
  }
  return true;
}

void TerminalInput::WaitFor(Machine& machine, std::optional<int64_t> until_ms, int other_fd) {
  for (;;) {
    std::vector<TerminalKey> keys;
    keys.swap(early_keys_);
    std::string typed;
    // One byte at a time: what the program does not wait for stays with the
    // terminal, and so reaches the shell when the run ends.
    tty_.Wait(Timeout(machine.clock.NowMs(), until_ms, other_fd), &typed, other_fd, 1);
    // More than anyone types between two waits is a paste: it is taken in large
    // pieces, so that a Ctrl-C behind it ends the run now, not once it is worked through.
    for (size_t waiting; !typed.empty() && typed.size() < kPastePieceBytes &&
                         (waiting = tty_.Waiting()) >= kPasteBytes;) {
      tty_.Wait(0, &typed, -1, std::min(waiting, kPastePieceBytes - typed.size()));
    }
    int64_t now = machine.clock.NowMs();
    while (!typed.empty()) {
      decoder_.Feed(typed, &keys);
      typed.clear();
      sequence_since_ms_ = now;
      if (!decoder_.Pending()) break;
      tty_.Wait(0, &typed, -1, 1);  // the rest of a sequence comes with it
    }
    if (decoder_.Pending() && now - sequence_since_ms_ >= kEscTimeoutMs) decoder_.Expire(&keys);
    if (tty_.gone()) machine.quit = kExitHangUp;
    if (Deliver(machine, keys) || machine.quit) return;
    idle_(machine);
    if (until_ms && now >= *until_ms) return;
    if (other_fd >= 0 && StandardInputReadable()) return;
  }
}

// How long the next wait for the terminal may last: to the deadline, or to the
// end of a lone Esc's quiet; nothing when there is something to take already.
int TerminalInput::Timeout(int64_t now, std::optional<int64_t> until_ms, int other_fd) const {
  int64_t timeout = -1;
  auto cap = [&timeout](int64_t limit) {
    limit = std::max<int64_t>(limit, 0);
    timeout = timeout < 0 ? limit : std::min(timeout, limit);
  };
  if (!early_keys_.empty()) cap(0);
  if (until_ms) cap(*until_ms - now);
  if (decoder_.Pending()) cap(sequence_since_ms_ + kEscTimeoutMs - now);
  if (other_fd >= 0 && StandardInputReadable()) cap(0);
  return static_cast<int>(timeout);
}

// The one place where the terminal's keys become the machine's.
bool TerminalInput::Deliver(Machine& machine, const std::vector<TerminalKey>& keys) {
  for (const TerminalKey& key : keys) {
    if (key.action == TerminalKey::Action::kInterrupt) {
      machine.quit = kExitInterrupt;
      return true;
    }
    machine.keyboard.Press(key.key);
  }
  return !keys.empty();
}

}  // namespace aula
