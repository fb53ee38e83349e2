// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pc/precision_check.h"

#include "platform/pc/arith.h"

namespace pc {

bool ExtendedKeepsSixtyFourBits() {
  volatile double one = 1.0;
  volatile double last_place = 0x1p-63;         // 1's last place with 64 bits
  volatile double half_last_place = 0x1p-64;    // halfway: to even, back to 1
  volatile double three_quarters = 0x1.8p-64;   // past halfway: up to 1 + 2^-63
  const real kept = ext(one) + last_place;
  const real tie = ext(one) + half_last_place;
  const real rounded_up = ext(one) + three_quarters;
  return kept - one == ext(last_place) && tie == ext(one) &&
         rounded_up - one == ext(last_place);
}

}  // namespace pc
