// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cursor's cell on a small canvas of its own, over the screen's, while the cursor
// blinks there: the browser hands a canvas to the compositor whole at each change, so a
// blink then costs a few device pixels instead of the whole screen. The screen's canvas
// is brought up to date under the cell before the cell goes away.
"use strict";

window.aulaBlinkCell = (screen, screenContext, screenPixels) => {
  const cell = document.createElement("canvas");
  cell.id = "blink-cell";
  cell.setAttribute("aria-hidden", "true");
  cell.hidden = true;
  screen.after(cell);
  const context = cell.getContext("2d", { alpha: false, desynchronized: true });
  let place = null;  // the screen's corner {x, y} in device pixels, ratio and step; null: no cell
  let shown = null;  // {part, rect}: the picture's part the cell shows, its device pixels on the screen

  // Hides the cell, having drawn what it showed into the screen's canvas.
  function settle(picture) {
    if (!shown) return;
    screenPixels.draw(picture, shown.rect, screenContext);
    cell.hidden = true;
    shown = null;
  }

  // The cell over the device pixels that show part, widened to the step's grid (see
  // placeStep in aula.js), where the browser places it without moving an edge.
  function show(part) {
    const { step } = place;
    const covered = screenPixels.cover(part);
    const left = Math.floor(covered.left / step) * step;
    const top = Math.floor(covered.top / step) * step;
    const right = Math.min(Math.ceil((covered.left + covered.width) / step) * step, screen.width);
    const bottom = Math.min(Math.ceil((covered.top + covered.height) / step) * step, screen.height);
    const rect = { left, top, width: right - left, height: bottom - top };
    if (cell.width !== rect.width || cell.height !== rect.height) {
      cell.width = rect.width;  // black again
      cell.height = rect.height;
    } else {
      context.fillStyle = "#000";  // beyond the picture, the screen's black
      context.fillRect(0, 0, rect.width, rect.height);
    }
    cell.style.left = `${(place.x + left) / place.ratio}px`;
    cell.style.top = `${(place.y + top) / place.ratio}px`;
    cell.style.width = `${rect.width / place.ratio}px`;
    cell.style.height = `${rect.height / place.ratio}px`;
    cell.hidden = false;
    shown = { part: { ...part }, rect };
  }

  const samePart = (a, b) => a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;

  return {
    // The screen's canvas stands with its corner at device pixel (x, y), drawn whole.
    placed(x, y, ratio, step) {
      cell.hidden = true;
      shown = null;
      place = x % step === 0 && y % step === 0 ? { x, y, ratio, step } : null;
    },
    // Shows the blink of the cursor's cell, part of picture; false where the cell cannot
    // stand on whole device pixels (a picture larger than its room).
    blink(picture, part) {
      if (!place) return false;
      if (!shown || !samePart(shown.part, part)) {
        settle(picture);
        show(part);
      }
      screenPixels.draw(picture, shown.rect, context, 0, 0);
      return true;
    },
    settle,
  };
};
