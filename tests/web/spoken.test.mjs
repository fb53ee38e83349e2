// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears: the page's polite live region holds the text screen
// row by row, and one sentence for each graphics screen of the program.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUnderTest } from "./test_browser.mjs";
import { headlessTexts, startProgram, waitForKeyWait } from "./page_driver.mjs";

const shared = pageUnderTest();

// The live region's rows as text, one a line, as a text snapshot holds them.
function spoken(page) {
  return page.evaluate(() => {
    const region = document.querySelector("#spoken");
    if (region.querySelector("p")) return { sentence: region.textContent };
    return { rows: [...region.children].map((row) => `${row.textContent}\n`).join("") };
  });
}

// emptycap's whole cycle: at each key wait the region says what the screen shows.
const emptycapLines = ["10", "1", "1", "5", "3"];
const emptycapSteps = [
  { type: emptycapLines.slice(0, 4), hear: { text: "001.txt" }, press: "x" },
  { type: ["3"], hear: { sentence: /^Assi del grafico della carica e della scarica; premere un tasto/ }, press: "x" },
  { hear: { sentence: /^Grafico della carica del condensatore; premere un tasto/ }, press: "x" },
  { hear: { sentence: "Grafico della carica e della scarica; premere un tasto per continuare, b per uscire" }, press: "b" },
  { end: true, hear: { text: "005.txt" } },
];

test("emptycap: the live region holds the text screen at its key waits and a sentence for each graph", async () => {
  const texts = headlessTexts("emptycap", { lines: emptycapLines, keys: "x x x b" });
  assert.ok(texts["001.txt"] && texts["005.txt"], "the headless run's text snapshots");
  const page = await shared.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await startProgram(page, shared.server.url, "emptycap");
  assert.equal(await page.getAttribute("#spoken", "aria-live"), "polite");
  for (const step of emptycapSteps) {
    for (const line of step.type || []) {
      await waitForKeyWait(page);
      await page.keyboard.type(line);
      await page.keyboard.press("Enter");
    }
    if (step.end) {
      await page.waitForFunction(() => !window.aulaPage.run.running, null, { timeout: 20000 });
    } else {
      await waitForKeyWait(page);
    }
    const heard = await spoken(page);
    if (step.hear.text) {
      assert.equal(heard.rows, texts[step.hear.text], `the region at ${step.hear.text}`);
    } else if (step.hear.sentence instanceof RegExp) {
      assert.match(heard.sentence, step.hear.sentence);
    } else {
      assert.equal(heard.sentence, step.hear.sentence);
    }
    if (step.press) await page.keyboard.press(step.press);
  }
  await page.close();
});

// sinus: the static figure, the rotation, the dialogue over the picture, again.
test("sinus: the sentences follow the figure, the rotation and the dialogue written over it", async () => {
  const page = await shared.browser.newPage({ viewport: { width: 1280, height: 800 } });
  await startProgram(page, shared.server.url, "sinus");
  const expectSentence = async (pattern) => {
    await page.waitForFunction((source) => new RegExp(source).test(document.querySelector("#spoken").textContent),
                               pattern.source, { timeout: 10000 });
  };
  await page.keyboard.press("x");
  for (const line of ["0", "90"]) {
    await waitForKeyWait(page);
    await page.keyboard.type(line);
    await page.keyboard.press("Enter");
  }
  await waitForKeyWait(page);
  assert.match((await spoken(page)).rows, /Premere un tasto qualsiasi per continuare/);
  await page.keyboard.press("x");
  await waitForKeyWait(page);
  await expectSentence(/^Due vettori rotanti e le loro sinusoidi, fermi/);
  await page.keyboard.press("x");
  await expectSentence(/^I due vettori ruotano/);
  await page.waitForTimeout(300);
  await page.keyboard.press("x");
  await expectSentence(/primo segnale/);
  await waitForKeyWait(page);
  await page.keyboard.type("30");
  await page.keyboard.press("Enter");
  await expectSentence(/secondo segnale/);
  await waitForKeyWait(page);
  await page.keyboard.type("60");
  await page.keyboard.press("Enter");
  await expectSentence(/^Premere un tasto qualsiasi per continuare/);
  await waitForKeyWait(page);
  await page.keyboard.press("x");
  await expectSentence(/^Due vettori rotanti e le loro sinusoidi, fermi/);
  await page.close();
});
