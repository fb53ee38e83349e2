// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader hears of a run: the text screen row by row, and while
// graphics are shown one short sentence for each state of the program, followed
// through the keys the page gives it. The sentences are the file programs', which
// the build writes into programs.js as window.aulaPrograms.
"use strict";

window.aulaSpoken = (() => {
  // A speaker for one run of a program, writing into the live region.
  function speaker(region, program) {
    const plan = window.aulaPrograms[program] || { spoken: [] };
    let state = null;  // the index in plan.spoken while graphics are shown
    let rows = [];

    function say(sentence) {
      region.replaceChildren();
      const line = document.createElement("p");
      line.textContent = sentence;
      region.append(line);
      rows = [];
    }

    function sayState() {
      const current = plan.spoken[state];
      if (current) say(current.says);
    }

    // The text screen's rows; only the rows that changed are written again, so
    // that the reader speaks what is new.
    function showText(text) {
      if (text === null) {
        state = 0;
        sayState();
        return;
      }
      state = null;
      const lines = text.replace(/\n$/, "").split("\n");
      if (rows.length !== lines.length) {
        region.replaceChildren(...lines.map(() => document.createElement("div")));
        rows = lines.map(() => null);
      }
      lines.forEach((line, i) => {
        if (rows[i] !== line) region.children[i].textContent = line;
      });
      rows = lines;
    }

    // A key given to the program moves the graphics on to their next state.
    function keyGiven(key) {
      if (state === null || !plan.spoken[state]) return;
      const { next } = plan.spoken[state];
      if (next !== "key" && next !== key) return;
      state += 1;
      if (state >= plan.spoken.length && plan.again !== undefined) state = plan.again;
      sayState();
    }

    return { showText, keyGiven, say };
  }

  return { speaker };
})();
