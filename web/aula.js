// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: the list of programs, and one program at a time running in the canvas.
// The programs are one WebAssembly module (programs/aula.js, or inlined in the
// one-file page), started anew for each run with the program's name as its
// argument; the module's display takes the key presses from run.keys.
"use strict";

(() => {
  const $ = (selector) => document.querySelector(selector);
  const listView = $("#list-view");
  const runView = $("#run-view");
  const stage = $("#stage");
  const canvas = $("#screen");
  // Opaque, and handed to the compositor as soon as it is drawn instead of with the
  // page's next frame: a frame or a blink then costs the main thread no page update.
  const screenContext = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const screenPixels = window.aulaScreenPixels();
  const blinkCell = window.aulaBlinkCell(canvas, screenContext, screenPixels);
  // The PC's picture as the program's module sends it, 640 x 400 or 640 x 480, RGBA;
  // the screen shows it drawn at its size in device pixels, so that the browser never
  // scales it on its own.
  const picture = { width: 640, height: 400, data: null, blank: true };
  let presents = 0;  // pictures the program has handed over, for the tests
  function blankPicture(width, height) {
    picture.width = width;
    picture.height = height;
    picture.data = new Uint8ClampedArray(width * height * 4);
    new Uint32Array(picture.data.buffer).fill(0xff000000);  // opaque black
    picture.blank = true;
    placedAt = null;
  }
  let placedAt = null;  // where fit() last drew the whole picture, and its size
  blankPicture(640, 400);
  const touchInput = $("#touch-input");
  const ended = $("#ended");
  const endedText = $("#ended-text");
  const scaleButton = $("#scale");
  const spokenRegion = $("#spoken");

  // Status texts for the end of a run.
  function endMessage(status, failure) {
    if (failure === "file") {
      return "Aperta come file, questa pagina non carica i programmi: apri aula.html, " +
             "oppure metti questa cartella su un server web e aprila da lì.";
    }
    if (failure === "load") return "Il programma non si è potuto caricare.";
    if (failure !== undefined) return "Il programma si è fermato per un errore interno.";
    if (status === 0) return "Il programma è terminato.";
    if (status === 255) return "Il programma è terminato: la grafica non si è potuta avviare.";
    if (status === 130) return "Il programma è stato interrotto con Ctrl+C.";
    return `Il programma è terminato con lo stato ${status}.`;
  }

  // The modifiers held with a key, as the module's display takes them with its name.
  const modifiersOf = (e) => ({ ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey, shift: e.shiftKey });
  const noModifiers = { ctrl: false, alt: false, meta: false, shift: false };

  // The browser's own shortcuts, left to it during a run: with Ctrl or Meta, reload,
  // zoom, tabs and windows, the address bar and the developer tools; F11 and F12.
  const browserLetters = new Set(["r", "t", "w", "n", "l", "+", "-", "=", "0", "1", "2", "3",
                                  "4", "5", "6", "7", "8", "9"]);
  const browserShiftLetters = new Set(["i", "j", "c", "t", "n", "r"]);
  function browserKeeps(e) {
    if (e.key === "F11" || e.key === "F12") return true;
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return false;
    if (e.key === "Tab" || e.key === "PageUp" || e.key === "PageDown" || e.key === "F5") return true;
    const key = e.key.toLowerCase();
    if (e.shiftKey && browserShiftLetters.has(key)) return true;
    if (!e.shiftKey && key === "c") return false;  // Ctrl+C stops the program
    return browserLetters.has(key);
  }

  // The page's ways of being shown, from its address: in another site's frame with the
  // least around the screen (?incorpora), or looping a demonstration (?dimostrazione).
  const pageOptions = new URLSearchParams(location.search);
  const embedded = pageOptions.has("incorpora");
  let corridor = pageOptions.has("dimostrazione");
  document.body.classList.toggle("embedded", embedded || corridor);
  const notice = $("#notice");
  // A comma typed in a number: the program reads it as it always did, and is left to.
  const commaHint = "I programmi leggono il punto decimale: scrivi 0.001, non 0,001.";
  function say(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  let run = null;  // the program shown: {name, keys, module, running, status}
  let cardUsed = null;  // the list's button that started the program, for the focus

  // Hands the browser a file to save, as a download.
  function download(bytes, name, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The 16 colours of the module's frames, as [r, g, b].
  const standardPalette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ].map((rgb) => [rgb >> 16, (rgb >> 8) & 255, rgb & 255]);

  // An animated GIF of the frames the module sends while "Registra" is on: each frame
  // a changed rectangle, written once the next one tells how long it lasted (in the
  // run's whole hundredths of a second, so the delays add up to the run's clock).
  function gifRecording() {
    const encoder = window.gifenc.GIFEncoder();
    let pending = null;
    function write(frame, untilMs) {
      const delay = Math.floor(untilMs / 10) - Math.floor(frame.ms / 10);
      const start = encoder.bytesView().length;
      encoder.writeFrame(frame.pixels, frame.width, frame.height,
                         { palette: standardPalette, colorDepth: 4, delay: delay * 10, repeat: 0 });
      if (start === 0) return;
      // gifenc puts each frame at the screen's corner: its image descriptor, after the
      // 8 bytes of graphic control, gets the rectangle's place.
      const bytes = encoder.bytesView();
      bytes.set([frame.x & 255, frame.x >> 8, frame.y & 255, frame.y >> 8], start + 9);
    }
    return {
      add(frame) {
        if (pending) write(pending, frame.ms);
        pending = frame;
      },
      finish(endMs) {
        if (pending) write(pending, endMs);
        encoder.finish();
        return encoder.bytes();
      },
    };
  }

  const pictureButton = $("#picture");
  const recordButton = $("#record");
  function showRecording(on) {
    recordButton.textContent = on ? "Ferma" : "Registra";
    recordButton.classList.toggle("recording", on);
  }

  // The served page keeps its files for visits with no network; the one-file page,
  // which has no manifest, carries them inside already. Asked once the first screen
  // is up, so that fetching every module does not delay it.
  let offlineAsked = false;
  function keepForOffline() {
    if (offlineAsked || !document.querySelector('link[rel="manifest"]') || !("serviceWorker" in navigator)) return;
    offlineAsked = true;
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn(`sw.js: ${error}`));
  }

  // The one-file page carries the module's code deflated: opened once, for every run.
  let moduleCode = null;
  function carriedCode() {
    if (!moduleCode && window.aulaModuleCode) {
      const { size, deflated } = window.aulaModuleCode;
      moduleCode = window.tinyInflate(Uint8Array.from(atob(deflated), (c) => c.charCodeAt(0)), new Uint8Array(size));
    }
    return moduleCode;
  }

  // The module's factory, loaded once: inlined in the one-file page, else from programs/.
  let factory = null;
  function moduleFactory() {
    if (window.aula_programs) return Promise.resolve(window.aula_programs);
    if (!factory) {
      factory = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "programs/aula.js";
        script.onload = () => resolve(window.aula_programs);
        script.onerror = () => reject(new Error("programs/aula.js"));
        document.head.appendChild(script);
      });
    }
    return factory;
  }

  // "fill" or "pixel-perfect", as the student last chose, kept by the browser.
  const scaleKey = "aula.scale";
  function storedScale() {
    try {
      return localStorage.getItem(scaleKey) === "pixel-perfect" ? "pixel-perfect" : "fill";
    } catch {
      return "fill";  // storage refused (a file page in some browsers)
    }
  }
  let scaleMode = storedScale();

  function showScaleMode() {
    const whole = scaleMode === "pixel-perfect";
    scaleButton.setAttribute("aria-pressed", String(whole));
  }

  function switchScale() {
    scaleMode = scaleMode === "fill" ? "pixel-perfect" : "fill";
    try {
      localStorage.setItem(scaleKey, scaleMode);
    } catch {
      // not remembered, still switched
    }
    showScaleMode();
    fit();
  }

  // The device pixels between two places that are whole CSS pixels too: the browser
  // moves an edge it must snap by up to a device pixel (at 1.25, 1.5, 1.75, ...),
  // but never one that stands on both grids.
  function placeStep(ratio) {
    for (let css = 1; css <= 16; ++css) {
      if (Math.abs(css * ratio - Math.round(css * ratio)) < 1e-6) return Math.round(css * ratio);
    }
    return 1;
  }

  // The canvas on whole device pixels: where and how large the picture stands in
  // the stage (window.aulaPlace, the arithmetic the window display uses too). It is
  // placed from the viewport's corner, away from the bar's fractional height.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    // The stage from its first corner on the step's grid, in device pixels.
    const step = placeStep(ratio);
    const left = Math.ceil(Math.round(box.left * ratio) / step) * step;
    const top = Math.ceil(Math.round(box.top * ratio) / step) * step;
    const width = Math.round(box.right * ratio) - left;
    const height = Math.round(box.bottom * ratio) - top;
    const at = window.aulaPlace(width, height, picture.width, picture.height, scaleMode);
    const onStep = (offset, room, size) => Math.min(Math.round(offset / step) * step,
                                                    Math.max(0, Math.floor((room - size) / step) * step));
    const x = left + (at.x >= 0 ? onStep(at.x, width, at.width) : at.x);
    const y = top + (at.y >= 0 ? onStep(at.y, height, at.height) : at.y);
    // The canvas a whole number of steps large, so that the browser shows its pixels
    // one to one; the picture takes its exact size in it, the rest stays black.
    const whole = (device) => Math.ceil(device / step) * step;
    canvas.style.left = `${x / ratio}px`;
    canvas.style.top = `${y / ratio}px`;
    canvas.style.width = `${whole(at.width) / ratio}px`;
    canvas.style.height = `${whole(at.height) / ratio}px`;
    canvas.dataset.picture = `${at.width} ${at.height}`;
    // Drawn again only when moved or resized: the frames keep it up to date meanwhile.
    const placement = `${x} ${y} ${at.width} ${at.height} ${picture.width} ${picture.height}`;
    if (canvas.width !== whole(at.width) || canvas.height !== whole(at.height)) {
      canvas.width = whole(at.width);
      canvas.height = whole(at.height);
    } else if (placement === placedAt) {
      return;
    }
    // Around the picture, the room's colour: black, or white with "Sfondo chiaro".
    screenContext.fillStyle = document.body.classList.contains("light") ? "#fff" : "#000";
    screenContext.fillRect(0, 0, canvas.width, canvas.height);
    placedAt = placement;
    screenPixels.place(at.width, at.height, picture.width, picture.height);
    blinkCell.placed(x, y, ratio, step);
    if (!picture.blank) screenPixels.draw(picture, { left: 0, top: 0, width: at.width, height: at.height }, screenContext);
  }

  // Takes the part (x, y, width, height) of the module's picture that a frame or a
  // blink changed, and shows it: only the device pixels it covers are drawn again, a
  // blink's on the cursor's own small canvas.
  function takePicture(pixels, width, height, part, blink) {
    ++presents;
    const sized = width !== picture.width || height !== picture.height;
    if (sized) blankPicture(width, height);
    picture.blank = false;
    for (let y = part.y; y < part.y + part.height; ++y) {
      const start = (y * width + part.x) * 4;
      picture.data.set(pixels.subarray(start, start + part.width * 4), start);
    }
    if (sized) {
      fit();
    } else if (!(blink && blinkCell.blink(picture, part))) {
      blinkCell.settle(picture);
      screenPixels.draw(picture, screenPixels.cover(part), screenContext);
    }
  }

  function showList() {
    stopRun();
    runView.hidden = true;
    listView.hidden = false;
    if (document.fullscreenElement) document.exitFullscreen();
    document.title = "Elettrotecnica in aula";
    if (cardUsed) cardUsed.focus();
  }

  // Back from a program: through the history when the page put the program there,
  // so that the browser's Back and the page's own button agree.
  function leaveProgram() {
    if (history.state && history.state.aula) {
      history.back();
    } else {
      replaceAddress(location.pathname + location.search);
      showList();
    }
  }

  // Asks the running program to end; its module is left for the garbage collector.
  function stopRun() {
    if (!run) return;
    run.module.aulaStop = true;
    wake(run);
    run.running = false;
    run = null;
  }

  // A program chosen from the list gets its own history entry, so Back returns here.
  function choose(name, address = `#${name}`, lesson = {}) {
    if (location.hash !== address) {
      try {
        history.pushState({ aula: name }, "", address);
      } catch {
        // a frame without an origin of its own keeps one address
      }
    }
    start(name, lesson);
  }
  function replaceAddress(address) {
    try {
      history.replaceState(null, "", address);
    } catch {
      // as above
    }
  }

  // lesson: {script, slow} of a demonstration link, replayed before the keyboard's keys.
  async function start(name, lesson = {}) {
    stopRun();
    say("");
    const button = document.querySelector(`.program[data-program="${name}"]`);
    if (!button) return;
    cardUsed = button;
    const title = button.querySelector(".title").textContent;
    listView.hidden = true;
    runView.hidden = false;
    ended.hidden = true;
    $("#loading").hidden = false;
    $("#run-title").textContent = title;
    document.title = `${title} — Elettrotecnica in aula`;
    const screen = new URLSearchParams(location.search).get("screen");
    const started = performance.now();
    const current = { name, keys: [], running: true, status: null, started, firstScreenMs: null, firstScreenAt: null,
                      lesson, typed: [], lines: [], scriptError: null };
    current.speaker = window.aulaSpoken.speaker(spokenRegion, name);
    current.module = {
      arguments: [name],
      aulaKeys: current.keys,
      onPresent: (pixels, width, height, part, blink) => {
        if (run === current) takePicture(pixels, width, height, part, blink);
        if (current.firstScreenMs === null) {
          current.firstScreenAt = performance.now();
          current.firstScreenMs = current.firstScreenAt - started;
          $("#loading").hidden = true;
          keepForOffline();
        }
      },
      aulaProgram: name,
      onPicture: (png) => download(png, `${name}.png`, "image/png"),
      onData: (csv) => download(csv, `${name}.csv`, "text/csv"),
      onRecordFrame: (frame) => { if (current.recording) current.recording.add(frame); },
      onRecordEnd: (endMs) => {
        if (!current.recording) return;
        download(current.recording.finish(endMs), `${name}.gif`, "image/gif");
        current.recording = null;
        if (run === current) showRecording(false);
      },
      onText: (text) => { if (run === current) current.speaker.showText(text); },
      // Each key the program received from the keyboard, as a token of the key script.
      onTyped: (token, ms) => {
        current.typed.push({ token, ms });
        if (run === current && lineWait && token === ",") say(commaHint);
      },
      onLineWait: (waiting) => {
        if (run !== current) return;
        numberKeypad(waiting);
        if (!waiting && notice.textContent === commaHint) say("");
      },
      onLineTyped: (line) => current.lines.push(line),
      onExit: (status) => finish(current, status),
      onAbort: (what) => finish(current, null, String(what)),
      print: () => {},
      printErr: (text) => {
        if (text.includes("AULA_KEYS:")) current.scriptError = text;
        console.warn(text);
      },
      // AULA_SCREEN=nographics shows the programs' graphics failure (?screen=nographics);
      // a link's keys are the run's AULA_KEYS.
      preRun: [(module) => {
        if (screen) module.ENV.AULA_SCREEN = screen;
        if (lesson.script) module.ENV.AULA_KEYS = lesson.slow ? window.aulaLesson.paced(lesson.script) : lesson.script;
      }],
    };
    run = current;
    showRecording(false);
    spokenRegion.replaceChildren();
    blankPicture(picture.width, picture.height);
    fit();
    canvas.focus();
    // The browser reads no module beside a page opened as a file (and says so
    // only in its console): the one-file page carries them inside.
    if (location.protocol === "file:" && !window.aula_programs) {
      finish(current, null, "file");
      return;
    }
    try {
      const makeModule = await moduleFactory();
      if (carriedCode()) current.module.wasmBinary = moduleCode;
      if (run === current) makeModule(current.module);
    } catch (error) {
      if (run === current) finish(current, null, String(error));
    }
  }

  // How long after the end of a run Enter or Space on its message start it again:
  // a key still held or pressed once more for the program must not.
  const kRestartPauseMs = 600;

  function finish(which, status, failure) {
    which.running = false;
    which.status = status;
    keepForOffline();
    if (run !== which) return;
    // A link whose keys cannot be read: said on the page, and the program starts without them.
    if (status === 2 && which.scriptError && which.lesson.script) {
      const token = /"([^"]*)"/.exec(which.scriptError);
      start(which.name);
      say(`Il collegamento non si può leggere${token ? ` («${token[1]}» non è un tasto né un tempo)` : ""}: ` +
          "il programma parte senza i suoi tasti.");
      return;
    }
    if (corridor && status !== 130) {
      setTimeout(() => { if (run === which && corridor) start(which.name, which.lesson); }, kCorridorPauseMs);
    }
    $("#loading").hidden = true;
    endedText.textContent = endMessage(status, failure);
    ended.hidden = false;
    which.endedAt = performance.now();
    fit();
    endedText.focus();
  }

  // A corridor screen starts its demonstration again once it has been seen to its end:
  // the run ended, or it waits for a key the link does not have.
  const kCorridorPauseMs = 4000;
  setInterval(() => {
    if (!corridor || !run || !run.running) return;
    run.waitingSince = run.module.aulaKeyWait ? (run.waitingSince ?? performance.now()) : null;
    if (run.waitingSince !== null && performance.now() - run.waitingSince > kCorridorPauseMs) start(run.name, run.lesson);
  }, 500);
  // The first key or touch on a corridor screen ends the loop: the program is the student's.
  function leaveCorridor() {
    if (!corridor) return false;
    corridor = false;
    document.body.classList.toggle("embedded", embedded);
    fit();
    return true;
  }

  // When the program waits for a number, a touch keyboard shows its number keys.
  let lineWait = false;
  function numberKeypad(waiting) {
    lineWait = waiting;
    touchInput.inputMode = waiting ? "decimal" : "text";
  }

  function give(key, modifiers) {
    run.keys.push({ key, ...modifiers });
    if (!(modifiers.ctrl || modifiers.alt || modifiers.meta)) run.speaker.keyGiven(key);
    wake(run);
  }

  // A program asleep in a wait looks at its keys, or at the request to stop, at once.
  function wake(which) {
    if (which.module.aulaWake) which.module.aulaWake();
  }

  // While a program runs its keys are its own: nothing scrolls, nothing navigates;
  // only the browser's own shortcuts are left to it.
  window.addEventListener("keydown", (e) => {
    if (!run || !run.running) return;
    if (e.target === touchInput && (e.key === "Unidentified" || e.key === "Process")) return;
    if (browserKeeps(e)) return;
    e.preventDefault();
    e.stopPropagation();
    if (e.isComposing) return;
    if (e.altKey && e.key === "Enter") {
      if (!e.repeat) toggleFullScreen();
      return;
    }
    if (leaveCorridor()) return;
    give(e.key, modifiersOf(e));
  }, true);

  // A touch keyboard gives characters through the text field, often without key
  // names, and Enter as a line break.
  touchInput.addEventListener("input", (e) => {
    if (run && run.running) {
      if (e.inputType === "deleteContentBackward") give("Backspace", noModifiers);
      if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") give("Enter", noModifiers);
      // An Italian number keypad writes its decimal key as a comma: the student meant
      // the decimal point, which is what the programs read.
      for (const character of e.data || "") {
        give(character === "\n" ? "Enter" : (lineWait && character === "," ? "." : character), noModifiers);
      }
    }
    touchInput.value = "";
  });

  // A tap on the screen brings up the touch keyboard; a click keeps the keys going
  // to the program.
  canvas.addEventListener("pointerdown", (e) => {
    if (leaveCorridor()) return;
    if (e.pointerType === "touch" || e.pointerType === "pen") {
      e.preventDefault();
      touchInput.focus();
    } else if (document.activeElement !== touchInput) {
      canvas.focus();
    }
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (runView.requestFullscreen) {
      runView.requestFullscreen().catch(() => {});
    }
  }

  // Enter or Space on the message of a run that has ended start it again, after a moment.
  endedText.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" && e.key !== " ") return;
    e.preventDefault();
    if (e.repeat || !run || run.running) return;
    if (performance.now() - run.endedAt >= kRestartPauseMs) start(run.name, run.lesson);
  });

  for (const button of document.querySelectorAll(".program")) {
    button.addEventListener("click", () => choose(button.dataset.program));
  }
  $("#back").addEventListener("click", leaveProgram);
  $("#to-list").addEventListener("click", leaveProgram);
  $("#again").addEventListener("click", () => { if (run) start(run.name, run.lesson); });
  $("#fullscreen").addEventListener("click", () => { toggleFullScreen(); canvas.focus(); });
  // The module answers at its next wait; the keys stay with the program.
  pictureButton.addEventListener("click", () => {
    if (run && run.running) {
      run.module.aulaPictureAsked = true;
      wake(run);
    }
    canvas.focus();
  });
  $("#data").addEventListener("click", () => {
    if (run && run.running) {
      run.module.aulaDataAsked = true;
      wake(run);
    }
    canvas.focus();
  });
  recordButton.addEventListener("click", () => {
    if (run && run.running) {
      const starting = !run.module.aulaRecording;
      if (starting) run.recording = gifRecording();
      run.module.aulaRecording = starting;
      showRecording(starting);
      wake(run);
    }
    canvas.focus();
  });
  for (const button of document.querySelectorAll(".keyboard")) {
    button.addEventListener("click", () => touchInput.focus());
  }
  scaleButton.addEventListener("click", () => { switchScale(); canvas.focus(); });
  document.addEventListener("fullscreenchange", () => {
    $("#fullscreen").textContent = document.fullscreenElement ? "Esci da schermo intero" : "Schermo intero";
    fit();
  });
  window.addEventListener("resize", fit);
  // A module that cannot be read fails only as a promise nobody waits on.
  window.addEventListener("unhandledrejection", () => {
    if (run && run.running && run.firstScreenMs === null) finish(run, null, "load");
  });
  new ResizeObserver(fit).observe(stage);

  // The address names the program shown: Back, Forward and a changed #name follow it.
  function followAddress() {
    const lesson = window.aulaLesson.fromAddress(location.hash);
    const named = lesson.name;
    if (document.querySelector(`.program[data-program="${named}"]`)) {
      if (!run || run.name !== named || runView.hidden || run.lesson.script !== lesson.script) start(named, lesson);
    } else if (!runView.hidden) {
      showList();
    }
  }
  window.addEventListener("hashchange", followAddress);
  window.addEventListener("popstate", followAddress);

  showScaleMode();
  // A program named in the address (#sinus) starts at once: a bookmark for the lesson.
  // The list goes under it in the history, so that Back shows the list.
  const linked = window.aulaLesson.fromAddress(location.hash);
  if (linked.name && document.querySelector(`.program[data-program="${linked.name}"]`)) {
    const address = location.hash;
    replaceAddress(location.pathname + location.search);
    choose(linked.name, address, linked);
  }

  // The list shown and nothing loading: the page may start keeping its files.
  window.addEventListener("load", () => { if (!run) keepForOffline(); });

  // Help for each program: from its card and from the run's bar, in a dialog.
  const helpDialog = $("#help-dialog");
  function showHelp(name) {
    const title = document.querySelector(`.program[data-program="${name}"] .title`).textContent;
    $("#help-text").innerHTML = window.aulaHelp[name] + window.aulaHelp.numeri;
    $("#help-embed").textContent =
      `<iframe src="${location.href.split(/[?#]/)[0]}?incorpora#${name}" width="960" height="640" ` +
      `allow="fullscreen" title="${title}"></iframe>`;
    helpDialog.showModal();
  }
  for (const card of document.querySelectorAll(".programs li")) {
    const name = card.querySelector(".program").dataset.program;
    const button = document.createElement("button");
    button.type = "button";
    button.className = "card-help";
    button.textContent = "Aiuto";
    button.setAttribute("aria-label", `Aiuto: ${card.querySelector(".title").textContent}`);
    button.addEventListener("click", () => showHelp(name));
    card.appendChild(button);
  }
  $("#help").addEventListener("click", () => { if (run) showHelp(run.name); });

  // "Condividi": the link that replays what was typed in this run, and its QR code.
  const shareDialog = $("#share-dialog");
  const shareTimed = $("#share-timed");
  function showShare() {
    if (!run) return;
    const keys = (run.lesson.script ? [{ token: run.lesson.script }] : []).concat(run.typed);
    const address = window.aulaLesson.link(run.name, keys, shareTimed.checked, run.lesson.slow);
    $("#share-link").value = address;
    const fits = window.aulaLesson.drawQrCode($("#share-qr"), address);
    $("#share-qr").hidden = !fits;
    $("#share-note").textContent = location.protocol === "file:"
      ? "Il collegamento apre questo file su questo computer: per i telefoni serve la pagina su un server web."
      : (fits ? "Inquadra il codice con il telefono, o copia il collegamento." : "Il collegamento è troppo lungo per un codice QR: copialo.");
    if (!shareDialog.open) shareDialog.showModal();
  }
  $("#share").addEventListener("click", showShare);
  shareTimed.addEventListener("change", showShare);
  $("#share-copy").addEventListener("click", async () => {
    const field = $("#share-link");
    try {
      await navigator.clipboard.writeText(field.value);
    } catch {
      field.select();
      document.execCommand("copy");
    }
    $("#share-note").textContent = "Collegamento copiato.";
  });
  const licenceDialog = $("#licence-dialog");
  $("#licence-open").addEventListener("click", () => licenceDialog.showModal());
  for (const dialog of [helpDialog, shareDialog, licenceDialog]) {
    dialog.querySelector(".close").addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => { if (run && run.running) canvas.focus(); });
  }

  // "Sfondo chiaro" for a lit room: the picture shown with black and white exchanged;
  // what is saved or recorded keeps the PC's colours. Remembered like the scale.
  const lightKey = "aula.light";
  const lightButton = $("#light");
  let lightShown = false;
  try {
    lightShown = localStorage.getItem(lightKey) === "on";
  } catch {
    // not remembered
  }
  function showLight() {
    lightButton.setAttribute("aria-pressed", String(lightShown));
    document.body.classList.toggle("light", lightShown);
    screenPixels.colours(lightShown ? window.aulaLesson.light : null);
    placedAt = null;
    fit();
  }
  lightButton.addEventListener("click", () => {
    lightShown = !lightShown;
    try {
      localStorage.setItem(lightKey, lightShown ? "on" : "off");
    } catch {
      // shown all the same
    }
    showLight();
    canvas.focus();
  });
  showLight();

  // "Stampa": one sheet with the screen in light colours, the values and the date.
  $("#print").addEventListener("click", () => {
    if (!run || picture.blank) return;
    window.aulaLesson.fillPrintSheet($("#print-sheet"), $("#run-title").textContent, picture, run.lines);
    window.print();
    canvas.focus();
  });

  // For the tests and the benchmark.
  window.aulaPage = { get run() { return run; }, start, showList, picture,
                      get scaleMode() { return scaleMode; }, get presents() { return presents; } };
})();
