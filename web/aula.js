// The page: the list of programs, and one program at a time running in the canvas.
// Each program is a WebAssembly module (programs/NAME.js, or inlined in the
// one-file page); the module's display takes the key presses from run.keys.
"use strict";

(() => {
  const $ = (selector) => document.querySelector(selector);
  const listView = $("#list-view");
  const runView = $("#run-view");
  const stage = $("#stage");
  const canvas = $("#screen");
  const touchInput = $("#touch-input");
  const ended = $("#ended");

  // Status texts for the end of a run.
  function endMessage(status, failure) {
    if (failure === "file") {
      return "Aperta come file, questa pagina non carica i programmi: apri aula.html, " +
             "oppure questa cartella da un server web.";
    }
    if (failure === "load") return "Il programma non si è potuto caricare.";
    if (failure !== undefined) return "Il programma si è fermato per un errore interno.";
    if (status === 0) return "Il programma è terminato.";
    if (status === 255) return "Il programma è terminato: la grafica non si è potuta avviare.";
    if (status === 130) return "Il programma è stato interrotto con Ctrl+C.";
    return `Il programma è terminato con lo stato ${status}.`;
  }

  // The modifier bits the display expects with each key (platform/web_keys.h).
  const modifiersOf = (e) => (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.metaKey ? 4 : 0);

  let run = null;  // the program shown: {name, keys, module, running, status}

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

  // The module's factory, loaded once: inlined in the one-file page, else from programs/.
  const factories = {};
  function factoryOf(name) {
    const global = `aula_${name}`;
    if (window[global]) return Promise.resolve(window[global]);
    if (!factories[name]) {
      factories[name] = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = `programs/${name}.js`;
        script.onload = () => resolve(window[global]);
        script.onerror = () => reject(new Error(`programs/${name}.js`));
        document.head.appendChild(script);
      });
    }
    return factories[name];
  }

  // The largest whole scale, in the screen's own pixels, at which the picture fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min((stage.clientWidth * ratio) / canvas.width,
                          (stage.clientHeight * ratio) / canvas.height);
    // Below one pixel per pixel the picture can only shrink, still never blurred.
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = `${(canvas.width * scale) / ratio}px`;
    canvas.style.height = `${(canvas.height * scale) / ratio}px`;
  }

  function showList() {
    stopRun();
    runView.hidden = true;
    listView.hidden = false;
    if (document.fullscreenElement) document.exitFullscreen();
    if (location.hash) history.replaceState(null, "", location.pathname + location.search);
    document.title = "Elettrotecnica in aula";
  }

  // Asks the running program to end; its module is left for the garbage collector.
  function stopRun() {
    if (!run) return;
    run.module.aulaStop = true;
    run.running = false;
    run = null;
  }

  async function start(name) {
    stopRun();
    const button = document.querySelector(`.program[data-program="${name}"]`);
    if (!button) return;
    const title = button.querySelector(".title").textContent;
    listView.hidden = true;
    runView.hidden = false;
    ended.hidden = true;
    $("#loading").hidden = false;
    $("#run-title").textContent = title;
    document.title = `${title} — Elettrotecnica in aula`;
    if (location.hash !== `#${name}`) history.replaceState(null, "", `#${name}`);
    const screen = new URLSearchParams(location.search).get("screen");
    const started = performance.now();
    const current = { name, keys: [], running: true, status: null, started, firstScreenMs: null, firstScreenAt: null };
    current.module = {
      canvas,
      aulaKeys: current.keys,
      onScreenSize: fit,
      onPresent: () => {
        if (current.firstScreenMs === null) {
          current.firstScreenAt = performance.now();
          current.firstScreenMs = current.firstScreenAt - started;
          $("#loading").hidden = true;
        }
      },
      onPicture: (png) => download(png, `${name}.png`, "image/png"),
      onRecordFrame: (frame) => { if (current.recording) current.recording.add(frame); },
      onRecordEnd: (endMs) => {
        if (!current.recording) return;
        download(current.recording.finish(endMs), `${name}.gif`, "image/gif");
        current.recording = null;
        if (run === current) showRecording(false);
      },
      onExit: (status) => finish(current, status),
      onAbort: (what) => finish(current, null, String(what)),
      print: () => {},
      printErr: (text) => console.warn(text),
      // AULA_SCREEN=nographics shows the programs' graphics failure (?screen=nographics).
      preRun: [(module) => { if (screen) module.ENV.AULA_SCREEN = screen; }],
    };
    run = current;
    showRecording(false);
    canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
    fit();
    canvas.focus();
    // The browser reads no module beside a page opened as a file (and says so
    // only in its console): the one-file page carries them inside.
    if (location.protocol === "file:" && !window[`aula_${name}`]) {
      finish(current, null, "file");
      return;
    }
    try {
      const factory = await factoryOf(name);
      if (run === current) factory(current.module);
    } catch (error) {
      if (run === current) finish(current, null, String(error));
    }
  }

  function finish(which, status, failure) {
    which.running = false;
    which.status = status;
    if (run !== which) return;
    $("#loading").hidden = true;
    $("#ended-text").textContent = endMessage(status, failure);
    ended.hidden = false;
    fit();
    $("#again").focus();
  }

  // While a program runs every key is its own: nothing scrolls, nothing navigates.
  window.addEventListener("keydown", (e) => {
    if (!run || !run.running) return;
    e.preventDefault();
    e.stopPropagation();
    if (e.isComposing) return;
    if (e.altKey && e.key === "Enter") {
      if (!e.repeat) toggleFullScreen();
      return;
    }
    run.keys.push({ key: e.key, mods: modifiersOf(e) });
  }, true);

  // A touch keyboard gives characters through the text field, often without key names.
  touchInput.addEventListener("input", (e) => {
    if (run && run.running) {
      if (e.inputType === "deleteContentBackward") run.keys.push({ key: "Backspace", mods: 0 });
      for (const character of e.data || "") {
        run.keys.push({ key: character === "\n" ? "Enter" : character, mods: 0 });
      }
    }
    touchInput.value = "";
  });

  // Clicks on the screen keep the keys going to the program.
  canvas.addEventListener("pointerdown", () => {
    if (document.activeElement !== touchInput) canvas.focus();
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (runView.requestFullscreen) {
      runView.requestFullscreen().catch(() => {});
    }
  }

  for (const button of document.querySelectorAll(".program")) {
    button.addEventListener("click", () => start(button.dataset.program));
  }
  $("#back").addEventListener("click", showList);
  $("#to-list").addEventListener("click", showList);
  $("#again").addEventListener("click", () => { if (run) start(run.name); });
  $("#fullscreen").addEventListener("click", () => { toggleFullScreen(); canvas.focus(); });
  // The module answers at its next wait; the keys stay with the program.
  pictureButton.addEventListener("click", () => {
    if (run && run.running) run.module.aulaPictureAsked = true;
    canvas.focus();
  });
  recordButton.addEventListener("click", () => {
    if (run && run.running) {
      const starting = !run.module.aulaRecording;
      if (starting) run.recording = gifRecording();
      run.module.aulaRecording = starting;
      showRecording(starting);
    }
    canvas.focus();
  });
  $("#keyboard").addEventListener("click", () => touchInput.focus());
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

  // A program named in the address (#sinus) starts at once: a bookmark for the lesson.
  const named = location.hash.slice(1);
  if (named) start(named);

  // For the tests and the benchmark.
  window.aulaPage = { get run() { return run; }, start, showList };
})();
