// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every program of the file programs on the page's surfaces the build makes from it:
// its card, its shortcut in the manifest, its sentences for a screen reader, in the
// served page and in the one-file page alike, and the programs' count in the intro.
import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { pageUnderTest } from "./test_browser.mjs";
import { italianCount, listedPrograms, value } from "./programs_file.mjs";

const shared = pageUnderTest();
const programs = listedPrograms();

// What the page holds of each program, as the browser sees it.
function pageSurfaces(page) {
  return page.evaluate(() => ({
    intro: document.querySelector(".intro p").textContent,
    cards: [...document.querySelectorAll(".program")].map((card) => ({
      name: card.dataset.program,
      title: card.querySelector(".title").textContent,
      line: card.querySelector(".line").textContent,
      picture: getComputedStyle(card.querySelector(".figure")).backgroundImage,
    })),
    spoken: Object.fromEntries(Object.entries(window.aulaPrograms).map(([name, plan]) =>
      [name, plan.spoken.map(({ says, next }) => (next === "key" ? says : `(${next}) ${says}`))])),
  }));
}

function expectEveryProgram(surfaces, where) {
  assert.ok(surfaces.intro.startsWith(`${italianCount(programs.length)} programmi `), `${where}: ${surfaces.intro}`);
  assert.deepEqual(surfaces.cards.map((card) => card.name), programs.map((program) => program.name),
                   `${where}: a card for each program, in the file's order`);
  for (const program of programs) {
    const card = surfaces.cards.find((c) => c.name === program.name);
    assert.equal(card.title, value(program, "title"), `${where}: ${program.name}'s card`);
    assert.equal(card.line, value(program, "line"), `${where}: ${program.name}'s card`);
    assert.match(card.picture, /^url\("data:image\/svg\+xml/, `${where}: ${program.name}'s picture`);
    assert.deepEqual(surfaces.spoken[program.name], program.lines.spoken, `${where}: ${program.name}'s sentences`);
  }
}

test("the served page has a card and sentences for every program, and a shortcut each in its manifest", async () => {
  const page = await shared.browser.newPage();
  await page.goto(shared.server.url);
  expectEveryProgram(await pageSurfaces(page), "the served page");
  const manifest = await (await page.request.get(`${shared.server.url}manifest.webmanifest`)).json();
  assert.deepEqual(manifest.shortcuts.map((s) => [s.url, s.name]),
                   programs.map((program) => [`./#${program.name}`, value(program, "title")]));
  for (const [shortcut, program] of manifest.shortcuts.map((s, i) => [s, programs[i]])) {
    assert.equal(shortcut.icons[0].src, `icons/aula-${value(program, "icon")}-192.png`);
    const icon = await page.request.get(`${shared.server.url}${shortcut.icons[0].src}`);
    assert.equal(icon.status(), 200, `${program.name}'s shortcut icon is served`);
  }
  assert.ok(manifest.description.startsWith(`${italianCount(programs.length)} programmi `), manifest.description);
  await page.close();
});

test("the one-file page has a card and sentences for every program", async () => {
  const page = await shared.browser.newPage();
  await page.goto(pathToFileURL(join(process.env.AULA_WEB_BUILD, "aula.html")).href);
  expectEveryProgram(await pageSurfaces(page), "the one-file page");
  await page.close();
});
