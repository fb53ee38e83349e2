// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphics library's own state beside the screen: whether graphics is on,
// the viewport, the current position and colour. One per run.
#pragma once

#include "platform/machine/raster.h"

namespace aula {

enum class GraphicsStarted { kNever, kOn, kLeft };

struct GraphicsState {
  GraphicsStarted started = GraphicsStarted::kNever;
  ClipRect viewport;  // in screen pixels
  bool clip = true;
  int x = 0;  // current position, relative to the viewport
  int y = 0;
  unsigned char color = 15;
};

}  // namespace aula
