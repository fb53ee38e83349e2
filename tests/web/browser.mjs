// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Headless Chromium for the page's tests and benchmark: Debian's chromium found
// on PATH (never a downloaded browser), and the built page served on loopback.
import { createServer } from "node:http";
import { accessSync, constants, readFileSync, statSync } from "node:fs";
import { delimiter, extname, join, normalize, resolve } from "node:path";
import { chromium } from "playwright-core";

// The chromium on PATH, or null.
export function chromiumOnPath() {
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    const candidate = join(folder, "chromium");
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

export async function launchBrowser() {
  const executablePath = chromiumOnPath();
  if (!executablePath) throw new Error("no chromium on PATH: apt-get install chromium");
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, args, headless: true });
}

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// Serves a folder on 127.0.0.1 at a free port; resolves to {url, close}.
export function serveFolder(folder) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const body = readFileSync(file);
      response.writeHead(200, { "content-type": kTypes[extname(file)] || "application/octet-stream",
                                "cache-control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(0, "127.0.0.1", () => {
      done({ url: `http://127.0.0.1:${server.address().port}/`,
             // The browser's idle keep-alive connections would hold the server open.
             close: () => new Promise((closed) => {
               if (!server.listening) return closed();
               server.close(() => closed());
               server.closeAllConnections();
             }) });
    });
  });
}
