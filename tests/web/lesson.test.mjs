// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A lesson's life in the page: a demonstration in a link replays to the headless run's
// screens and hands over the keyboard; "Condividi" gives a link and a QR code that
// replay the run just made; a broken link says why; the help; the page in another
// site's frame; the light picture; the printed sheet; the corridor loop; the number
// keypad of a phone.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import jsQR from "jsqr";
import { pageUnderTest } from "./test_browser.mjs";
import { expectCanvas, headlessRun, waitForKeyWait } from "./page_driver.mjs";

const shared = pageUnderTest();
const webBuild = process.env.AULA_WEB_BUILD;

// emptycap's dialogue, its colour and two keys: the run stops before the discharge's key.
const lines = ["10", "1", "1", "5", "3"];
const script = "1 0 Enter 1 Enter 1 Enter 5 Enter x 3 Enter x x";
const headless = headlessRun("emptycap", { lines, keys: "x x x b" });
const linkTo = (url, name, keys, more = "") => `${url}#${name}?${new URLSearchParams({ tasti: keys })}${more}`;

async function newPage(options) {
  const page = await shared.browser.newPage(options);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return { page, errors };
}

// Desktop, projector and phone.
const viewports = [
  { width: 1280, height: 800 },
  { width: 1920, height: 1080 },
  { width: 390, height: 844, isMobile: true },
];
for (const { width, height, isMobile = false } of viewports) {
  test(`a link replays its keys to the headless run's screen at ${width} x ${height}, then the student goes on`, async () => {
    const { page, errors } = await newPage({ viewport: { width, height }, isMobile, hasTouch: isMobile });
    await page.goto(linkTo(shared.server.url, "emptycap", script));
    await waitForKeyWait(page);
    await expectCanvas(page, headless.snapshots["004.png"], "the replayed screen");
    await page.keyboard.press("b");
    await page.waitForFunction(() => !window.aulaPage.run.running);
    assert.equal(await page.evaluate(() => window.aulaPage.run.status), 0);
    assert.deepEqual(errors, []);
    await page.close();
  });
}

test("a link at a typing pace shows each screen on the way, and ends where the quick one does", async () => {
  const { page } = await newPage();
  await page.goto(linkTo(shared.server.url, "emptycap", script, "&ritmo=lento"));
  await page.waitForTimeout(1000);
  // Still at the first screen: the first key comes only once it has been seen.
  assert.equal(await page.evaluate(() => window.aulaPage.run.module.ENV.AULA_KEYS.split(" ")[0]), "@2000");
  await page.waitForFunction(() => window.aulaPage.run.module.aulaKeyWait && window.aulaPage.run.keys.length === 0 &&
                             window.aulaPage.picture.height === 480, null, { timeout: 30000 });
  await expectCanvas(page, headless.snapshots["004.png"], "the paced replay's last screen");
  await page.close();
});

test("a link that cannot be read says why, and the program starts without it", async () => {
  const { page, errors } = await newPage();
  await page.goto(linkTo(shared.server.url, "emptycap", "1 0 Entr"));
  await page.waitForSelector("#notice:not([hidden])");
  assert.match(await page.textContent("#notice"), /collegamento non si può leggere.*«Entr»/);
  await waitForKeyWait(page);
  const run = await page.evaluate(() => ({ running: window.aulaPage.run.running, script: window.aulaPage.run.lesson.script }));
  assert.deepEqual(run, { running: true, script: undefined });
  assert.deepEqual(errors, []);
  await page.close();
});

// The QR code shown in the dialog, read back by a decoder.
async function qrText(page) {
  const image = await page.evaluate(() => {
    const canvas = document.querySelector("#share-qr");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(data) };
  });
  const found = jsQR(new Uint8ClampedArray(image.data), image.width, image.height);
  return found && found.data;
}

test("Condividi gives a link and a QR code that replay the run just made", async () => {
  const { page } = await newPage();
  await page.goto(shared.server.url);
  await page.click('[data-program="emptycap"]');
  for (const line of ["10", "1", "1", "5"]) {
    await waitForKeyWait(page);
    await page.keyboard.type(line);
    await page.keyboard.press("Enter");
  }
  await waitForKeyWait(page);
  await page.keyboard.press("x");
  await waitForKeyWait(page);
  await page.keyboard.type("3");
  await page.keyboard.press("Enter");
  for (let i = 0; i < 2; ++i) {
    await waitForKeyWait(page);
    await page.keyboard.press("x");
  }
  await waitForKeyWait(page);
  await page.click("#share");
  const link = await page.inputValue("#share-link");
  assert.equal(link, linkTo(shared.server.url, "emptycap", script));
  assert.equal(await qrText(page), link);
  await page.check("#share-timed");
  assert.match(await page.inputValue("#share-link"), /tasti=%40\d+\+1\+%40\d+\+0/);
  await page.close();

  const replay = await newPage();
  await replay.page.goto(link);
  await waitForKeyWait(replay.page);
  await expectCanvas(replay.page, headless.snapshots["004.png"], "the shared link's replay");
  await replay.page.close();
});

test("each program's help is one tap away on the list and in the run", async () => {
  const { page } = await newPage();
  await page.goto(shared.server.url);
  await page.click('.programs li:has([data-program="sinus"]) .card-help');
  await page.waitForSelector("#help-dialog[open]");
  const help = await page.textContent("#help-text");
  assert.match(help, /Due segnali sinusoidali/);
  assert.match(help, /punto decimale/);
  assert.match(await page.textContent("#help-embed"), /<iframe src="[^"]*\?incorpora#sinus"/);
  await page.click("#help-dialog .close");
  await page.click('[data-program="chargedcap"]');
  await waitForKeyWait(page);
  await page.click("#help");
  assert.match(await page.textContent("#help-text"), /condensatore carico/);
  await page.close();
});

