// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the PC's picture stands in the stage, in whole device pixels: the same
// arithmetic as the window display's (platform/display/placement.cpp).
"use strict";

// A whole scale is kept in "fill" while it covers at least this share of the room.
const kWholeScaleLeastPercent = 90;

window.aulaPlace = (areaWidth, areaHeight, imageWidth, imageHeight, mode) => {
  const scale = Math.max(1, Math.min(Math.floor(areaWidth / imageWidth),
                                     Math.floor(areaHeight / imageHeight)));
  const centred = (width, height) => ({
    x: Math.trunc((areaWidth - width) / 2), y: Math.trunc((areaHeight - height) / 2), width, height,
  });
  const whole = centred(imageWidth * scale, imageHeight * scale);
  if (mode === "pixel-perfect" || areaWidth <= 0 || areaHeight <= 0) return whole;
  // The one scale that fills the width or the height, the shape kept, rounded to pixels.
  const rounded = (a, b, c) => Math.floor((2 * a * b + c) / (2 * c));
  const filled = areaWidth * imageHeight <= areaHeight * imageWidth
    ? centred(areaWidth, Math.max(1, Math.min(areaHeight, rounded(imageHeight, areaWidth, imageWidth))))
    : centred(Math.max(1, Math.min(areaWidth, rounded(imageWidth, areaHeight, imageHeight))), areaHeight);
  const wholeFits = whole.width <= areaWidth && whole.height <= areaHeight;
  return wholeFits && 100 * whole.width >= kWholeScaleLeastPercent * filled.width ? whole : filled;
};
