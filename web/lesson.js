// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a lesson carries beyond one run: a demonstration in a link (#emptycap?tasti=...,
// the keys in the AULA_KEYS script the programs read natively), the link of a run just
// made and its QR code, each program's help, the light picture for a lit room, and
// the printed sheet.
"use strict";

window.aulaLesson = (() => {
  // A readable typing pace for a demonstration: the first key once the first screen
  // has been seen, then a key every so often, a longer pause after each Enter.
  const kPaceFirstMs = 2000;
  const kPaceKeyMs = 350;
  const kPaceLineMs = 1500;
  const isTime = (token) => /^@\d+$/.test(token);

  // The program, its script and its pace from an address's #NAME?tasti=...&ritmo=lento.
  function fromAddress(hash) {
    const [name, query = ""] = hash.replace(/^#/, "").split("?");
    const options = new URLSearchParams(query);
    return { name, script: options.get("tasti"), slow: options.get("ritmo") === "lento" };
  }

  // The script with a time before each key that has none of its own, at the pace above.
  function paced(script) {
    const out = [];
    let due = 0;
    let last = null;
    for (const token of script.split(/\s+/).filter(Boolean)) {
      if (isTime(token)) {
        due = Math.max(due, Number(token.slice(1)));
        continue;
      }
      due = last === null ? Math.max(due, kPaceFirstMs) : Math.max(due, last + (out.at(-1) === "Enter" ? kPaceLineMs : kPaceKeyMs));
      out.push(`@${due}`, token);
      last = due;
    }
    return out.join(" ");
  }

  // The link that replays keys ([{token, ms}]) in the named program: the served page
  // if this is one, else this file.
  function link(name, keys, timed, slow) {
    const tokens = [];
    for (const key of keys) {
      if (timed && key.ms !== undefined) tokens.push(`@${key.ms}`);
      tokens.push(key.token);
    }
    const options = new URLSearchParams({ tasti: tokens.join(" ") });
    if (slow) options.set("ritmo", "lento");
    return `${location.href.split("#")[0]}#${name}?${options}`;
  }

  // The 16 colours in a lit room: black and white exchanged, the light colours
  // darkened until they read on white; the dark ones stay. As 0xAABBGGRR, the
  // order of a canvas's pixels in memory.
  const rgba = (rgb) => (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16)) >>> 0;
  const lightColours = new Map([
    [0x000000, 0xffffff], [0xffffff, 0x000000], [0xaaaaaa, 0x4a4a4a], [0x555555, 0x7a7a7a],
    [0x5555ff, 0x2f2fc8], [0x55ff55, 0x1d8a1d], [0x55ffff, 0x007a80], [0xff5555, 0xc42020],
    [0xff55ff, 0x9c1f9c], [0xffff55, 0x8a6a00],
  ].map(([from, to]) => [rgba(from), rgba(to)]));
  const light = (pixel) => lightColours.get(pixel) ?? pixel;

  // The picture ({width, height, data}) in a new canvas, scale times larger, in the
  // light colours when asked.
  function pictureCanvas(picture, scale, inLight) {
    const canvas = document.createElement("canvas");
    canvas.width = picture.width * scale;
    canvas.height = picture.height * scale;
    const image = new ImageData(canvas.width, canvas.height);
    const from = new Uint32Array(picture.data.buffer, picture.data.byteOffset, picture.width * picture.height);
    const to = new Uint32Array(image.data.buffer);
    for (let y = 0; y < canvas.height; ++y) {
      for (let x = 0; x < canvas.width; ++x) {
        const pixel = from[Math.floor(y / scale) * picture.width + Math.floor(x / scale)];
        to[y * canvas.width + x] = inLight ? light(pixel) : pixel;
      }
    }
    canvas.getContext("2d").putImageData(image, 0, 0);
    return canvas;
  }

  // The QR code of text drawn in canvas, with its quiet zone; false when too long.
  function drawQrCode(canvas, text) {
    const rows = window.aulaQrCode(text);
    if (!rows) return false;
    const scale = Math.max(2, Math.floor(240 / (rows.length + 8)));
    canvas.width = canvas.height = (rows.length + 8) * scale;
    const context = canvas.getContext("2d");
    context.fillStyle = "#fff";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = "#000";
    rows.forEach((row, y) => row.forEach((dark, x) => {
      if (dark) context.fillRect((x + 4) * scale, (y + 4) * scale, scale, scale);
    }));
    return true;
  }

  // The sheet "Stampa" prints: the program's title, the screen, the values, the date.
  function fillPrintSheet(sheet, title, picture, lines) {
    const image = new Image();
    image.src = pictureCanvas(picture, 2, true).toDataURL("image/png");
    image.alt = `Lo schermo di ${title}`;
    const heading = document.createElement("h1");
    heading.textContent = title;
    const values = document.createElement("p");
    values.textContent = lines.length ? `Valori scritti: ${lines.join("; ")}` : "Nessun valore scritto.";
    const date = document.createElement("p");
    date.textContent = new Date().toLocaleString("it-IT", { dateStyle: "long", timeStyle: "short" });
    sheet.replaceChildren(heading, image, values, date);
  }

  return { fromAddress, paced, link, light, pictureCanvas, drawQrCode, fillPrintSheet };
})();
