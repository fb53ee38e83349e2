// The web page's speed in headless Chromium, run by hand after ./aula web:
//   (cd tests/web && npm ci) && node bench/web/page_bench.mjs [build-web]
// - page load to the first screen: from the start of the navigation to the first
//   picture the program puts in the canvas (#sinusoid in the address starts it);
// - one sinusoid frame: the time the program holds the browser between two of
//   its pauses (erasing, drawing the frame, and presenting it: the screen image,
//   its RGBA and putImageData), measured around the timer callbacks that wake it
//   and drew; and putImageData's own share.
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launchBrowser, serveFolder } from "../../tests/web/browser.mjs";

const build = resolve(process.argv[2] || "build-web");
const kLoads = 15;
const kFrameSeconds = 4;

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
  window.setTimeout = (callback, ms, ...rest) => plain(() => {
    const start = performance.now();
    presentMs = null;
    callback(...rest);
    if (presentMs !== null) window.timerSlices.push({ start, ms: performance.now() - start, presentMs });
  }, ms);
}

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
  const from = await page.evaluate(() => performance.now());
  await page.keyboard.press("x");
  await page.waitForTimeout(kFrameSeconds * 1000);
  const slices = await page.evaluate((since) => window.timerSlices.filter((s) => s.start > since), from);
  await page.keyboard.press("x");
  await page.close();
  // The first slices hold the start of the animation; the steady frames follow.
  return slices.slice(3);
}

const browser = await launchBrowser();
const server = await serveFolder(join(build, "page"));
try {
  console.log(`page load to the first screen, served page: ${summary(await firstScreen(browser, server.url))}`);
  const oneFile = pathToFileURL(join(build, "aula.html")).href;
  console.log(`page load to the first screen, one-file page (file://): ${summary(await firstScreen(browser, oneFile))}`);
  const frames = await sinusoidFrames(browser, server.url);
  console.log(`one sinusoid frame, drawing and presenting: ${summary(frames.map((f) => f.ms))}`);
  console.log(`  of which putImageData: ${summary(frames.map((f) => f.presentMs))}`);
} finally {
  await browser.close();
  await server.close();
}
