// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture in the page at classroom sizes, in device pixels: filling the room
// sharply, or in "pixel perfect" whole-number blocks, on whole device pixels at
// every device pixel ratio; the choice kept by the browser.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUnderTest } from "./test_browser.mjs";
import { runSteps, startProgram, waitForKeyWait } from "./page_driver.mjs";
import { compareSettled, deviceBoxes } from "./device_pixels.mjs";

const shared = pageUnderTest();

// emptycap at its graph frame's key wait: the 640 x 480 graphics screen, standing still.
async function graphFrame(page) {
  await startProgram(page, shared.server.url, "emptycap");
  await runSteps(page, [{ line: "10" }, { line: "1" }, { line: "1" }, { line: "5" },
                        { press: "x" }, { line: "3" }], {});
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.aulaPage.picture.height), 480);
}

async function newPage({ width, height, ratio = 1, touch = false, pixelPerfect = false }) {
  const page = await shared.browser.newPage({ viewport: { width, height }, deviceScaleFactor: ratio,
                                       isMobile: touch, hasTouch: touch });
  if (pixelPerfect) await page.addInitScript(() => localStorage.setItem("aula.scale", "pixel-perfect"));
  return page;
}

// The canvas's device-pixel box, after checking that every edge is a whole device
// pixel, to within the layout's own unit (1/64 of a CSS pixel).
function wholePixels(box, what, ratio) {
  for (const [name, value] of Object.entries(box)) {
    assert.ok(Math.abs(value - Math.round(value)) <= ratio / 64 + 1e-6,
              `${what}: ${name} ${value} is not a whole device pixel`);
  }
  return { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width), height: Math.round(box.height) };
}

const fillCases = [
  { name: "projector 1024 x 768", width: 1024, height: 768 },
  { name: "school laptop 1366 x 768", width: 1366, height: 768 },
  { name: "phone upright 390 x 844 at 3", width: 390, height: 844, ratio: 3, touch: true },
  { name: "projector in full screen", width: 1024, height: 768, fullScreen: true },
  { name: "laptop at 125 %", width: 1093, height: 614, ratio: 1.25 },
];

for (const c of fillCases) {
  test(`fill, ${c.name}: the picture fills the room and each pixel's centre has its colour`, async () => {
    const page = await newPage(c);
    await graphFrame(page);
    if (c.fullScreen) {
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement !== null);
      await page.waitForFunction(() => document.querySelector("#stage").getBoundingClientRect().top === 0);
    }
    // Going full screen, the page places the picture anew once the resize has come.
    let boxes, filled;
    for (let tries = 0; tries < 50; ++tries) {
      boxes = await deviceBoxes(page);
      filled = Math.max(boxes.picture.width / boxes.room.width, boxes.picture.height / boxes.room.height);
      if (filled >= 0.95 || !c.fullScreen) break;
      await page.waitForTimeout(100);
    }
    const { canvas, picture, room } = boxes;
    const rect = wholePixels(picture, c.name, c.ratio || 1);
    const canvasRect = wholePixels(canvas, c.name, c.ratio || 1);
    filled = Math.max(rect.width / room.width, rect.height / room.height);
    assert.ok(filled >= 0.95, `${c.name}: the picture fills ${(filled * 100).toFixed(1)} % of the room`);
    assert.ok(rect.x >= Math.floor(room.x) && rect.x + rect.width <= Math.ceil(room.x + room.width));
    assert.ok(rect.y >= Math.floor(room.y) && rect.y + rect.height <= Math.ceil(room.y + room.height));
    const shown = await compareSettled(page, rect, "centres", canvasRect);
    assert.equal(shown.wrong, 0, `${c.name}: ${shown.wrong} picture pixels wrong, ${shown.first}`);
    await page.close();
  });
}

test("fill, the text screen at 1366 x 768: each pixel's centre has its colour", async () => {
  const page = await newPage({ width: 1366, height: 768 });
  await startProgram(page, shared.server.url, "sinusoid");
  const { picture, room } = await deviceBoxes(page);
  const rect = wholePixels(picture, "text screen", 1);
  assert.equal(rect.height, Math.round(room.height));
  const shown = await compareSettled(page, rect, "centres");
  assert.equal(shown.wrong, 0, `${shown.wrong} picture pixels wrong, ${shown.first}`);
  await page.close();
});

