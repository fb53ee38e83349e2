// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Makes a plain script of one file of an npm package (pinned in package.json), whose
// CommonJS code is wrapped so that the page finds it as window.NAME; its licence goes
// with it, in the comment that opens the script.
// node npm_script.mjs PACKAGE_DIR FILE NAME WHAT OUTPUT_JS
//   e.g. node npm_script.mjs node_modules/gifenc dist/gifenc.js gifenc "the page's GIF encoder" gifenc.js
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [pkg, file, name, what, output] = process.argv.slice(2);
const read = (path) => readFileSync(join(pkg, path), "utf8");
const { version } = JSON.parse(read("package.json"));
const licenceFile = readdirSync(pkg).find((entry) => /^licen[cs]e/i.test(entry));
const licence = read(licenceFile).trim().split("\n").map((line) => ` * ${line}`.trimEnd());
const code = read(file).replace(/^\/\/# sourceMappingURL=.*$/m, "");
writeFileSync(output, [
  `/*! ${name} ${version}, ${what}.`, ...licence, " */",
  "(() => {", "const module = { exports: {} };", "const exports = module.exports;", code,
  `window.${name.replace(/-(.)/g, (_, letter) => letter.toUpperCase())} = module.exports;`, "})();", ""].join("\n"));
