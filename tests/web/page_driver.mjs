// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the page in headless Chromium as a student would, with real key
// presses, and compares its canvas with the snapshots of a headless native run
// of the same inputs.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { keepThePictureBefore } from "./device_pixels.mjs";

const nativeBuild = process.env.AULA_NATIVE_BUILD;
const hashTool = process.env.AULA_SNAPSHOT_HASHES;

function nativeProgram(program) {
  return join(nativeBuild, "bin", program);
}

// The snapshots of a headless run, by name: {"001.txt": {width, height, hash}, ...}.
export function headlessRun(program, { lines = [], keys = "", screen = "headless" }) {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    const run = spawnSync(nativeProgram(program), [], {
      input: lines.map((line) => `${line}\n`).join(""),
      env: { ...process.env, AULA_SCREEN: screen, AULA_KEYS: keys, AULA_SNAPSHOTS: folder },
    });
    const snapshots = {};
    for (const row of execFileSync(hashTool, [folder], { encoding: "utf8" }).trim().split("\n")) {
      const [name, width, height, hash] = row.split(" ");
      snapshots[name] = { width: Number(width), height: Number(height), hash };
    }
    return { status: run.status, snapshots };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The text snapshots of a headless run, by name: {"001.txt": "25 lines\n...", ...}.
export function headlessTexts(program, { lines = [], keys = "" }) {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    spawnSync(nativeProgram(program), [], {
      input: lines.map((line) => `${line}\n`).join(""),
      env: { ...process.env, AULA_SCREEN: "headless", AULA_KEYS: keys, AULA_SNAPSHOTS: folder },
    });
    const texts = {};
    for (const name of readdirSync(folder).filter((file) => file.endsWith(".txt"))) {
      texts[name] = readFileSync(join(folder, name), "utf8");
    }
    return texts;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The picture the program drew, hashed inside the page as web_snapshot_hashes does.
function canvasHash(page) {
  return page.evaluate(() => {
    const { width, height, data } = window.aulaPage.picture;
    let hash = 0x811c9dc5;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    return { width, height, hash: (hash >>> 0).toString(16).padStart(8, "0") };
  });
}

// Until the program waits for a key with none left to take, or has ended.
export function waitForKeyWait(page) {
  return page.waitForFunction(() => {
    const run = window.aulaPage.run;
    return run && (!run.running || (run.module.aulaKeyWait && run.keys.length === 0));
  }, null, { timeout: 20000, polling: 10 });
}

// The canvas must come to show one of the expected pictures (the text cursor
// blinks, and the expected pictures have it dark). Returns the matching hash.
export async function expectCanvas(page, expected, what) {
  const wanted = (Array.isArray(expected) ? expected : [expected]).map((e) => `${e.width}x${e.height} ${e.hash}`);
  let seen;
  for (let attempt = 0; attempt < 100; ++attempt) {
    const shown = await canvasHash(page);
    seen = `${shown.width}x${shown.height} ${shown.hash}`;
    if (wanted.includes(seen)) return shown.hash;
    await page.waitForTimeout(20);
  }
  assert.fail(`${what}: the canvas shows ${seen}, the headless run ${wanted.slice(0, 3).join(", ")}` +
              (wanted.length > 3 ? ` and ${wanted.length - 3} more` : ""));
}

// Runs the steps of a scenario on a page whose program has started.
//   {line: "10"}      at the next key wait, types the line and Enter
//   {press: "F1"}     at the next key wait, presses one key
//   {screen: "001.txt"}  at the next key wait, the canvas equals that snapshot
//   {end: "009.txt", status: 0}  the run ends with the status, showing that snapshot
//   {pause: 500}      lets the program run on (an animation)
// A step with anytime: true does not wait for a key wait first.
export async function runSteps(page, steps, snapshots) {
  for (const step of steps) {
    if (!step.anytime && step.pause === undefined && step.end === undefined) await waitForKeyWait(page);
    if (step.line !== undefined) {
      await page.keyboard.type(step.line);
      await page.keyboard.press("Enter");
    } else if (step.press !== undefined) {
      await page.keyboard.press(step.press);
    } else if (step.screen !== undefined) {
      assert.ok(snapshots[step.screen], `the headless run has a snapshot ${step.screen}`);
      await expectCanvas(page, snapshots[step.screen], `snapshot ${step.screen}`);
    } else if (step.pause !== undefined) {
      await page.waitForTimeout(step.pause);
    } else if (step.end !== undefined) {
      await page.waitForFunction(() => !window.aulaPage.run.running, null, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.aulaPage.run.status), step.status);
      await expectCanvas(page, snapshots[step.end], `the last snapshot ${step.end}`);
      assert.ok(await page.isVisible("#ended"), "the page says that the program has ended");
      assert.ok(await page.isVisible("#again"), "the page offers to start again");
    }
  }
}

// Opens the page and starts a program from the list.
export async function startProgram(page, url, program) {
  await page.goto(url);
  await page.click(`[data-program="${program}"]`);
  await page.waitForFunction(() => window.aulaPage.run?.module, null, { timeout: 20000, polling: 5 });
  await keepThePictureBefore(page);
  await waitForKeyWait(page);
}
