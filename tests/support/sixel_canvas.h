// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a sixel terminal shows of the pictures sent to it, decoded with libsixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace aula_test {

// 640 x 480 colours, 0xRRGGBB, all black at first.
class SixelCanvas {
 public:
  SixelCanvas() : colors_(aula::kScreenWidth * aula::kScreenHeight, 0) {}
  // Draws every sixel image in output, each at the character cell named by the
  // cursor move just before it; the rest of output is passed over. False with
  // *error when an image does not decode or does not fit.
  bool Take(const std::string& output, int cell_width, int cell_height, std::string* error);
  // The first pixel whose colour is not the framebuffer's (sixel colours are in
  // percent, so a channel may be off by one); empty when all match.
  std::string Mismatch(const aula::Framebuffer& frame, int background) const;

 private:
  std::vector<uint32_t> colors_;
};

}  // namespace aula_test
