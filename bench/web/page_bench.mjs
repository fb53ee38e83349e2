// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's speed in headless Chromium, run by hand after ./aula web:
//   (cd tests/web && npm ci) && node bench/web/page_bench.mjs [build-web]
// - page load to the first screen: from the start of the navigation to the first
//   picture the program puts in the canvas (#sinusoid in the address starts it);
// - the same for a later visit with the server stopped, the page from its service
//   worker's cache;
// - one sinusoid frame: the time the program holds the browser between two of
//   its pauses (erasing, drawing the frame, and presenting it: the screen image,
//   its RGBA and putImageData), measured around the timer callbacks that wake it
//   and drew; and putImageData's own share;
// - presents per sinusoid frame: putImageData calls per pause of the animation;
// - main thread per sinusoid frame: Chromium's own count of the main thread's busy
//   time over the animation, divided by its frames, in two ways: TaskDuration, the
//   time in its tasks, which leaves out what a canvas does between two tasks (handing
//   its drawing to the compositor), and ThreadTime, the thread's processor time, all
//   of its work;
// - a text prompt: the same two as a share of one core while the program waits at
//   its first prompt and the cursor blinks;
// - a demonstration link: from the start of the navigation to the screen its keys lead
//   to (emptycap's charge and discharge, a script without @ times), the program then
//   waiting for the student.
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, serveFolder } from "../../tests/web/browser.mjs";

const build = resolve(process.argv[2] || "build-web");
const kLoads = 15;
const kFrameSeconds = 4;
const kPromptSeconds = 5;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, p90 ${at(0.9).toFixed(2)} ms, min ${sorted[0].toFixed(2)} ms (${values.length} samples)`;
}

async function firstScreen(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await browser.newPage();
    await page.goto(`${url}#sinusoid`);
    await page.waitForFunction(() => window.aulaPage.run?.firstScreenAt !== null);
    times.push(await page.evaluate(() => window.aulaPage.run.firstScreenAt));
    await page.close();
  }
  return times;
}

const kLinkScript = "1 0 Enter 1 Enter 1 Enter 5 Enter x 3 Enter x x";
async function linkReplay(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const page = await browser.newPage();
    await page.goto(`${url}#emptycap?${new URLSearchParams({ tasti: kLinkScript })}`);
    await page.waitForFunction(() => {
      const run = window.aulaPage.run;
      return run && run.module.aulaKeyWait && run.keys.length === 0 && window.aulaPage.picture.height === 480 &&
             run.lines.length === 5;
    }, null, { polling: "raf" });
    times.push(await page.evaluate(() => performance.now()));
    await page.close();
  }
  return times;
}

// Later visits in one browser context, once the first has installed the service
// worker, with the server stopped.
async function offlineFirstScreen(browser, folder) {
  const server = await serveFolder(folder);
  const context = await browser.newContext();
  try {
    const first = await context.newPage();
    await first.goto(server.url);
    await first.waitForFunction(() => navigator.serviceWorker?.controller);
    await first.close();
    await server.close();
    const times = [];
    for (let i = 0; i < kLoads; ++i) {
      const page = await context.newPage();
      await page.goto(`${server.url}#sinusoid`);
      await page.waitForFunction(() => window.aulaPage.run?.firstScreenAt !== null);
      times.push(await page.evaluate(() => window.aulaPage.run.firstScreenAt));
      await page.close();
    }
    return times;
  } finally {
    await context.close();
    await server.close();
  }
}

// Wraps the page's timers before anything runs, to time each callback, and
// putImageData, to tell the callbacks that presented a frame and time that part.
function timeTimerCallbacks() {
  const plain = window.setTimeout;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let presentMs = null;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const start = performance.now();
    put.apply(this, args);
    presentMs = (presentMs || 0) + performance.now() - start;
  };
  window.timerSlices = [];
  window.presentCount = 0;
  const count = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.presentCount += 1;
    count.apply(this, args);
  };
  window.setTimeout = (callback, ms, ...rest) => plain(() => {
    const start = performance.now();
    presentMs = null;
    callback(...rest);
    if (presentMs !== null) window.timerSlices.push({ start, ms: performance.now() - start, presentMs });
  }, ms);
}

