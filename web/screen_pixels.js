// The PC's picture drawn at its size in device pixels, nearest neighbour: each device
// pixel takes the picture pixel under its centre, found in whole numbers. The browser's
// own scaling rounds a centre that falls on an edge either way, and differently for a
// part than for the whole; here a part drawn again gives the very pixels of a whole drawing.
"use strict";

window.aulaScreenPixels = (context) => {
  let columnOf = new Int32Array(0);  // the picture column under each device column
  let rowOf = new Int32Array(0);
  let out = new Uint32Array(0);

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
    // Draws the device pixels of the part (x, y, width, height of the picture) of
    // picture ({width, height, data}, RGBA), or of all of it.
    draw(picture, part = { x: 0, y: 0, width: picture.width, height: picture.height }) {
      const left = firstAt(columnOf, part.x), right = firstAt(columnOf, part.x + part.width);
      const top = firstAt(rowOf, part.y), bottom = firstAt(rowOf, part.y + part.height);
      const width = right - left, height = bottom - top;
      if (width <= 0 || height <= 0) return;
      const pixels = new Uint32Array(picture.data.buffer, picture.data.byteOffset, picture.width * picture.height);
      for (let y = 0; y < height; ++y) {
        const line = y * width;
        if (y > 0 && rowOf[top + y] === rowOf[top + y - 1]) {
          out.copyWithin(line, line - width, line);
          continue;
        }
        const from = rowOf[top + y] * picture.width;
        for (let x = 0; x < width; ++x) out[line + x] = pixels[from + columnOf[left + x]];
      }
      const bytes = new Uint8ClampedArray(out.buffer, 0, width * height * 4);
      context.putImageData(new ImageData(bytes, width, height), left, top);
    },
  };
};