test("fill at 1920 x 1080 keeps the whole scale 2, in exact blocks", async () => {
  const page = await newPage({ width: 1920, height: 1080 });
  await graphFrame(page);
  const rect = wholePixels((await deviceBoxes(page)).picture, "1920 x 1080", 1);
  assert.deepEqual([rect.width, rect.height], [1280, 960]);
  const shown = await compareSettled(page, rect, "blocks");
  assert.equal(shown.wrong, 0, `${shown.wrong} device pixels wrong, ${shown.first}`);
  await page.close();
});

const pixelPerfectCases = [
  { ratio: 1.25, width: 1100, height: 900 },
  { ratio: 1.5, width: 1100, height: 900 },
  { ratio: 1.75, width: 1000, height: 800 },
  { ratio: 3, width: 500, height: 700 },
];

for (const c of pixelPerfectCases) {
  test(`pixel perfect at device pixel ratio ${c.ratio}: every picture pixel an exact k x k block`, async () => {
    const page = await newPage({ ...c, pixelPerfect: true });
    await graphFrame(page);
    const { canvas, picture } = await deviceBoxes(page);
    const rect = wholePixels(picture, `ratio ${c.ratio}`, c.ratio);
    const k = rect.width / 640;
    assert.ok(Number.isInteger(k) && k >= 2, `scale ${k}`);
    assert.equal(rect.height, 480 * k);
    const shown = await compareSettled(page, rect, "blocks", wholePixels(canvas, "canvas", c.ratio));
    assert.equal(shown.wrong, 0, `ratio ${c.ratio}: ${shown.wrong} device pixels wrong, ${shown.first}`);
    await page.close();
  });
}

for (const ratio of [1.25, 1.75]) {
  test(`pixel perfect at device pixel ratio ${ratio}: the text screen and its blinking cursor in exact blocks`, async () => {
    const page = await newPage({ ratio, width: 1100, height: 900, pixelPerfect: true });
    await startProgram(page, shared.server.url, "sinusoid");
    await page.waitForTimeout(600);  // the cursor has blinked
    const { canvas, picture } = await deviceBoxes(page);
    const rect = wholePixels(picture, `text at ${ratio}`, ratio);
    assert.equal(rect.width % 640, 0);
    const shown = await compareSettled(page, rect, "blocks", wholePixels(canvas, "canvas", ratio));
    assert.equal(shown.wrong, 0, `ratio ${ratio}: ${shown.wrong} device pixels wrong, ${shown.first}`);
    await page.close();
  });
}

test("the switch Scala intera turns pixel perfect on and off, and the choice outlives a reload", async () => {
  const page = await newPage({ width: 1024, height: 768 });
  await graphFrame(page);
  const widthNow = async () => wholePixels((await deviceBoxes(page)).picture, "button", 1).width;
  // One label, the switch's state in aria-pressed and in the tick drawn before it.
  const tick = () => page.evaluate(() => getComputedStyle(document.querySelector("#scale"), "::before").content);
  assert.equal(await page.getAttribute("#scale", "aria-pressed"), "false");
  assert.equal(await page.textContent("#scale"), "Scala intera");
  assert.equal(await tick(), "none");
  const filledWidth = await widthNow();
  await page.click("#scale");
  assert.equal(await page.getAttribute("#scale", "aria-pressed"), "true");
  assert.equal(await page.textContent("#scale"), "Scala intera");
  assert.match(await tick(), /\u2713/);
  assert.equal(await widthNow(), 640);
  assert.ok(filledWidth > 640, `filled ${filledWidth}`);
  // The click gave no key to the program, which still waits at the graph frame.
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
  await page.reload();
  await waitForKeyWait(page);
  assert.equal(await page.getAttribute("#scale", "aria-pressed"), "true");
  assert.equal(await page.evaluate(() => window.aulaPage.scaleMode), "pixel-perfect");
  await page.click("#scale");
  assert.equal(await page.evaluate(() => localStorage.getItem("aula.scale")), "fill");
  await page.close();
});

