// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Makes the page's help.js from help/ (the same files as the Italian manual):
// window.aulaHelp holds each program's help, and "numeri", as HTML.
// node help.mjs HELP_DIR OUTPUT_JS PROGRAM...
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [folder, output, ...programs] = process.argv.slice(2);

const escaped = (text) => text.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");
const inline = (text) => escaped(text).replace(/`([^`]+)`/g, "<code>$1</code>");

// The help's part of Markdown (help/README.md) as HTML: the title and sections as
// headings, paragraphs, lists.
function html(markdown) {
  const lines = markdown.replace(/^<!--[\s\S]*?-->\n/, "").split("\n");
  const out = [];
  let paragraph = null;
  let list = null;
  const close = () => {
    if (paragraph) out.push(`<p>${inline(paragraph.join(" "))}</p>`);
    if (list) out.push(`<ul>${list.map((item) => `<li>${inline(item)}</li>`).join("")}</ul>`);
    paragraph = list = null;
  };
  for (const line of lines) {
    if (line.startsWith("# ")) {
      close();
      out.push(`<h2>${inline(line.slice(2))}</h2>`);
    } else if (line.startsWith("## ")) {
      close();
      out.push(`<h3>${inline(line.slice(3))}</h3>`);
    } else if (line.startsWith("- ")) {
      if (paragraph) close();
      (list ||= []).push(line.slice(2));
    } else if (line.trim() === "") {
      close();
    } else if (list && line.startsWith("  ")) {
      list[list.length - 1] += ` ${line.trim()}`;
    } else {
      if (list) close();
      (paragraph ||= []).push(line.trim());
    }
  }
  close();
  return out.join("\n");
}

const help = {};
for (const name of [...programs, "numeri"]) help[name] = html(readFileSync(join(folder, `${name}.md`), "utf8"));
writeFileSync(output, `// Made by the build from help/.\nwindow.aulaHelp = ${JSON.stringify(help, null, 1)};\n`);
