// Makes the page's gifenc.js: npm's gifenc (pinned in package.json, MIT), whose
// CommonJS build is wrapped so that the page, a plain script, finds it as window.gifenc;
// its licence goes with it.
// node gif_encoder.mjs GIFENC_PACKAGE_DIR OUTPUT_JS
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [pkg, output] = process.argv.slice(2);
const read = (path) => readFileSync(join(pkg, path), "utf8");
const { version } = JSON.parse(read("package.json"));
const licence = read("LICENSE.md").trim().split("\n").map((line) => ` * ${line}`.trimEnd());
const code = read("dist/gifenc.js").replace(/^\/\/# sourceMappingURL=.*$/m, "");
writeFileSync(output, [
  `/* gifenc ${version}, the page's GIF encoder.`, ...licence, " */",
  "(() => {", "const exports = {};", code, "window.gifenc = exports;", "})();", ""].join("\n"));
