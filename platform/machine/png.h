// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PNG files of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace aula {

// An 8-bit indexed PNG of width x height palette indices, with the given palette
// (0xRRGGBB), so a pixel's index in the file is its colour number. Empty when
// the size is not positive, which a PNG cannot have.
std::string EncodeIndexedPng(const unsigned char* pixels, int width, int height,
                             const std::array<uint32_t, 16>& palette);

}  // namespace aula
