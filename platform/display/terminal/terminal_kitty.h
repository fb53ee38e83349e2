// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture as one image of the kitty graphics protocol: the whole screen,
// scaled by a whole number (nearest neighbour) and centred in the terminal.
// After the first, only the changed parts are sent, drawn into the image where
// it stands.
#pragma once

#include <string>
#include <vector>

#include "platform/display/terminal/terminal_picture.h"
#include "platform/machine/machine.h"

namespace aula {

// Where the image goes: its scale, the cell of its top-left corner and the
// pixels into that cell.
struct KittyPlacement {
  int scale = 1;
  int column = 0;  // from 0
  int row = 0;
  int x_offset = 0;
  int y_offset = 0;
  bool operator==(const KittyPlacement&) const = default;
};

// The largest whole scale at which the screen fits in the terminal's cells,
// centred; scale 1 at the top left when the cell size is untold or too small.
KittyPlacement PlaceKittyImage(int columns, int rows, int cell_width, int cell_height);

// How a frame after the first is sent: the changed parts into the image, or the
// whole image again in its place.
enum class KittyUpdate { kChangedParts, kWholeImage };

// What deletes the painter's image and frees its data.
std::string KittyDeleteImage();

class KittyPainter : public PicturePainter {
 public:
  explicit KittyPainter(KittyPlacement placement, KittyUpdate update = KittyUpdate::kChangedParts)
      : placement_(placement), update_(update) {}
  std::string Paint(const Framebuffer& frame, int background) override;
  void Forget() override { shown_.clear(); }
  std::string Leave() override;

 private:
  std::string WholeImage(const Framebuffer& frame, int background) const;
  std::string ChangedParts(const Framebuffer& frame, int background) const;

  KittyPlacement placement_;
  KittyUpdate update_;
  std::vector<unsigned char> shown_;  // empty: the terminal has no image of ours
  int shown_background_ = 0;
};

}  // namespace aula
