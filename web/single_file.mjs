// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the one-file page: index.html with its style, its scripts and the programs'
// module written into it. The module's code goes deflated, in base64, with the
// inflater that opens it (npm's tiny-inflate), about a third of its size as it is.
// node single_file.mjs WEB_SOURCE_DIR PAGE_DIR INFLATE_JS OUTPUT_HTML
// The page is the one the build put in PAGE_DIR, with the scripts its index.html names.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { deflateRawSync } from "node:zlib";
import { join } from "node:path";
import { minify } from "terser";

const [source, pageDir, inflater, output] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");
// Nothing inside a script may close the script element early.
const script = (code) => `<script>\n${code.replaceAll("</script", "<\\/script")}\n</script>`;

// The page's scripts go in smaller (the file is carried whole at every visit); the
// served page keeps them as they are written. What comes from npm keeps its licence, in
// the /*! comment that opens it (npm_script.mjs).
const smaller = async (code) =>
  (await minify(code, { ecma: 2020, compress: true, mangle: true, format: { comments: "some" } })).code;

// The module as the served page has it, its code in window.aulaModuleCode for aula.js.
async function moduleScripts() {
  const code = readFileSync(join(pageDir, "programs", "aula.wasm"));
  const packed = `window.aulaModuleCode = { size: ${code.length}, deflated: "${deflateRawSync(code, { level: 9 }).toString("base64")}" };`;
  return [packed, await smaller(read(inflater)), read(join(pageDir, "programs", "aula.js"))].map(script).join("\n");
}

let page = read(join(pageDir, "index.html"));
const replaceOnce = (from, to) => {
  if (!page.includes(from)) throw new Error(`index.html has no ${from}`);
  page = page.replace(from, () => to);
};
// The file has no folder beside it: no manifest, no service worker, the icon inside.
replaceOnce('<!-- The served page installs as an app; the one-file page leaves these out. -->\n', "");
replaceOnce('<link rel="manifest" href="manifest.webmanifest">\n', "");
replaceOnce('<link rel="apple-touch-icon" href="icons/aula-phasor-192.png">\n', "");
replaceOnce('href="icons/aula-phasor.svg"',
  `href="data:image/svg+xml;base64,${readFileSync(join(source, "..", "packaging", "icons", "aula-phasor.svg")).toString("base64")}"`);
// The styles without their comments and runs of blanks (none of their strings holds either).
for (const sheet of ["aula.css", "programs.css"]) {
  const style = read(join(pageDir, sheet)).replace(/\/\*[\s\S]*?\*\//g, "").replace(/\s+/g, " ");
  replaceOnce(`<link rel="stylesheet" href="${sheet}">`, `<style>${style}</style>`);
}
// Each script in its place; the last, aula.js, starts the page, so the module goes before it.
const names = [...page.matchAll(/<script src="([^"]+)"><\/script>/g)].map((match) => match[1]);
for (const name of names) {
  const code = read(join(pageDir, name));
  const inlined = script(await smaller(code));
  replaceOnce(`<script src="${name}"></script>`, name === names.at(-1) ? (await moduleScripts()) + "\n" + inlined : inlined);
}
// The policy names each inline script and the style by its hash: nothing else may run.
const hash = (code) => `'sha256-${createHash("sha256").update(code, "utf8").digest("base64")}'`;
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))].map((m) => hash(m[1]));
const policy = ["default-src 'none'", `script-src ${inline("script").join(" ")} 'wasm-unsafe-eval'`,
                `style-src ${inline("style").join(" ")}`, "img-src data:", "connect-src data:",
                "base-uri 'none'", "form-action 'none'"].join("; ");
page = page.replace(/<meta http-equiv="Content-Security-Policy" content="[^"]*">/, () =>
  `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
if (!page.includes(policy)) throw new Error("index.html has no Content-Security-Policy");
writeFileSync(output, page);
