// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/arith.h"

#include <cmath>

namespace pc {

pixel trunc_pixel(real value) {
  if (!std::isfinite(static_cast<long double>(value))) return kNoPixel;
  if (value <= -32768.0L) return -32768;
  if (value >= 32767.0L) return 32767;
  return static_cast<pixel>(value);  // in range: the cast cuts toward zero
}

}  // namespace pc
