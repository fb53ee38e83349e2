// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/machine.h"

#include <utility>

#include <chrono>
#include <limits>

namespace aula {

unsigned char ColorIndex(int value) {
  if (value >= 0 && value <= 15) return static_cast<unsigned char>(value);
  // Computed in 64 bits so that no int value can overflow.
  long long remainder = (static_cast<long long>(value) - 1) % 15;
  // The remainder takes the sign of the dividend: for -1 it is -2, raised here to 13, which gives
  // colour 14.
  if (remainder < 0) remainder += 15;
  return static_cast<unsigned char>(1 + remainder);
}

std::array<uint32_t, 16> PaletteShown(int background) {
  std::array<uint32_t, 16> palette = kPalette;
  palette[0] = kPalette[ColorIndex(background)];
  return palette;
}

// The codes a key press gives, in the order the key reads take them.
static std::vector<unsigned char> CodesOf(PcKey key) {
  if (key.two_codes) return {0, key.code};
  return {key.code};
}

void Keyboard::Script(const std::vector<ScriptedKey>& keys) {
  // A new script replaces what was left of the old one; typed keys and a waiting second code stay.
  script_.clear();
  for (const ScriptedKey& scripted : keys) {
    for (unsigned char code : CodesOf(scripted.key)) script_.push_back({code, scripted.due_ms});
  }
}

void Keyboard::Press(PcKey key) {
  const auto codes = CodesOf(key);
  // A key goes in whole or not at all, so a 0 is never queued without its scan code. With 4095
  // codes waiting, a letter still fits but an arrow key is lost.
  if (typed_.size() + codes.size() > kTypeAheadCodes) return;
  for (unsigned char code : codes) typed_.push_back(code);
}

unsigned char Keyboard::TakeQueued() {
  // Due times are not checked here: the caller must have asked Pending or LinePending first.
  if (!script_.empty()) {
    unsigned char code = script_.front().code;
    script_.pop_front();
    return code;
  }
  if (typed_.empty()) return 0;  // a two-code key cut short: nothing follows its 0
  unsigned char code = typed_.front();
  typed_.pop_front();
  return code;
}

unsigned char Keyboard::Take() {
  if (second_code_) {
    unsigned char code = *second_code_;
    second_code_.reset();
    return code;
  }
  // Reached only when no second code waits, so a scan code held from an earlier read goes out
  // before newer keys.
  unsigned char code = TakeQueued();
  // Both codes of a key arrive together, so the scan code is already queued.
  if (code == 0) second_code_ = TakeQueued();
  return code;
}

unsigned char Keyboard::TakeForLine() {
  unsigned char code = TakeQueued();
  // Drops the scan code at once; second_code_ is left alone for the next key read.
  if (code == 0) TakeQueued();
  return code;
}

void TypedLines::Add(std::string line) {
  last.push_back(std::move(line));
  if (last.size() > kKept) last.pop_front();
  // Counts dropped lines too, so it goes on growing after the list has reached its bound.
  ++count;
}

void Machine::WriteConsole(std::string_view bytes) {
  for (unsigned char byte : bytes) {
    if (mode == ScreenMode::kText) {
      text.Write(byte);
    } else {
      graphics_console.Write(frame, byte);
    }
  }
}

static int64_t SteadyNowNs() {
  // The steady clock is used because changes to the system's time of day do not move it.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Clock::Clock(bool is_virtual) : virtual_(is_virtual), start_ns_(SteadyNowNs()) {}

int64_t Clock::NowMs() const {
  if (virtual_) return virtual_now_;
  return (SteadyNowNs() - start_ns_) / 1000000;
}

int64_t Clock::Later(int64_t ms) const {
  const int64_t now = NowMs();
  // Compares by subtraction, since now + ms could itself overflow; the test for ms > 0 keeps that
  // subtraction in range.
  if (ms > 0 && now > std::numeric_limits<int64_t>::max() - ms) {
    return std::numeric_limits<int64_t>::max();
  }
  return now + ms;
}

void Clock::AdvanceTo(int64_t ms) {
  // An earlier time is ignored, so virtual time never runs backwards.
  if (virtual_ && ms > virtual_now_) virtual_now_ = ms;
}

}  // namespace aula
