// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a kitty terminal shows of the graphics commands sent to it: the image
// transmitted and placed, the parts drawn into it since, and its deletion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/machine.h"

namespace aula_test {

class KittyCanvas {
 public:
  // Follows every graphics command in output, in order, each image placed at the
  // cell the cursor was last moved to. False with *error at a command it does
  // not expect or a payload that does not decode.
  bool Take(const std::string& output, std::string* error);
  // An image is on the screen.
  bool shown() const { return shown_; }
  int column() const { return column_; }  // the placement, from 0
  int row() const { return row_; }
  int x_offset() const { return x_offset_; }
  int y_offset() const { return y_offset_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The first pixel where the image is not the framebuffer scaled by scale (index
  // 0 in the background colour); empty when all match.
  std::string Mismatch(const aula::Framebuffer& frame, int background, int scale) const;

 private:
  bool Run(const std::string& keys, const std::string& payload, std::string* error);

  bool shown_ = false;
  std::string image_id_;
  int column_ = 0, row_ = 0, x_offset_ = 0, y_offset_ = 0;
  int cursor_column_ = 0, cursor_row_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> rgb_;
};

}  // namespace aula_test