test("the page runs embedded in a sandboxed frame, served and as one file", async () => {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    const { page, errors } = await newPage();
    // Served: the frame keeps the site's origin, as Moodle's and the school site's do.
    await page.setContent(`<iframe sandbox="allow-scripts allow-same-origin" width="800" height="600"
      src="${shared.server.url}?incorpora#sinus"></iframe>`);
    let frame = await (await page.waitForSelector("iframe")).contentFrame();
    await waitForKeyWait(frame);
    assert.equal(await frame.isVisible(".bar"), false, "no bar around the embedded screen");
    assert.equal(await frame.isVisible("#screen"), true);
    await page.close();

    // The one file, with no origin of its own, from a folder.
    copyFileSync(join(webBuild, "aula.html"), join(folder, "aula.html"));
    writeFileSync(join(folder, "host.html"),
                  '<iframe sandbox="allow-scripts" width="800" height="600" src="aula.html?incorpora#sinus"></iframe>');
    const file = await newPage();
    await file.page.goto(pathToFileURL(join(folder, "host.html")).href);
    frame = await (await file.page.waitForSelector("iframe")).contentFrame();
    await waitForKeyWait(frame);
    assert.equal(await frame.evaluate(() => window.aulaPage.run.name), "sinus");
    assert.deepEqual(errors.concat(file.errors), []);
    await file.page.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("Sfondo chiaro shows the picture light, and the PC's picture stays as it is", async () => {
  const { page } = await newPage();
  await page.goto(linkTo(shared.server.url, "emptycap", script));
  await waitForKeyWait(page);
  await expectCanvas(page, headless.snapshots["004.png"], "before");
  // The canvas's top-left device pixel is the picture's black background.
  const corner = () => page.evaluate(() => Array.from(document.querySelector("#screen").getContext("2d")
    .getImageData(0, 0, 1, 1).data));
  assert.deepEqual(await corner(), [0, 0, 0, 255]);
  await page.click("#light");
  assert.equal(await page.getAttribute("#light", "aria-pressed"), "true");
  assert.deepEqual(await corner(), [255, 255, 255, 255]);
  await expectCanvas(page, headless.snapshots["004.png"], "the PC's picture, in its own colours");
  // Remembered for the next visit, and switched off again.
  await page.reload();
  await waitForKeyWait(page);
  assert.equal(await page.getAttribute("#light", "aria-pressed"), "true");
  await page.click("#light");
  assert.deepEqual(await corner(), [0, 0, 0, 255]);
  await page.close();
});

test("Stampa prints one A4 sheet with the title, the light screen, the values and the date", async () => {
  const folder = mkdtempSync(join(tmpdir(), "aula-web-"));
  try {
    const { page } = await newPage();
    await page.goto(linkTo(shared.server.url, "emptycap", script));
    await waitForKeyWait(page);
    await page.evaluate(() => { window.print = () => {}; });
    await page.click("#print");
    const pdf = join(folder, "sheet.pdf");
    await page.pdf({ path: pdf, format: "A4" });
    const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
    assert.match(info, /^Pages:\s+1$/m);
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
    assert.match(text, /Circuito RC, condensatore scarico/);
    assert.match(text, /Valori scritti: 10; 1; 1; 5; 3/);
    assert.match(text, new RegExp(String(new Date().getFullYear())));
    // The screen on the sheet is the light one: mostly white.
    execFileSync("pdftoppm", ["-png", "-r", "40", pdf, join(folder, "sheet")]);
    const mean = execFileSync("convert", [join(folder, "sheet-1.png"), "-colorspace", "gray", "-format", "%[fx:mean]", "info:"],
                              { encoding: "utf8" });
    assert.ok(Number(mean) > 0.85, `the sheet's mean grey is ${mean}`);
    await page.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a corridor screen plays its link again and again, until a key", async () => {
  const { page } = await newPage();
  await page.goto(`${shared.server.url}?dimostrazione#emptycap?${new URLSearchParams({ tasti: script })}`);
  await waitForKeyWait(page);
  const first = await page.evaluateHandle(() => window.aulaPage.run);
  await page.waitForFunction((run) => window.aulaPage.run !== run, first, { timeout: 20000 });
  await waitForKeyWait(page);
  await expectCanvas(page, headless.snapshots["004.png"], "the second round");
  assert.equal(await page.isVisible(".bar"), false);
  // The first key ends the loop and goes to nobody: the program waits as it did.
  await page.keyboard.press("b");
  assert.equal(await page.isVisible(".bar"), true);
  assert.equal(await page.evaluate(() => window.aulaPage.run.running), true);
  await page.keyboard.press("b");
  await page.waitForFunction(() => !window.aulaPage.run.running);
  await page.close();
});

test("on a phone a number prompt brings the number keypad, and its comma is the point", async () => {
  const { page } = await newPage({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  await page.goto(`${shared.server.url}#emptycap`);
  await waitForKeyWait(page);
  assert.equal(await page.getAttribute("#touch-input", "inputmode"), "decimal");
  await page.focus("#touch-input");
  await page.keyboard.insertText("0,5");
  await page.waitForFunction(() => window.aulaPage.run.typed.length === 3);
  assert.deepEqual(await page.evaluate(() => window.aulaPage.run.typed.map((key) => key.token)), ["0", ".", "5"]);
  await page.close();
});
