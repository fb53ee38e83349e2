// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Our own bitmap fonts, indexed by code page 437 byte. A row is one byte, bit 7
// the leftmost pixel. Bytes without a glyph of their own show a small box.
#pragma once

#include <array>
#include <cstdint>

namespace aula {

using Glyph8x8 = std::array<uint8_t, 8>;
using Glyph8x16 = std::array<uint8_t, 16>;

// The graphics text font: printable ASCII and the letters Ω à τ.
const Glyph8x8& GlyphOf8x8(unsigned char code);
// The text-mode font: printable ASCII, Ω à τ and the code page 437 letters an
// Italian keyboard types.
const Glyph8x16& GlyphOf8x16(unsigned char code);

}  // namespace aula
