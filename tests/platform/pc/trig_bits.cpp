// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Prints how many angles it took and one hash of the bits of pc::sin and pc::cos
// on them: built for Linux, for Windows and for the page, the three must print
// the same line (trig_builds_test.sh).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/pc/trig.h"

namespace {

uint64_t hash = 1469598103934665603u;  // FNV-1a

void Mix(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int byte = 0; byte < 8; ++byte) {
    hash = (hash ^ ((bits >> (8 * byte)) & 0xff)) * 1099511628211u;
  }
}

void MixBoth(double angle) {
  Mix(pc::sin(angle));
  Mix(pc::cos(angle));
}

}  // namespace

int main() {
  long count = 0;
  // Doubles of every binade up to 2^53 and beyond, from a fixed xorshift sequence.
  uint64_t state = 88172645463325252u;
  for (int i = 0; i < 1000000; ++i, ++count) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const uint64_t bits = (state % 1077) << 52 | state >> 12;
    double angle = 0;
    std::memcpy(&angle, &bits, sizeof angle);
    MixBoth(i % 2 ? angle : -angle);
  }
  // Whole degrees over a thousand turns, in radians with 3.14 for pi.
  for (int degrees = -360000; degrees <= 360000; ++degrees, ++count) {
    MixBoth(degrees * (3.14 / 180.0));
  }
  std::printf("%ld angles, hash %016llx\n", count, static_cast<unsigned long long>(hash));
  return 0;
}
