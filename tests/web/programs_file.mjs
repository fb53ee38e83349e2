// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The file programs as the page's tests read it: each program's block, key by key
// (its head says what each key means).
import { readFileSync } from "node:fs";

const programsFile = new URL("../../programs", import.meta.url);

// [{name, lines: {key: [value, ...]}}, ...] in the file's order.
export function listedPrograms() {
  const programs = [];
  for (const line of readFileSync(programsFile, "utf8").split(/\r?\n/)) {
    if (/^\s*(#|$)/.test(line)) continue;
    const match = /^([a-z-]+):\s*(.*?)\s*$/.exec(line);
    if (!match) throw new Error(`programs: not a line "key: value": ${line}`);
    const [, key, value] = match;
    if (key === "program") {
      programs.push({ name: value, lines: {} });
    } else {
      (programs.at(-1).lines[key] ??= []).push(value);
    }
  }
  return programs;
}

// The first value of a key, or "".
export const value = (program, key) => program.lines[key]?.[0] ?? "";

// How many programs there are, as the page writes it at the start of a sentence.
export function italianCount(count) {
  return ["Zero", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette"][count] ?? String(count);
}
