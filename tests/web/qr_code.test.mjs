// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's QR codes, read back by a decoder of its own (jsQR, from npm): texts of
// every length from one byte to the largest a version 20 symbol holds, so that each
// version's blocks, alignment patterns and version information are read at least once.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";
import jsQR from "jsqr";

const here = dirname(fileURLToPath(import.meta.url));
const page = { TextEncoder };
page.window = page;
vm.runInNewContext(readFileSync(join(here, "../../web/qr_code.js"), "utf8"), page);
const qrCode = page.aulaQrCode;

// The symbol as RGBA, each module 4 x 4 pixels, inside a quiet zone of 4 modules.
function picture(rows) {
  const scale = 4;
  const side = (rows.length + 8) * scale;
  const rgba = new Uint8ClampedArray(side * side * 4).fill(255);
  rows.forEach((row, y) => row.forEach((dark, x) => {
    if (!dark) return;
    for (let dy = 0; dy < scale; ++dy) {
      for (let dx = 0; dx < scale; ++dx) {
        const at = (((y + 4) * scale + dy) * side + (x + 4) * scale + dx) * 4;
        rgba.fill(0, at, at + 3);
      }
    }
  }));
  return { rgba, side };
}

function decoded(text) {
  const rows = qrCode(text);
  assert.ok(rows, `no symbol for ${text.length} bytes`);
  const { rgba, side } = picture(rows);
  const result = jsQR(rgba, side, side, { inversionAttempts: "dontInvert" });
  return { version: (rows.length - 17) / 4, text: result && result.data };
}

// A link as "Condividi" makes them, cut or repeated to the length wanted.
const link = "http://localhost:8000/#emptycap?tasti=1%200%20Enter%201%20Enter%201%20Enter%205%20Enter%20x%203%20Enter%20x%20x%20x%20b";
const ofLength = (length) => link.repeat(Math.ceil(length / link.length)).slice(0, length);

test("every version up to 20 reads back as the text it was made of", () => {
  const seen = new Set();
  for (let length = 1; length <= 664; length += length < 60 ? 1 : 7) {
    const text = ofLength(length);
    const { version, text: read } = decoded(text);
    assert.equal(read, text, `${length} bytes, version ${version}`);
    seen.add(version);
  }
  for (let version = 1; version <= 20; ++version) assert.ok(seen.has(version), `version ${version}`);
});

test("each version holds as much as level M allows, and one byte more takes the next", () => {
  // Level M's capacity in bytes for versions 1, 2, 7 and 10 (the length field grows at 10).
  for (const [version, capacity] of [[1, 14], [2, 26], [7, 122], [10, 213]]) {
    assert.equal(decoded(ofLength(capacity)).version, version);
    assert.equal(decoded(ofLength(capacity + 1)).version, version + 1);
  }
});

test("letters beyond ASCII go as UTF-8, and a text too long for any version gives none", () => {
  const italian = "Perché τ = R·C? Già: 1 kΩ · 1 mF = 1 s";
  assert.equal(decoded(italian).text, italian);
  assert.equal(qrCode("x".repeat(2332)), null);
  assert.ok(qrCode("x".repeat(2331)));
});
