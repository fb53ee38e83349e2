// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a keyboard, a touch screen and the browser's own controls use it:
// history (Back, #name), where the focus goes, the shortcuts left to the browser,
// and the touch keyboard in full screen.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageUnderTest } from "./test_browser.mjs";
import { expectCanvas, headlessRun, runSteps, startProgram, waitForKeyWait } from "./page_driver.mjs";

const shared = pageUnderTest();

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.program);

test("Back after starting a program shows the list, ends the run and gives the card the focus", async () => {
  const page = await shared.browser.newPage();
  await startProgram(page, shared.server.url, "chargedcap");
  assert.equal(await page.evaluate(() => location.hash), "#chargedcap");
  const left = await page.evaluateHandle(() => window.aulaPage.run);
  await page.goBack();
  await page.waitForSelector("#list-view", { state: "visible" });
  assert.ok(await page.isHidden("#run-view"));
  await page.waitForFunction((run) => !run.running && run.status !== null, left, { timeout: 5000 });
  assert.equal(await focused(page), "chargedcap");
  assert.equal(await page.evaluate(() => location.hash), "");
  await page.close();
});

test("a bookmarked #name starts at once, and Back from it shows the list", async () => {
  const page = await shared.browser.newPage();
  await page.goto(`${shared.server.url}#emptycap`);
  await waitForKeyWait(page);
  assert.equal(await page.evaluate(() => window.aulaPage.run.name), "emptycap");
  await page.goBack();
  await page.waitForSelector("#list-view", { state: "visible" });
  assert.equal(await page.evaluate(() => window.aulaPage.run), null);
  await page.close();
});

test('location.hash = "#sinus" starts sinus, from the list and from another program', async () => {
  const expected = headlessRun("sinus", { lines: [], keys: "" });
  const page = await shared.browser.newPage();
  for (const from of ["list", "sinusoid"]) {
    await page.goto(shared.server.url);
    if (from !== "list") await startProgram(page, shared.server.url, from);
    await page.evaluate(() => { location.hash = "#sinus"; });
    await page.waitForFunction(() => window.aulaPage.run?.name === "sinus");
    await waitForKeyWait(page);
    await expectCanvas(page, expected.snapshots["001.txt"], `sinus started from ${from}`);
    assert.ok(await page.isHidden("#list-view"));
  }
  await page.evaluate(() => { location.hash = ""; });
  await page.waitForSelector("#list-view", { state: "visible" });
  assert.equal(await page.evaluate(() => window.aulaPage.run), null);
  await page.close();
});

test("keyboard only: a card, Ctrl+C, the ended message, Ricomincia on its own press, back to the card", async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  assert.match(await page.textContent(".help"), /Ctrl.*C.*lo ferma subito/s);
  for (let tabs = 0; tabs < 10 && (await focused(page)) !== "emptycap"; ++tabs) await page.keyboard.press("Tab");
  assert.equal(await focused(page), "emptycap");
  await page.keyboard.press("Enter");
  await waitForKeyWait(page);
  assert.ok(await page.isVisible("#stop-hint"));
  assert.match(await page.innerText("#stop-hint"), /^Ctrl\s*\+\s*C ferma il programma$/);
  // Esc is the PC's key: the program's, not the page's.
  await page.keyboard.press("Escape");
  await waitForKeyWait(page);
  assert.ok(await page.isVisible("#run-view"));
  await page.keyboard.press("Control+c");
  await page.waitForFunction(() => !window.aulaPage.run.running);
  assert.equal(await focused(page), "ended-text");
  const ended = await page.evaluateHandle(() => window.aulaPage.run);
  // An Enter or a Space right away starts nothing.
  await page.keyboard.press("Enter");
  await page.keyboard.press(" ");
  await page.waitForTimeout(100);
  assert.equal(await page.evaluate((run) => window.aulaPage.run === run, ended), true);
  // After a moment Enter starts the program again; so does Ricomincia reached with Tab.
  await page.waitForTimeout(700);
  await page.keyboard.press("Enter");
  await waitForKeyWait(page);
  assert.equal(await page.evaluate((run) => window.aulaPage.run !== run && window.aulaPage.run.running, ended), true);
  await page.keyboard.press("Control+c");
  await page.waitForFunction(() => !window.aulaPage.run.running);
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "again");
  await page.keyboard.press("Tab");
  assert.equal(await focused(page), "to-list");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#list-view", { state: "visible" });
  assert.equal(await focused(page), "emptycap");
  await page.close();
});

