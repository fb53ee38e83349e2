// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The PC's picture drawn at its size in device pixels, nearest neighbour: each device
// pixel takes the picture pixel under its centre, found in whole numbers. The browser's
// own scaling rounds a centre that falls on an edge either way, and differently for a
// part than for the whole; here a part drawn again gives the very pixels of a whole drawing.
"use strict";

window.aulaScreenPixels = () => {
  let columnOf = new Int32Array(0);  // the picture column under each device column
  let rowOf = new Int32Array(0);
  let out = new Uint32Array(0);
  let colourOf = null;  // the colour each of the picture's is shown in, or null: its own

  // The picture's line (column or row) under the centre of each of the device's.
  const lineOf = (device, size) => Int32Array.from({ length: device },
                                                   (_, d) => Math.floor(((2 * d + 1) * size) / (2 * device)));
  // The first device line whose picture line is at least line (lines only grow).
  function firstAt(lines, line) {
    let low = 0, high = lines.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (lines[middle] < line) low = middle + 1; else high = middle;
    }
    return low;
  }

  return {
    // The picture (width x height) is shown at shownWidth x shownHeight from the corner.
    place(shownWidth, shownHeight, width, height) {
      columnOf = lineOf(shownWidth, width);
      rowOf = lineOf(shownHeight, height);
      if (out.length !== shownWidth * shownHeight) out = new Uint32Array(shownWidth * shownHeight);
    },
    // Shows each picture colour as colour(pixel) gives it (a lit room's), or, with null, as it is.
    colours(colour) {
      colourOf = colour;
    },
    // The device pixels that show the part (x, y, width, height) of the picture.
    cover(part) {
      const left = firstAt(columnOf, part.x), top = firstAt(rowOf, part.y);
      return { left, top, width: firstAt(columnOf, part.x + part.width) - left,
               height: firstAt(rowOf, part.y + part.height) - top };
    },
    // Draws the device pixels of rect, as far as the picture is shown there, from
    // picture ({width, height, data}, RGBA) into context with rect's corner at (x, y).
    draw(picture, rect, context, x = rect.left, y = rect.top) {
      const left = Math.max(0, rect.left), top = Math.max(0, rect.top);
      const width = Math.min(columnOf.length, rect.left + rect.width) - left;
      const height = Math.min(rowOf.length, rect.top + rect.height) - top;
      if (width <= 0 || height <= 0) return;
      const pixels = new Uint32Array(picture.data.buffer, picture.data.byteOffset, picture.width * picture.height);
      for (let row = 0; row < height; ++row) {
        const line = row * width;
        if (row > 0 && rowOf[top + row] === rowOf[top + row - 1]) {
          out.copyWithin(line, line - width, line);
          continue;
        }
        const from = rowOf[top + row] * picture.width;
        for (let column = 0; column < width; ++column) out[line + column] = pixels[from + columnOf[left + column]];
      }
      if (colourOf) {
        let from = -1, to = 0;  // the last colour looked up: runs of one colour are the rule
        for (let i = 0; i < width * height; ++i) {
          if (out[i] !== from) to = colourOf(from = out[i]);
          out[i] = to;
        }
      }
      const bytes = new Uint8ClampedArray(out.buffer, 0, width * height * 4);
      context.putImageData(new ImageData(bytes, width, height), x + left - rect.left, y + top - rect.top);
    },
  };
};
