// Makes the one-file page: index.html with its style, its script and the
// programs' module (built with -sSINGLE_FILE, the code inside) written into it.
// node single_file.mjs WEB_SOURCE_DIR MODULE_JS OUTPUT_HTML GIF_ENCODER_JS
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [source, module, output, gifEncoder] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");
// Nothing inside a script may close the script element early.
const script = (code) => `<script>\n${code.replaceAll("</script", "<\\/script")}\n</script>`;

// The page's own scripts, in the order index.html loads them; aula.js, the last, starts the page.
const pageScripts = ["place.js", "screen_pixels.js", "blink_cell.js", "spoken.js", "aula.js"];
let page = read(join(source, "index.html"));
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
replaceOnce('<link rel="stylesheet" href="aula.css">', `<style>\n${read(join(source, "aula.css"))}</style>`);
replaceOnce('<script src="gifenc.js"></script>', script(read(gifEncoder)));
for (const name of pageScripts.slice(0, -1)) {
  replaceOnce(`<script src="${name}"></script>`, script(read(join(source, name))));
}
replaceOnce('<script src="aula.js"></script>',
  script(read(module)) + "\n" + script(read(join(source, "aula.js"))));
writeFileSync(output, page);
