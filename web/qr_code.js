// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A QR code of a text, for the links "Condividi" gives the students' phones: byte
// mode (UTF-8), error correction level M, the smallest version that holds the text,
// the mask with the lowest penalty, as the QR code standard describes them.
// window.aulaQrCode(text) gives the rows of dark (true) and light modules, without
// the quiet zone, or null when the text is too long for any version.
"use strict";

(() => {
  // Level M: error correction codewords in each block, and the blocks, by version.
  const eccPerBlock = [0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26,
    26, 26, 26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28];
  const blockCount = [0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16, 17, 17,
    18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49];
  const kLevelM = 0;  // its two bits in the format information

  // The positions of the alignment patterns' centres along either axis.
  function alignmentCentres(version) {
    if (version === 1) return [];
    const count = Math.floor(version / 7) + 2;
    const step = version === 32 ? 26 : Math.ceil((version * 4 + 4) / (count * 2 - 2)) * 2;
    const centres = [6];
    for (let at = version * 4 + 10; centres.length < count; at -= step) centres.splice(1, 0, at);
    return centres;
  }

  // The modules left for data and error correction once the patterns are placed.
  function dataModules(version) {
    let modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
      const count = Math.floor(version / 7) + 2;
      modules -= (25 * count - 10) * count - 55;
      if (version >= 7) modules -= 36;
    }
    return modules;
  }
  const codewords = (version) => Math.floor(dataModules(version) / 8);
  const dataCodewords = (version) => codewords(version) - eccPerBlock[version] * blockCount[version];

  // Multiplication in GF(256) with the QR code's polynomial x^8 + x^4 + x^3 + x^2 + 1.
  function gfMultiply(a, b) {
    let product = 0;
    for (let bit = 7; bit >= 0; --bit) {
      product = (product << 1) ^ ((product >>> 7) * 0x11d);
      product ^= ((b >>> bit) & 1) * a;
    }
    return product;
  }

  // The Reed-Solomon remainder of data by the generator of the given degree.
  function reedSolomon(data, degree) {
    const generator = new Array(degree).fill(0);
    generator[degree - 1] = 1;
    let root = 1;
    for (let i = 0; i < degree; ++i) {
      for (let j = 0; j < degree; ++j) {
        generator[j] = gfMultiply(generator[j], root) ^ (j + 1 < degree ? generator[j + 1] : 0);
      }
      root = gfMultiply(root, 2);
    }
    const remainder = new Array(degree).fill(0);
    for (const byte of data) {
      const factor = byte ^ remainder.shift();
      remainder.push(0);
      for (let j = 0; j < degree; ++j) remainder[j] ^= gfMultiply(generator[j], factor);
    }
    return remainder;
  }

  // The data codewords: mode, length, the bytes, terminator and padding.
  function dataBits(bytes, version) {
    const bits = [];
    const put = (value, length) => {
      for (let bit = length - 1; bit >= 0; --bit) bits.push((value >>> bit) & 1);
    };
    put(0b0100, 4);  // byte mode
    put(bytes.length, version <= 9 ? 8 : 16);
    for (const byte of bytes) put(byte, 8);
    const capacity = dataCodewords(version) * 8;
    put(0, Math.min(4, capacity - bits.length));
    put(0, (8 - (bits.length % 8)) % 8);
    for (let pad = 0xec; bits.length < capacity; pad ^= 0xec ^ 0x11) put(pad, 8);
    const words = [];
    for (let i = 0; i < bits.length; i += 8) words.push(parseInt(bits.slice(i, i + 8).join(""), 2));
    return words;
  }

  // The codewords in the order they are placed: the blocks' data interleaved, then
  // their error correction interleaved.
  function interleaved(data, version) {
    const blocks = blockCount[version];
    const degree = eccPerBlock[version];
    const shortLength = Math.floor(codewords(version) / blocks) - degree;
    const longBlocks = codewords(version) % blocks;
    const dataBlocks = [];
    for (let block = 0, start = 0; block < blocks; ++block) {
      const length = shortLength + (block >= blocks - longBlocks ? 1 : 0);
      dataBlocks.push(data.slice(start, start + length));
      start += length;
    }
    const eccBlocks = dataBlocks.map((block) => reedSolomon(block, degree));
    const result = [];
    for (let i = 0; i <= shortLength; ++i) {
      for (const block of dataBlocks) if (i < block.length) result.push(block[i]);
    }
    for (let i = 0; i < degree; ++i) for (const block of eccBlocks) result.push(block[i]);
    return result;
  }

  // The remainder of value * 2^shift by the generator, for the BCH-coded information.
  function bchCode(value, shift, generator) {
    let remainder = value << shift;
    const top = 31 - Math.clz32(generator);
    for (let bit = 31 - Math.clz32(remainder); bit >= top; --bit) {
      if ((remainder >>> bit) & 1) remainder ^= generator << (bit - top);
    }
    return (value << shift) | remainder;
  }

  // The symbol's grid: modules, and which of them the patterns reserve.
  function patterns(version) {
    const size = version * 4 + 17;
    const dark = Array.from({ length: size }, () => new Array(size).fill(false));
    const reserved = Array.from({ length: size }, () => new Array(size).fill(false));
    const set = (x, y, on) => {
      if (x < 0 || y < 0 || x >= size || y >= size) return;
      dark[y][x] = on;
      reserved[y][x] = true;
    };
    for (let i = 0; i < size; ++i) {
      set(6, i, i % 2 === 0);
      set(i, 6, i % 2 === 0);
    }
    for (const [cx, cy] of [[3, 3], [size - 4, 3], [3, size - 4]]) {
      for (let dy = -4; dy <= 4; ++dy) {
        for (let dx = -4; dx <= 4; ++dx) {
          const ring = Math.max(Math.abs(dx), Math.abs(dy));
          set(cx + dx, cy + dy, ring !== 2 && ring !== 4);
        }
      }
    }
    const centres = alignmentCentres(version);
    for (const cy of centres) {
      for (const cx of centres) {
        const nearFinder = (cx === 6 && cy === 6) || (cx === 6 && cy === size - 7) ||
                           (cx === size - 7 && cy === 6);
        if (nearFinder) continue;
        for (let dy = -2; dy <= 2; ++dy) {
          for (let dx = -2; dx <= 2; ++dx) set(cx + dx, cy + dy, Math.max(Math.abs(dx), Math.abs(dy)) !== 1);
        }
      }
    }
    placeFormat(dark, reserved, 0);  // reserved now, written with the chosen mask
    if (version >= 7) {
      const bits = bchCode(version, 12, 0x1f25);
      for (let i = 0; i < 18; ++i) {
        const on = ((bits >>> i) & 1) === 1;
        const a = size - 11 + (i % 3);
        const b = Math.floor(i / 3);
        set(a, b, on);
        set(b, a, on);
      }
    }
    set(8, size - 8, true);  // the dark module
    return { size, dark, reserved };
  }

  // The 15 bits of level and mask, twice: around the top-left finder, and split
  // between the other two.
  function placeFormat(dark, reserved, mask) {
    const size = dark.length;
    const bits = bchCode((kLevelM << 3) | mask, 10, 0x537) ^ 0x5412;
    const set = (x, y, i) => {
      dark[y][x] = ((bits >>> i) & 1) === 1;
      reserved[y][x] = true;
    };
    for (let i = 0; i <= 5; ++i) set(8, i, i);
    set(8, 7, 6);
    set(8, 8, 7);
    set(7, 8, 8);
    for (let i = 9; i < 15; ++i) set(14 - i, 8, i);
    for (let i = 0; i < 8; ++i) set(size - 1 - i, 8, i);
    for (let i = 8; i < 15; ++i) set(8, size - 15 + i, i);
  }

  // The codewords' bits up and down the two-module columns, right to left.
  function placeData(grid, words) {
    const { size, dark, reserved } = grid;
    let bit = 0;
    for (let right = size - 1; right >= 1; right -= 2) {
      if (right === 6) right = 5;  // the vertical timing pattern's column
      for (let step = 0; step < size; ++step) {
        const upward = ((right + 1) & 2) === 0;
        const y = upward ? size - 1 - step : step;
        for (const x of [right, right - 1]) {
          if (reserved[y][x]) continue;
          const word = words[bit >>> 3];
          dark[y][x] = word !== undefined && ((word >>> (7 - (bit & 7))) & 1) === 1;
          ++bit;
        }
      }
    }
  }

  const masks = [
    (x, y) => (x + y) % 2 === 0,
    (x, y) => y % 2 === 0,
    (x) => x % 3 === 0,
    (x, y) => (x + y) % 3 === 0,
    (x, y) => (Math.floor(x / 3) + Math.floor(y / 2)) % 2 === 0,
    (x, y) => ((x * y) % 2) + ((x * y) % 3) === 0,
    (x, y) => (((x * y) % 2) + ((x * y) % 3)) % 2 === 0,
    (x, y) => (((x + y) % 2) + ((x * y) % 3)) % 2 === 0,
  ];

  function applyMask(grid, mask) {
    const { size, dark, reserved } = grid;
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) if (!reserved[y][x] && masks[mask](x, y)) dark[y][x] = !dark[y][x];
    }
  }

  // The standard's penalty: runs of one colour, 2 x 2 squares, finder-like
  // stretches, and the balance of dark and light.
  function penalty(dark) {
    const size = dark.length;
    let score = 0;
    const lines = [];
    for (let i = 0; i < size; ++i) {
      lines.push(dark[i]);
      lines.push(dark.map((row) => row[i]));
    }
    const finderLike = [/10111010000/g, /00001011101/g];
    for (const line of lines) {
      for (let start = 0; start < size;) {
        let end = start;
        while (end < size && line[end] === line[start]) ++end;
        if (end - start >= 5) score += end - start - 2;
        start = end;
      }
      const text = line.map(Number).join("");
      for (const pattern of finderLike) score += 40 * (text.match(pattern) || []).length;
    }
    let darkCount = 0;
    for (let y = 0; y < size; ++y) {
      for (let x = 0; x < size; ++x) {
        if (dark[y][x]) ++darkCount;
        if (x + 1 < size && y + 1 < size && dark[y][x] === dark[y][x + 1] &&
            dark[y][x] === dark[y + 1][x] && dark[y][x] === dark[y + 1][x + 1]) score += 3;
      }
    }
    score += 10 * Math.floor(Math.abs(darkCount * 20 - size * size * 10) / (size * size));
    return score;
  }

  function qrCode(text) {
    const bytes = Array.from(new TextEncoder().encode(text));
    let version = 1;
    while (version <= 40 && 4 + (version <= 9 ? 8 : 16) + bytes.length * 8 > dataCodewords(version) * 8) ++version;
    if (version > 40) return null;
    const words = interleaved(dataBits(bytes, version), version);
    let best = null;
    for (let mask = 0; mask < 8; ++mask) {
      const grid = patterns(version);
      placeData(grid, words);
      applyMask(grid, mask);
      placeFormat(grid.dark, grid.reserved, mask);
      const score = penalty(grid.dark);
      if (!best || score < best.score) best = { score, dark: grid.dark };
    }
    return best.dark;
  }

  window.aulaQrCode = qrCode;
})();