test("the browser keeps its shortcuts during a run; F1 still reaches the program as two codes", async () => {
  const lines = ["10", "1", "1", "5", "3"];
  const expected = headlessRun("emptycap", { lines, keys: "x F1 x b" });
  const page = await shared.browser.newPage();
  await startProgram(page, shared.server.url, "emptycap");
  // Whether each key press was cancelled, kept where a reload cannot lose it.
  await page.evaluate(() => {
    document.addEventListener("keydown", (e) => {
      const seen = JSON.parse(sessionStorage.getItem("cancelled") || "{}");
      seen[[e.ctrlKey && "Control", e.shiftKey && "Shift", e.key].filter(Boolean).join("+")] = e.defaultPrevented;
      sessionStorage.setItem("cancelled", JSON.stringify(seen));
    });
  });
  const browserKeys = ["Control+r", "Control+Shift+R", "Control+=", "Control+-", "Control+0", "Control+t",
                       "Control+w", "Control+Tab", "Control+PageDown", "Control+l", "Control+1",
                       "Control+Shift+I", "Control+Shift+J", "F11", "F12"];
  for (const key of browserKeys) await page.keyboard.press(key);
  await page.waitForLoadState();
  const cancelled = await page.evaluate(() => JSON.parse(sessionStorage.getItem("cancelled") || "{}"));
  for (const key of browserKeys) assert.equal(cancelled[key], false, `${key} is left to the browser`);
  await page.close();

  // A fresh run: the program's keys are cancelled for the page and reach the program.
  const run = await shared.browser.newPage();
  await startProgram(run, shared.server.url, "emptycap");
  await runSteps(run, [...lines.slice(0, 4).map((line) => ({ line })), { press: "x" }, { line: "3" },
                       { screen: "002.png" }, { press: "F1" }, { screen: "004.png" }], expected.snapshots);
  await run.close();
});

// A phone has no Ctrl key: its help line names what stops the program there.
test("on a phone the help line names the Elenco button, not Ctrl+C", async () => {
  const page = await shared.browser.newPage({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  await startProgram(page, shared.server.url, "sinusoid");
  assert.equal(await page.innerText("#stop-hint"), "\u2190 Elenco ferma il programma");
  await page.close();
});

test("full screen on a touch tablet: the keyboard button stays, a tap opens the keyboard, a line break is Enter", async () => {
  const expected = headlessRun("sinusoid", { lines: ["45"], keys: "x" });
  const page = await shared.browser.newPage({ viewport: { width: 1024, height: 768 }, isMobile: true, hasTouch: true });
  await startProgram(page, shared.server.url, "sinusoid");
  await page.tap("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.ok(await page.isHidden(".bar"));
  assert.ok(await page.isVisible("#keyboard-float"));
  await page.tap("#keyboard-float");
  assert.equal(await focused(page), "touch-input");
  await page.evaluate(() => document.querySelector("#screen").focus());
  await page.tap("#screen");
  assert.equal(await focused(page), "touch-input");
  const field = await page.evaluate(() => {
    const input = document.querySelector("#touch-input");
    return { hidden: input.getAttribute("aria-hidden"), size: getComputedStyle(input).fontSize };
  });
  assert.deepEqual(field, { hidden: null, size: "16px" });
  // The phase typed on the touch keyboard, confirmed by the line break it sends as text.
  await page.keyboard.insertText("x");
  await waitForKeyWait(page);
  await page.keyboard.insertText("45");
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Unidentified", windowsVirtualKeyCode: 229, text: "\r", unmodifiedText: "\r" });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Unidentified", windowsVirtualKeyCode: 229 });
  await waitForKeyWait(page);
  await expectCanvas(page, expected.snapshots["002.txt"], "the phase confirmed by a line break");
  await page.close();
});
