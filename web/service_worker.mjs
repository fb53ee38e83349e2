// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the page's service worker: service_worker.js with the list of every file
// of the served folder and a cache name made of their contents' hash in it.
// node service_worker.mjs SERVICE_WORKER_SOURCE PAGE_DIR OUTPUT_NAME
import { createHash } from "node:crypto";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";

const [source, pageDir, outputName] = process.argv.slice(2);

function filesBelow(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    return entry.isDirectory() ? filesBelow(path) : [path];
  });
}

const files = filesBelow(pageDir)
  .map((path) => relative(pageDir, path).split(sep).join("/"))
  .filter((name) => name !== outputName)
  .sort();
const hash = createHash("sha256");
for (const name of files) hash.update(name).update("\0").update(readFileSync(join(pageDir, name)));
const marker = "// kCacheName and kFiles: written here by the build.\n";
const constants = `const kCacheName = "aula-${hash.digest("hex").slice(0, 16)}";\n` +
               `// The folder itself ("./") is the page a visit opens.\n` +
               `const kFiles = ${JSON.stringify(["./", ...files], null, 2)};\n`;
const worker = readFileSync(source, "utf8");
if (!worker.includes(marker)) throw new Error(`${source} has no line ${marker}`);
writeFileSync(join(pageDir, outputName), worker.replace(marker, () => constants));
