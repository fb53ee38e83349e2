// What a screen reader hears of a run: the text screen row by row, and while
// graphics are shown one short sentence for each state of the program, followed
// through the keys the page gives it.
"use strict";

window.aulaSpoken = (() => {
  const rcStates = [
    { says: "Assi del grafico della carica e della scarica; premere un tasto per continuare, b per uscire", next: "key" },
    { says: "Grafico della carica del condensatore; premere un tasto per continuare, b per uscire", next: "key" },
    { says: "Grafico della carica e della scarica; premere un tasto per continuare, b per uscire", next: "key" },
  ];
  // Each program's graphics states in order; "loop" is where the list goes on after its end.
  const programs = {
    chargedcap: { states: rcStates },
    emptycap: { states: rcStates },
    sinusoid: {
      states: [
        { says: "Vettore rotante e sinusoide, fermi; premere un tasto per avviare la rotazione", next: "key" },
        { says: "Il vettore ruota e traccia la sinusoide; premere un tasto per uscire", next: "key" },
      ],
    },
    sinus: {
      states: [
        { says: "Due vettori rotanti e le loro sinusoidi, fermi; premere un tasto per avviare la rotazione", next: "key" },
        { says: "I due vettori ruotano e tracciano le sinusoidi; premere b per uscire, un altro tasto per due nuove fasi", next: "key" },
        { says: "Sopra il grafico: inserire la costante di fase del primo segnale, in gradi, e premere Invio", next: "Enter" },
        { says: "Inserire la costante di fase del secondo segnale, in gradi, e premere Invio", next: "Enter" },
        { says: "Premere un tasto qualsiasi per continuare", next: "key" },
      ],
      loop: 0,
    },
  };

  // A speaker for one run of a program, writing into the live region.
  function speaker(region, program) {
    const plan = programs[program] || { states: [] };
    let state = null;  // the index in plan.states while graphics are shown
    let rows = [];

    function say(sentence) {
      region.replaceChildren();
      const line = document.createElement("p");
      line.textContent = sentence;
      region.append(line);
      rows = [];
    }

    function sayState() {
      const current = plan.states[state];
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
      if (state === null || !plan.states[state]) return;
      const { next } = plan.states[state];
      if (next !== "key" && next !== key) return;
      state += 1;
      if (state >= plan.states.length && plan.loop !== undefined) state = plan.loop;
      sayState();
    }

    return { showText, keyGiven, say };
  }

  return { speaker };
})();
