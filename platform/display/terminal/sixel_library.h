// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libsixel, opened the first time a sixel picture is wanted rather than at every
// start: most runs never draw one.
#pragma once

#include <sixel/sixel.h>

namespace aula {

// The libsixel calls the sixel pictures use.
struct SixelLibrary {
  decltype(&sixel_dither_new) dither_new;
  decltype(&sixel_dither_set_palette) dither_set_palette;
  decltype(&sixel_dither_set_pixelformat) dither_set_pixelformat;
  decltype(&sixel_dither_unref) dither_unref;
  decltype(&sixel_output_new) output_new;
  decltype(&sixel_output_unref) output_unref;
  decltype(&sixel_encode) encode;
};

// The library, opened once; nullptr when this machine does not have it.
const SixelLibrary* OpenSixelLibrary();

}  // namespace aula
