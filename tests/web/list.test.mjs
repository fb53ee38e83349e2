// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list and the bar as a phone shows them: a card for each program, each with
// a picture of its own, and the running program's title kept readable beside the bar's buttons.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUnderTest } from "./test_browser.mjs";
import { startProgram } from "./page_driver.mjs";
import { listedPrograms } from "./programs_file.mjs";

const shared = pageUnderTest();

test("each card has a picture of its own", async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  const pictures = await page.$$eval(".program .figure", (figures) =>
    figures.map((figure) => ({ image: getComputedStyle(figure).backgroundImage, height: figure.clientHeight })));
  const count = listedPrograms().length;
  assert.equal(pictures.length, count);
  assert.equal(new Set(pictures.map((p) => p.image)).size, count, "a different picture each");
  for (const { image, height } of pictures) {
    assert.match(image, /^url\("data:image\/svg\+xml/);
    assert.ok(height > 0);
  }
  await page.close();
});

const narrowBars = [
  { width: 320, height: 640 },
  { width: 390, height: 844 },
  { width: 640, height: 400 },
];

for (const viewport of narrowBars) {
  test(`the program's title stays readable on a bar ${viewport.width} pixels wide`, async () => {
    const page = await shared.browser.newPage({ viewport, isMobile: true, hasTouch: true });
    await startProgram(page, shared.server.url, "chargedcap");
    const title = await page.$eval("#run-title", (element) => ({
      width: element.getBoundingClientRect().width,
      font: parseFloat(getComputedStyle(element).fontSize),
      text: element.textContent,
    }));
    assert.equal(title.text, "Circuito RC, condensatore carico");
    assert.ok(title.width >= 6 * title.font, `the title is ${title.width} px wide`);
    // Every button of the bar is still there, none of them off the screen.
    for (const box of await page.$$eval(".bar button", (buttons) =>
      buttons.filter((b) => getComputedStyle(b).display !== "none").map((b) => b.getBoundingClientRect().toJSON()))) {
      assert.ok(box.width > 0 && box.right <= viewport.width + 0.5, JSON.stringify(box));
    }
    await page.close();
  });
}

// The page's own words speak to the teacher with "tu" (scegli, premi, scrivi), in
// natural Italian; only the programs' screens keep their "Premere ...".
test("the page's texts, titles and labels are in one register", async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  const words = await page.evaluate(() => {
    const attributes = [...document.querySelectorAll("[title], [aria-label]")]
      .map((e) => `${e.getAttribute("title") ?? ""} ${e.getAttribute("aria-label") ?? ""}`);
    return [document.body.textContent, ...attributes].join("\n");
  });
  for (const impersonal of [/\bPremere\b/, /\bScegliere\b/, /\bScrivere\b/, /\bRuotato\b/,
                            /numeri interi/, /Durante il programma/, /Riempi\b/, /Pixel esatti/]) {
    assert.doesNotMatch(words, impersonal);
  }
  for (const phrase of ["Ruota il telefono per vedere il disegno più grande.", "Durante l'esecuzione",
                        "Scrivi i numeri con il punto decimale", "Scala intera"]) {
    assert.ok(words.includes(phrase), phrase);
  }
  await page.close();
});

// The licence and the credits of the page's third-party parts, from the list's footer.
test("Licenza e crediti opens the licence and the credits", async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  assert.ok(await page.isHidden("#licence-dialog"));
  await page.click("text=Licenza e crediti");
  assert.ok(await page.isVisible("#licence-dialog"));
  const text = await page.textContent("#licence-dialog");
  for (const words of ["GPL-3.0-or-later", "gifenc di Matt DesLauriers", "tiny-inflate di Devon Govett",
                       "licenza MIT", "Il codice QR, i caratteri dello schermo e le icone sono di aula"]) {
    assert.ok(text.replace(/\s+/g, " ").includes(words), words);
  }
  await page.click("#licence-dialog .close");
  assert.ok(await page.isHidden("#licence-dialog"));
  await page.close();
});