// The main thread's busy time so far, in milliseconds, as Chromium counts it:
// {task: in its tasks, thread: its processor time}.
async function mainThreadMs(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const ms = (name) => metrics.find((m) => m.name === name).value * 1000;
  return { task: ms("TaskDuration"), thread: ms("ThreadTime") };
}
const busySince = (from, to) => ({ task: to.task - from.task, thread: to.thread - from.thread });

async function sinusoidFrames(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  await page.addInitScript(timeTimerCallbacks);
  await page.goto(`${url}#sinusoid`);
  const keyWait = () => page.waitForFunction(() => window.aulaPage.run.module.aulaKeyWait);
  await keyWait();
  await page.keyboard.press("x");
  await keyWait();
  await page.keyboard.type("30");
  await page.keyboard.press("Enter");
  await keyWait();
  await page.keyboard.press("x");
  await keyWait();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const from = await page.evaluate(() => performance.now());
  await page.keyboard.press("x");
  await page.waitForTimeout(500);
  // The page's own marks first, so that the busy time does not count their call.
  const [presentsFrom, steadyFrom] = await page.evaluate(() => [window.presentCount, performance.now()]);
  const busyFrom = await mainThreadMs(cdp);
  await page.waitForTimeout(kFrameSeconds * 1000);
  const busy = busySince(busyFrom, await mainThreadMs(cdp));
  const { slices, presents, steady } = await page.evaluate(([since, steadySince, presentsSince]) => ({
    slices: window.timerSlices.filter((s) => s.start > since),
    presents: window.presentCount - presentsSince,
    steady: window.timerSlices.filter((s) => s.start > steadySince).length,
  }), [from, steadyFrom, presentsFrom]);
  await page.keyboard.press("x");
  await page.close();
  // The first slices hold the start of the animation; the steady frames follow.
  return { slices: slices.slice(3), taskPerFrame: busy.task / steady, threadPerFrame: busy.thread / steady,
           presentsPerFrame: presents / steady };
}

// The main thread's share of a core while the program waits at a text prompt.
async function promptLoad(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  await page.goto(`${url}#sinusoid`);
  await page.waitForFunction(() => window.aulaPage.run.module.aulaKeyWait);
  await page.keyboard.press("x");
  await page.waitForTimeout(500);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busyFrom = await mainThreadMs(cdp);
  const from = performance.now();
  await page.waitForTimeout(kPromptSeconds * 1000);
  const busy = busySince(busyFrom, await mainThreadMs(cdp));
  const elapsed = performance.now() - from;
  await page.close();
  return { task: busy.task / elapsed, thread: busy.thread / elapsed };
}

const browser = await launchBrowser();
const server = await serveFolder(join(build, "page"));
try {
  console.log(`page load to the first screen, served page: ${summary(await firstScreen(browser, server.url))}`);
  if (existsSync(join(build, "page", "sw.js"))) {
    const offline = await offlineFirstScreen(browser, join(build, "page"));
    console.log(`page load to the first screen, a later visit with no server: ${summary(offline)}`);
  }
  const oneFile = pathToFileURL(join(build, "aula.html")).href;
  console.log(`page load to the first screen, one-file page (file://): ${summary(await firstScreen(browser, oneFile))}`);
  console.log(`a demonstration link to its replayed screen, served page: ${summary(await linkReplay(browser, server.url))}`);
  const { slices, taskPerFrame, threadPerFrame, presentsPerFrame } = await sinusoidFrames(browser, server.url);
  console.log(`one sinusoid frame, drawing and presenting: ${summary(slices.map((f) => f.ms))}`);
  console.log(`  of which putImageData: ${summary(slices.map((f) => f.presentMs))}`);
  console.log(`  presents per frame: ${presentsPerFrame.toFixed(2)}`);
  console.log(`  main thread per frame (TaskDuration): ${taskPerFrame.toFixed(2)} ms`);
  console.log(`  main thread per frame, all of its work (ThreadTime): ${threadPerFrame.toFixed(2)} ms`);
  const share = await promptLoad(browser, server.url);
  console.log(`text prompt, main thread (TaskDuration): ${(share.task * 100).toFixed(2)} % of a core`);
  console.log(`text prompt, main thread, all of its work (ThreadTime): ${(share.thread * 100).toFixed(2)} % of a core`);
} finally {
  await browser.close();
  await server.close();
}
