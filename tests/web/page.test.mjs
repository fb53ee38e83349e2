// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page in headless Chromium: each program run with real key presses,
// its canvas at the key waits against the headless snapshots of the same inputs.
// node --test, with AULA_WEB_BUILD (the web build), AULA_NATIVE_BUILD (the native
// build's folder) and AULA_SNAPSHOT_HASHES (tests/web/snapshot_hashes.cpp built).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, serveFolder } from "./browser.mjs";
import { expectCanvas, headlessRun, runSteps, startProgram, waitForKeyWait } from "./page_driver.mjs";

const webBuild = process.env.AULA_WEB_BUILD;
let browser;
let server;

before(async () => {
  assert.ok(webBuild && process.env.AULA_NATIVE_BUILD && process.env.AULA_SNAPSHOT_HASHES,
            "AULA_WEB_BUILD, AULA_NATIVE_BUILD and AULA_SNAPSHOT_HASHES name the builds");
  server = await serveFolder(join(webBuild, "page"));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function newPage(viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return { page, errors };
}

// Two cycles; in the second, F1 at the graph frame's key wait gives 0 to that
// wait and its scan code to the next one, so the charge's wait passes at once.
const emptycap = {
  program: "emptycap",
  lines: ["10", "1", "1", "5", "3", "5", "2", "1", "3", "12"],
  keys: "x x x x x F1 b",
  steps: [
    { line: "10" }, { line: "1" }, { line: "1" }, { line: "5" },
    { screen: "001.txt" }, { press: "x" }, { line: "3" },
    { screen: "002.png" }, { press: "x" },
    { screen: "003.png" }, { press: "x" },
    { screen: "004.png" }, { press: "x" },
    { line: "5" }, { line: "2" }, { line: "1" }, { line: "3" },
    { screen: "005.txt" }, { press: "x" }, { line: "12" },
    { screen: "006.png" }, { press: "F1" },
    { screen: "008.png" }, { press: "b" },
    { end: "009.txt", status: 0 },
  ],
};

// A typing slip mended with Backspace gives the line the headless run reads.
const chargedcap = {
  program: "chargedcap",
  lines: ["12", "4", "1000", "0.001", "3", "14"],
  keys: "x x x b",
  steps: [
    { press: "1" }, { press: "2" }, { press: "9" }, { press: "Backspace" }, { press: "Enter" },
    { line: "4" }, { line: "1000" }, { line: "0.001" }, { line: "3" },
    { screen: "001.txt" }, { press: "x" }, { line: "14" },
    { screen: "002.png" }, { press: "x" },
    { screen: "003.png" }, { press: "x" },
    { screen: "004.png" }, { press: "b" },
    { end: "005.txt", status: 0 },
  ],
};

// The cursor and paging keys mean nothing to the line editor: only " 45" is typed.
const sinusoid = {
  program: "sinusoid",
  lines: [" 45"],
  keys: "x x x @1000 x",
  steps: [
    { screen: "001.txt" }, { press: "x" },
    { press: "ArrowDown" }, { press: "PageDown" }, { press: "End" }, { press: "ArrowUp" },
    { press: "Home" }, { press: "PageUp" }, { press: "Space" }, { line: "45" },
    { screen: "002.txt" }, { press: "x" },
    { screen: "003.png" }, { press: "x" },
    { pause: 600 }, { press: "x", anytime: true },
    { end: "005.txt", status: 0 },
  ],
};

const scenarios = { emptycap, chargedcap, sinusoid };

for (const [name, scenario] of Object.entries(scenarios)) {
  test(`${name}: the canvas at each key wait equals the headless run's snapshot`, async () => {
    const expected = headlessRun(scenario.program, scenario);
    assert.equal(expected.status, 0);
    const { page, errors } = await newPage();
    await startProgram(page, server.url, scenario.program);
    await runSteps(page, scenario.steps, expected.snapshots);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

// A comma in a number: the program reads it as it always did (the canvas stays the
// headless run's), and the notice beside the screen says that the programs read the
// point, until the line is given.
test("a comma at a number prompt: the hint beside the screen, the program's screen unchanged", async () => {
  const expected = headlessRun("sinusoid", { lines: ["4,5"], keys: "x x x" });
  const { page, errors } = await newPage();
  await startProgram(page, server.url, "sinusoid");
  await runSteps(page, [{ screen: "001.txt" }, { press: "x" }], expected.snapshots);
  await waitForKeyWait(page);
  assert.ok(await page.isHidden("#notice"));
  await page.keyboard.type("4,");
  await page.waitForSelector("#notice:not([hidden])");
  assert.match(await page.textContent("#notice"), /leggono il punto decimale: scrivi 0\.001, non 0,001/);
  await page.keyboard.type("5");
  await page.keyboard.press("Enter");
  await runSteps(page, [{ screen: "002.txt" }], expected.snapshots);
  assert.ok(await page.isHidden("#notice"), "the hint goes with the line");
  assert.deepEqual(errors, []);
  await page.close();
});

// The frames of the first animation decide the picture the second dialogue is
// written over: it must be the headless picture after some number of frames.
test("sinus: two cycles, the second dialogue over the animation's last frame, b ends it", async () => {
  const lines = ["0", "90", "30", "60"];
  const keysAfter = (frames) => `x x x @${frames * 50} x x x @${frames * 50 + 400} b`;
  const first = headlessRun("sinus", { lines, keys: keysAfter(10) });
  assert.equal(first.status, 0);
  const { page, errors } = await newPage();
  await startProgram(page, server.url, "sinus");
  await runSteps(page, [
    { screen: "001.txt" }, { press: "x" }, { line: "0" }, { line: "90" },
    { screen: "002.txt" }, { press: "x" },
    { screen: "003.png" }, { press: "x" },
  ], first.snapshots);
  const animationStart = Date.now();
  await page.waitForTimeout(500);
  await page.keyboard.press("x");
  const mostFrames = Math.ceil((Date.now() - animationStart) / 50) + 1;
  await runSteps(page, [{ line: "30" }, { line: "60" }], first.snapshots);
  await waitForKeyWait(page);
  const candidates = [];
  for (let frames = 1; frames <= mostFrames; ++frames) {
    candidates.push(headlessRun("sinus", { lines, keys: keysAfter(frames) }).snapshots["006.png"]);
  }
  await expectCanvas(page, candidates, "the second dialogue over the last frame");
  await runSteps(page, [
    { press: "x" }, { screen: "007.png" }, { press: "x" },
    { pause: 300 }, { press: "b", anytime: true },
    { end: "010.txt", status: 0 },
  ], first.snapshots);
  assert.deepEqual(errors, []);
  await page.close();
});

test("keys neither scroll nor move the page while a program runs, and the canvas keeps the focus", async () => {
  const { page } = await newPage({ width: 390, height: 700 });
  await startProgram(page, server.url, "sinusoid");
  // A page that could scroll, and a record of every key press the page let through.
  await page.evaluate(() => {
    document.body.style.minHeight = "500vh";
    window.keysLetThrough = [];
    window.addEventListener("keydown", (e) => { if (!e.defaultPrevented) window.keysLetThrough.push(e.key); });
  });
  for (const key of ["ArrowDown", "Space", "PageDown", "End", "ArrowRight", "Tab"]) {
    await page.keyboard.press(key);
    await waitForKeyWait(page);
  }
  assert.deepEqual(await page.evaluate(() => window.keysLetThrough), []);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
  await page.close();
});

test("the graphics failure: status 255, its message kept on the screen, and a new start", async () => {
  const lines = ["10", "1", "1", "5", "3"];
  const expected = headlessRun("emptycap", { lines, keys: "x", screen: "nographics" });
  assert.equal(expected.status, 255);
  const last = Object.keys(expected.snapshots).sort().at(-1);
  const { page } = await newPage();
  await page.goto(`${server.url}?screen=nographics`);
  await page.click('[data-program="emptycap"]');
  await runSteps(page, [
    ...lines.slice(0, 4).map((line) => ({ line })), { screen: "001.txt" }, { press: "x" },
    { line: "3" }, { end: last, status: 255 },
  ], expected.snapshots);
  assert.match(await page.textContent("#ended-text"), /grafica/);
  await page.click("#again");
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.aulaPage.run.running), true);
  await page.close();
});

test("the one-file page opens from file:// and runs a program", async () => {
  const expected = headlessRun("sinusoid", sinusoid);
  const { page, errors } = await newPage();
  await startProgram(page, pathToFileURL(join(webBuild, "aula.html")).href, "sinusoid");
  await runSteps(page, sinusoid.steps, expected.snapshots);
  assert.deepEqual(errors, []);
  await page.close();
});

test("leaving a program for the list ends its run, and another one starts clean", async () => {
  const { page, errors } = await newPage();
  await startProgram(page, server.url, "chargedcap");
  const left = await page.evaluateHandle(() => window.aulaPage.run);
  await page.click("#back");
  assert.ok(await page.isVisible("#list-view"));
  await page.waitForFunction((run) => run.status !== null, left, { timeout: 5000 });
  await page.click('[data-program="sinusoid"]');
  await waitForKeyWait(page);
  const expected = headlessRun("sinusoid", sinusoid);
  await expectCanvas(page, expected.snapshots["001.txt"], "the new program's first screen");
  assert.deepEqual(errors, []);
  await page.close();
});

test("Ctrl+C ends the run with status 130, as in the window", async () => {
  const { page } = await newPage();
  await startProgram(page, server.url, "emptycap");
  await page.keyboard.press("Control+c");
  await page.waitForFunction(() => !window.aulaPage.run.running, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.aulaPage.run.status), 130);
  assert.match(await page.textContent("#ended-text"), /interrotto/);
  await page.close();
});

// A touch keyboard sends characters as text input, often without key names.
test("text from a touch keyboard reaches the program's line editor", async () => {
  const expected = headlessRun("sinusoid", sinusoid);
  const { page } = await newPage({ width: 844, height: 390 });
  await startProgram(page, server.url, "sinusoid");
  await page.keyboard.press("x");
  await waitForKeyWait(page);
  await page.focus("#touch-input");
  await page.keyboard.insertText(" 45");
  await page.keyboard.press("Enter");
  await waitForKeyWait(page);
  await expectCanvas(page, expected.snapshots["002.txt"], "the phase typed on the touch keyboard");
  await page.close();
});

test("the page with separate modules, opened as a file, points to the one-file page", async () => {
  const { page } = await newPage();
  await page.goto(`${pathToFileURL(join(webBuild, "page", "index.html")).href}#sinusoid`);
  await page.waitForSelector("#ended", { state: "visible", timeout: 5000 });
  assert.match(await page.textContent("#ended-text"), /aula\.html/);
  await page.close();
});

// The PNG files a headless native run writes as snapshots, by name.
function snapshotFiles(program, lines, keys) {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    const binary = join(process.env.AULA_NATIVE_BUILD, "bin", program);
    spawnSync(binary, [], {
      input: lines.map((line) => `${line}\n`).join(""),
      env: { ...process.env, AULA_SCREEN: "headless", AULA_KEYS: keys, AULA_SNAPSHOTS: folder },
    });
    return { "003.png": readFileSync(join(folder, "003.png")) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Every picture the module hands the page while it records, hashed once the page has
// taken it (as canvasHash does): the module draws and then looks at Registra's state in one go.
function recordCanvas(page) {
  return page.evaluate(() => {
    window.shownHashes = [];
    const module = window.aulaPage.run.module;
    const present = module.onPresent;
    module.onPresent = (...args) => {
      present(...args);
      if (!module.aulaRecording) return;
      const { width, height, data } = window.aulaPage.picture;
      let hash = 0x811c9dc5;
      for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
      window.shownHashes.push(`${width}x${height} ${(hash >>> 0).toString(16)}`);
    };
  });
}

// The GIF's frames as Chromium's own decoder composes them, hashed the same way.
function decodedFrameHashes(page, bytes) {
  return page.evaluate(async (data) => {
    const decoder = new ImageDecoder({ data: new Uint8Array(data), type: "image/gif" });
    await decoder.tracks.ready;
    await decoder.completed;
    const count = decoder.tracks.selectedTrack.frameCount;
    const hashes = [];
    for (let index = 0; index < count; ++index) {
      const { image } = await decoder.decode({ frameIndex: index });
      const canvas = new OffscreenCanvas(image.displayWidth, image.displayHeight);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      image.close();
      const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let hash = 0x811c9dc5;
      for (let i = 0; i < pixels.length; ++i) hash = Math.imul(hash ^ pixels[i], 16777619);
      hashes.push(`${canvas.width}x${canvas.height} ${(hash >>> 0).toString(16)}`);
    }
    return hashes;
  }, [...bytes]);
}

async function downloadOf(page, click) {
  const [download] = await Promise.all([page.waitForEvent("download"), page.click(click)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

// The table a headless run writes (AULA_DATA), as lines of fields with numbers read.
function tableRows(bytes) {
  const text = bytes.toString("utf8");
  assert.ok(text.startsWith("\uFEFF"), "the Italian table begins with its byte-order mark");
  return text.slice(1).split("\r\n").map((line) => line.split(";").map((field) => {
    const number = Number(field.replace(",", "."));
    return field !== "" && !Number.isNaN(number) ? number : field;
  }));
}

function headlessTable(program, lines, keys) {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    const table = join(folder, "data.csv");
    spawnSync(join(process.env.AULA_NATIVE_BUILD, "bin", program), [], {
      input: lines.map((line) => `${line}\n`).join(""),
      env: { ...process.env, AULA_SCREEN: "headless", AULA_KEYS: keys, AULA_DATA: table },
    });
    return readFileSync(table);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test("Esporta dati gives the values so far, as the table AULA_DATA writes", async () => {
  const { page, errors } = await newPage();
  await startProgram(page, server.url, "emptycap");
  const lines = ["10", "1", "1", "5", "3"];
  await runSteps(page, [{ line: "10" }, { line: "1" }, { line: "1" }, { line: "5" },
                        { press: "x" }, { line: "3" }, { press: "x" }, { press: "x" }], {});
  await waitForKeyWait(page);  // the final key, the discharge drawn
  const table = await downloadOf(page, "#data");
  assert.equal(table.name, "emptycap.csv");
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
  const rows = tableRows(table.bytes);
  assert.deepEqual(rows.slice(0, 3), [["programma", "emptycap"], [""], ["ciclo", 1]]);
  assert.equal(rows.filter((row) => row[0] === "carica" || row[0] === "scarica").length, 82);
  assert.deepEqual(rows, tableRows(headlessTable("emptycap", lines, "x x x")));
  await page.keyboard.press("b");
  await page.waitForFunction(() => !window.aulaPage.run.running, null, { timeout: 20000 });
  assert.deepEqual(errors, []);
  await page.close();
});

test("Salva immagine gives the snapshot's PNG; Registra and Ferma a GIF of what the canvas showed", async () => {
  const lines = ["30"];
  const snapshots = snapshotFiles("sinusoid", lines, "x x x x");
  const { page, errors } = await newPage();
  await startProgram(page, server.url, "sinusoid");
  await runSteps(page, [{ press: "x" }, { line: "30" }, { press: "x" }], {});
  await waitForKeyWait(page);  // the static figure

  const picture = await downloadOf(page, "#picture");
  assert.equal(picture.name, "sinusoid.png");
  assert.ok(picture.bytes.equals(snapshots["003.png"]), "the PNG is the snapshot's, byte for byte");
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen");

  const figure = await page.evaluate(() => {
    const { width, height, data } = window.aulaPage.picture;
    let hash = 0x811c9dc5;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return `${width}x${height} ${(hash >>> 0).toString(16)}`;
  });
  await recordCanvas(page);
  await page.click("#record");
  assert.equal(await page.textContent("#record"), "Ferma");
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
  await page.keyboard.press("x");  // the animation
  await page.waitForTimeout(700);
  // What the canvas had shown when Ferma was pressed: the animation goes on meanwhile.
  await page.evaluate(() => {
    document.querySelector("#record").addEventListener("click", () => {
      window.shownAtFerma = window.shownHashes.slice();
    }, { capture: true, once: true });
  });
  const recording = await downloadOf(page, "#record");
  assert.equal(recording.name, "sinusoid.gif");
  assert.equal(await page.textContent("#record"), "Registra");
  const shown = await page.evaluate(() => window.shownAtFerma);

  const frames = await decodedFrameHashes(page, recording.bytes);
  assert.ok(frames.length >= 4, `${frames.length} frames: the figure and a few of the animation`);
  // Each frame is a picture the canvas showed, in the order shown; the last one is
  // what it showed when Ferma was pressed.
  let at = 0;
  assert.equal(frames[0], figure, "the first frame is the screen when Registra was pressed");
  for (const [index, frame] of frames.entries()) {
    if (index === 0) continue;
    while (at < shown.length && shown[at] !== frame) ++at;
    assert.ok(at < shown.length, `frame ${index} is no picture the canvas showed, in order`);
  }
  assert.equal(frames.at(-1), shown.at(-1));
  assert.ok(!frames.slice(1).some((frame, i) => frame === frames[i]), "each frame is a change");
  await page.keyboard.press("x");
  await page.waitForFunction(() => !window.aulaPage.run.running, null, { timeout: 20000 });
  assert.deepEqual(errors, []);
  await page.close();
});
