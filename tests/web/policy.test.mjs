// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's Content-Security-Policy allows what the page uses and nothing more:
// served, and as the one file, a program runs into its graphics and its
// animation, a picture and a recording are saved, and no violation is reported;
// an inline script put into the page is refused, so the policy is in force.
// node --test, with AULA_WEB_BUILD, AULA_NATIVE_BUILD and AULA_SNAPSHOT_HASHES as
// for page.test.mjs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, serveFolder } from "./browser.mjs";
import { runSteps, startProgram, waitForKeyWait } from "./page_driver.mjs";

const webBuild = process.env.AULA_WEB_BUILD;
let browser;
let server;

before(async () => {
  assert.ok(webBuild, "AULA_WEB_BUILD names the web build");
  server = await serveFolder(join(webBuild, "page"));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// The page, with every violation it sees kept in window.policyViolations, and
// every one the console reports (and every error) in violations.
async function watchedPage() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const violations = [];
  page.on("console", (message) => {
    if (/Content.Security.Policy/i.test(message.text())) violations.push(message.text());
  });
  page.on("pageerror", (error) => violations.push(`error: ${error.message}`));
  await page.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.policyViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return { context, page, violations };
}

async function download(page, button) {
  const [saved] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  return saved.suggestedFilename();
}

for (const [what, url] of [["served", () => server.url],
                           ["one file", () => pathToFileURL(join(webBuild, "aula.html")).href]]) {
  test(`the ${what} page runs, saves a picture and a recording, within its policy`, async () => {
    const { context, page, violations } = await watchedPage();
    try {
      await startProgram(page, url(), "sinusoid");
      assert.ok(await page.evaluate(() => document.querySelector(
        'meta[http-equiv="Content-Security-Policy"]')?.content.includes("default-src 'none'")));
      await runSteps(page, [{ press: "x" }, { line: "30" }, { press: "x" }], {});
      await waitForKeyWait(page);  // the static figure
      assert.equal(await download(page, "#picture"), "sinusoid.png");
      await page.click("#record");
      await page.keyboard.press("x");  // the animation
      await page.waitForFunction(() => window.aulaPage.picture !== null, null, { timeout: 20000 });
      assert.equal(await download(page, "#record"), "sinusoid.gif");
      assert.deepEqual(await page.evaluate(() => window.policyViolations), []);
      assert.deepEqual(violations, []);

      // A script the page did not bring is refused, and said so.
      await page.evaluate(() => {
        const script = document.createElement("script");
        script.textContent = "window.ranInline = true;";
        document.head.appendChild(script);
      });
      await page.waitForFunction(() => window.policyViolations.length > 0);
      assert.equal(await page.evaluate(() => window.ranInline), undefined);
      assert.deepEqual(await page.evaluate(() => window.policyViolations), ["script-src-elem inline"]);
    } finally {
      await context.close();
    }
  });
}
