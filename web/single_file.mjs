// Makes the one-file page: index.html with its style, its script and the
// programs' module (built with -sSINGLE_FILE, the code inside) written into it.
// node single_file.mjs WEB_SOURCE_DIR PAGE_DIR MODULE_JS OUTPUT_HTML
// The page is the one the build put in PAGE_DIR, with the scripts its index.html names.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { minify } from "terser";

const [source, pageDir, module, output] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");
// Nothing inside a script may close the script element early.
const script = (code) => `<script>\n${code.replaceAll("</script", "<\\/script")}\n</script>`;

// The page's own scripts go in smaller (the file is carried whole at every visit); the
// served page keeps them as they are written. The GIF encoder keeps its licence.
const smaller = async (code) => (await minify(code, { ecma: 2020, compress: true, mangle: true })).code;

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
// The style without its comments and runs of blanks (none of its strings holds either).
const style = read(join(pageDir, "aula.css")).replace(/\/\*[\s\S]*?\*\//g, "").replace(/\s+/g, " ");
replaceOnce('<link rel="stylesheet" href="aula.css">', `<style>${style}</style>`);
// Each script in its place; the last, aula.js, starts the page, so the module goes before it.
const names = [...page.matchAll(/<script src="([^"]+)"><\/script>/g)].map((match) => match[1]);
for (const name of names) {
  const code = read(join(pageDir, name));
  const inlined = script(name === "gifenc.js" ? code : await smaller(code));
  replaceOnce(`<script src="${name}"></script>`, name === names.at(-1) ? script(read(module)) + "\n" + inlined : inlined);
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
