// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The served page as an installable app: its service worker keeps every file of the
// page, so that with the server stopped a reload still opens the list and runs a
// program; its manifest is one Chromium accepts, with icons that load; the zip
// holds the served folder; the one-file page asks for nothing beyond itself.
// node --test, with AULA_WEB_BUILD, AULA_NATIVE_BUILD and AULA_SNAPSHOT_HASHES as
// for page.test.mjs.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, serveFolder } from "./browser.mjs";
import { expectCanvas, headlessRun, waitForKeyWait } from "./page_driver.mjs";
import { listedPrograms } from "./programs_file.mjs";

const webBuild = process.env.AULA_WEB_BUILD;
const pageDir = webBuild && join(webBuild, "page");
let browser;

before(async () => {
  assert.ok(webBuild && process.env.AULA_NATIVE_BUILD && process.env.AULA_SNAPSHOT_HASHES,
            "AULA_WEB_BUILD, AULA_NATIVE_BUILD and AULA_SNAPSHOT_HASHES name the builds");
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

function filesBelow(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesBelow(path) : [relative(pageDir, path).split(sep).join("/")];
  });
}

// Every page in its own browser context: a service worker and its cache stay in theirs.
async function newPage() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return { context, page, errors };
}

test("with the server stopped, a reload opens the list and runs sinusoid to its first frame", async () => {
  const expected = headlessRun("sinusoid", { lines: ["30"], keys: "x x x x" });
  const server = await serveFolder(pageDir);
  const { context, page, errors } = await newPage();
  try {
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, paths: (await cache.keys()).map((request) => new URL(request.url).pathname) };
    });
    assert.equal(cached.names.length, 1, `one cache: ${cached.names}`);
    const everyFile = ["/", ...filesBelow(pageDir).filter((name) => name !== "sw.js").map((name) => `/${name}`)];
    assert.deepEqual(cached.paths.sort(), everyFile.sort());
    for (const file of ["aula.js", "aula.wasm"]) {
      assert.ok(cached.paths.includes(`/programs/${file}`), `the programs' module's ${file} is kept`);
    }

    await server.close();
    assert.equal((await fetch(server.url).catch(() => null)), null, "the server is stopped");
    await page.reload();
    assert.ok(await page.isVisible("#list-view"), "the list of programs shows");
    assert.equal(await page.locator(".program").count(), listedPrograms().length);
    await page.click('[data-program="sinusoid"]');
    await waitForKeyWait(page);
    await expectCanvas(page, expected.snapshots["001.txt"], "sinusoid's first frame, offline");
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test("the manifest is one Chromium would install, in Italian, landscape, with icons that load", async () => {
  const server = await serveFolder(pageDir);
  const { context, page, errors } = await newPage();
  try {
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const cdp = await context.newCDPSession(page);
    const { errors: manifestErrors, parsed } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifestErrors, []);
    // The tests' browser contexts are incognito ones, where nothing installs at all.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);

    const manifest = JSON.parse(await (await fetch(`${server.url}manifest.webmanifest`)).text());
    assert.equal(manifest.name, "Elettrotecnica in aula");
    assert.equal(manifest.lang, "it");
    assert.ok(["standalone", "fullscreen"].includes(manifest.display), manifest.display);
    assert.equal(manifest.orientation, "landscape");
    assert.ok(parsed, "Chromium parsed the manifest");
    const icons = [...manifest.icons, ...manifest.shortcuts.flatMap((shortcut) => shortcut.icons)];
    assert.ok(icons.some((icon) => icon.sizes === "512x512"), "an icon of 512 pixels");
    for (const icon of icons) {
      const size = await page.evaluate((src) => new Promise((done) => {
        const image = new Image();
        image.onload = () => done({ width: image.naturalWidth, height: image.naturalHeight });
        image.onerror = () => done(null);
        image.src = src;
      }), icon.src);
      assert.ok(size && size.width > 0, `${icon.src} loads`);
      if (icon.sizes !== "any") assert.equal(`${size.width}x${size.height}`, icon.sizes, icon.src);
    }
    for (const shortcut of manifest.shortcuts) {
      const program = shortcut.url.split("#")[1];
      assert.equal(await page.locator(`[data-program="${program}"]`).count(), 1, shortcut.url);
    }
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    await server.close();
  }
});

test("aula-web.zip holds every file of the served folder", () => {
  const listed = execFileSync("unzip", ["-Z1", join(webBuild, "aula-web.zip")], { encoding: "utf8" })
    .split("\n").filter((name) => name && !name.endsWith("/"));
  assert.deepEqual(listed.sort(), filesBelow(pageDir).sort());
});

test("the one-file page asks for nothing beyond itself", async () => {
  const { context, page, errors } = await newPage();
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  try {
    const url = pathToFileURL(join(webBuild, "aula.html")).href;
    await page.goto(url);
    await page.click('[data-program="sinusoid"]');
    await waitForKeyWait(page);
    assert.deepEqual(requests.filter((address) => !address.startsWith("data:") && address !== url), []);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