// How many device pixels of the screen lack the colour of the picture pixel under
// their centre, read from the canvases themselves (the screen's, and the cursor's cell
// where it stands over it): frames and blinks drawn in parts must leave the screen as
// one whole drawing would, edges included.
function pixelsUnlikeWholeDrawing(page) {
  return page.evaluate(() => {
    const screen = document.querySelector("#screen");
    const [width, height] = screen.dataset.picture.split(" ").map(Number);
    const picture = window.aulaPage.picture;
    const shown = screen.getContext("2d").getImageData(0, 0, width, height).data;
    const cell = document.querySelector("#blink-cell");
    if (cell && !cell.hidden) {
      const [over, under] = [cell, screen].map((element) => element.getBoundingClientRect());
      const left = Math.round((over.left - under.left) * devicePixelRatio);
      const top = Math.round((over.top - under.top) * devicePixelRatio);
      const cellPixels = cell.getContext("2d").getImageData(0, 0, cell.width, cell.height).data;
      for (let y = 0; y < cell.height && top + y < height; ++y) {
        for (let x = 0; x < cell.width && left + x < width; ++x) {
          const from = (y * cell.width + x) * 4;
          shown.set(cellPixels.subarray(from, from + 4), ((top + y) * width + left + x) * 4);
        }
      }
    }
    let wrong = 0;
    for (let y = 0; y < height; ++y) {
      const row = Math.floor(((2 * y + 1) * picture.height) / (2 * height));
      for (let x = 0; x < width; ++x) {
        const column = Math.floor(((2 * x + 1) * picture.width) / (2 * width));
        const want = (row * picture.width + column) * 4, got = (y * width + x) * 4;
        if ([0, 1, 2].some((c) => picture.data[want + c] !== shown[got + c])) ++wrong;
      }
    }
    return wrong;
  });
}

test("frames and blinks drawn in parts leave the screen as one whole drawing, resized or not", async () => {
  const page = await newPage({ width: 1366, height: 768 });
  await startProgram(page, shared.server.url, "sinus");
  for (const blink of [1, 2]) {  // the cursor lit and dark, at a fractional scale
    await page.waitForTimeout(300);
    assert.equal(await pixelsUnlikeWholeDrawing(page), 0, `the text screen after blink ${blink}`);
  }
  await runSteps(page, [{ press: "x" }, { line: "0" }, { line: "90" }, { press: "x" }, { press: "x" }], {});
  for (let sample = 0; sample < 12; ++sample) {
    if (sample === 6) await page.setViewportSize({ width: 1100, height: 700 });
    await page.waitForTimeout(40);
    assert.equal(await pixelsUnlikeWholeDrawing(page), 0, `the animation, sample ${sample}`);
  }
  await page.keyboard.press("x");
  await waitForKeyWait(page);
  assert.equal(await pixelsUnlikeWholeDrawing(page), 0, "the dialogue over the last frame");
  await page.close();
});

test("the cursor's cell, once the cursor moves on, leaves the screen under it as it now is", async () => {
  const page = await newPage({ width: 1366, height: 768 });
  await startProgram(page, shared.server.url, "sinusoid");
  await runSteps(page, [{ press: "x" }], {});
  await waitForKeyWait(page);  // the number's line, typed on the screen
  // Each blink as the module hands it: whether the cursor's underline (row 13 of its cell) is lit.
  await page.evaluate(() => {
    const module = window.aulaPage.run.module;
    const present = module.onPresent;
    window.blinks = [];
    module.onPresent = (pixels, width, height, part, blink) => {
      present(pixels, width, height, part, blink);
      if (blink) window.blinks.push({ lit: pixels[((part.y + 13) * width + part.x) * 4] !== 0, at: performance.now() });
    };
  });
  const justBlinked = (lit) => page.waitForFunction((lit) => {
    const last = window.blinks.at(-1);
    return last && last.lit === lit && performance.now() - last.at < 50;
  }, lit, { polling: 5 });
  // Typed while lit, the screen's canvas holds the underline; rubbed out while dark, the
  // cell the cursor leaves changes nothing of the picture, yet the screen must lose it.
  await justBlinked(true);
  await page.keyboard.press("1");
  await justBlinked(false);
  await page.keyboard.press("Backspace");
  await waitForKeyWait(page);
  assert.equal(await pixelsUnlikeWholeDrawing(page), 0);
  await page.close();
});
