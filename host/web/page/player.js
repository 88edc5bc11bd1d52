// SPDX-License-Identifier: Apache-2.0
// The browser player: loads the game (vorbix.wasm) and the package, then
// hands it the page's input and time and shows its screen. The wasm side
// owns the game; this file owns the browser: events, the one timer, the
// canvas, the soft keys' labels, the synth, the settings kept in
// localStorage, the screen kept awake, the service worker.
//
// A browser tab has nothing to exit to: when the game ends, a fresh instance
// of the module starts it again at once (its globals zeroed, the drive kept),
// from the compiled wasm and the package already in memory.
'use strict';

(function () {
  const DRIVE = '/drive';
  const STORED = 'vorbix.drive.'; // localStorage key prefix: one item a drive file

  const canvas = document.getElementById('screen');
  // The game's screen size, as the canvas first has it; the game's own
  // replaces it once the game is loaded.
  let screenWidth = canvas.width;
  let screenHeight = canvas.height;
  const context = canvas.getContext('2d');
  const box = document.getElementById('screen-box');
  const message = document.getElementById('message');
  const noteLine = document.getElementById('note');

  let game = null; // the running instance of the module
  let startedAt = 0; // performance.now() at the game's elapsed 0
  let timer = null;
  let firstFrame = true;
  const held = new Map(); // key name -> what holds it ('keyboard' or a pointer id)

  // Test and benchmark hooks, read-only for the page's users: `ready` settles
  // when the latest start has run (or failed), `starts` counts the games.
  const page = (window.vorbix = {
    ready: null, error: null, level: () => 0, starts: 0, recording: () => '', trace: () => '',
  });

  // ---- notes and errors -------------------------------------------------

  // A quiet line next to the keys, each sentence once; it takes no touches.
  // Where the window leaves it no room but over the game's screen (a small
  // phone upright), it goes after a while rather than hide the game.
  const noted = new Set();
  const NOTE_OVER_SCREEN_MS = 8000;
  let noteTimer = null;
  function note(text) {
    if (!text || noted.has(text)) return;
    noted.add(text);
    noteLine.textContent = [...noted].join(' ');
    noteLine.hidden = false;
    const line = noteLine.getBoundingClientRect();
    const screen = canvas.getBoundingClientRect();
    const over = line.top < screen.bottom && line.bottom > screen.top && line.left < screen.right && line.right > screen.left;
    clearTimeout(noteTimer);
    if (over) noteTimer = setTimeout(() => (noteLine.hidden = true), NOTE_OVER_SCREEN_MS);
  }

  // Only for what stops the game from loading at all.
  function fail(text) {
    page.error = text;
    message.textContent = text;
    message.hidden = false;
  }

  // ---- the screen -------------------------------------------------------

  // Fits the 240 x 320 canvas in its box: the largest scale that fits,
  // snapped to whole device pixels so the pixels stay crisp.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.min(box.clientWidth / screenWidth, box.clientHeight / screenHeight);
    const width = Math.max(1, Math.floor(screenWidth * scale * ratio)) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = (width * screenHeight) / screenWidth + 'px';
  }

  // The game's RGBA bytes, seen in place through one ImageData: made again
  // only if the wasm memory (or the bytes' place in it) ever changes.
  let frame = null;

  function draw() {
    const pointer = game._vorbix_web_changed_screen();
    if (!pointer) return;
    if (!frame || frame.data.buffer !== game.HEAPU8.buffer || frame.data.byteOffset !== pointer) {
      const pixels = new Uint8ClampedArray(game.HEAPU8.buffer, pointer, screenWidth * screenHeight * 4);
      frame = new ImageData(pixels, screenWidth, screenHeight);
    }
    context.putImageData(frame, 0, 0);
    if (firstFrame) {
      firstFrame = false;
      performance.mark('vorbix-first-frame');
      loadSynth();
    }
  }

  // ---- settings: the drive's files, written through on every change ------

  // The drive's files by name, as the game last left them. They outlive an
  // instance of the module (each start is given them again) and work without
  // localStorage: a browser that refuses site data, or has no room left,
  // still plays, and the page says once that the choices will not be kept.
  const drive = new Map();
  let storage = null; // localStorage, or null once it cannot be used

  const NOT_KEPT = 'This browser is not keeping the game\'s settings, so the sound choice lasts only while this page is open.';

  function storageFailed(error) {
    if (error && error.name !== 'QuotaExceededError') storage = null;
    note(NOT_KEPT);
  }

  function toBase64(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }

  function sameBytes(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Reads what an earlier visit kept; only plain file names become files.
  function loadDrive() {
    try {
      storage = window.localStorage;
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        const name = key.startsWith(STORED) ? key.slice(STORED.length) : '';
        if (!/^[^/]+$/.test(name) || name === '.' || name === '..') continue;
        drive.set(name, Uint8Array.from(atob(storage.getItem(key)), (c) => c.charCodeAt(0)));
      }
    } catch (error) {
      storage = null;
      storageFailed(error);
    }
  }

  function keep(name, bytes) {
    if (!storage) return;
    try {
      if (bytes) storage.setItem(STORED + name, toBase64(bytes));
      else storage.removeItem(STORED + name);
    } catch (error) {
      storageFailed(error);
    }
  }

  function restoreDrive() {
    game.FS.mkdir(DRIVE);
    for (const [name, bytes] of drive) game.FS.writeFile(DRIVE + '/' + name, bytes);
  }

  // Synchronous, after every call into the game: a tab closed right after
  // the sound button still keeps the choice. A call that wrote nothing costs
  // no encoding and no storage access.
  function persistDrive() {
    const names = game.FS.readdir(DRIVE).filter((n) => n !== '.' && n !== '..');
    for (const name of names) {
      const bytes = game.FS.readFile(DRIVE + '/' + name);
      if (sameBytes(drive.get(name), bytes)) continue;
      drive.set(name, bytes);
      keep(name, bytes);
    }
    for (const name of [...drive.keys()]) {
      if (names.includes(name)) continue;
      drive.delete(name);
      keep(name, null);
    }
  }

  // ---- sound ------------------------------------------------------------

  // The synth is needed from the first touch or key only, so it loads after
  // the first frame, off the way to it. A touch or key that came first has
  // already let the page make sound (the browser remembers it).
  function loadSynth() {
    const script = document.createElement('script');
    script.src = 'webaudio-tinysynth.min.js';
    script.onload = () => {
      if (navigator.userActivation?.hasBeenActive) sound.enable();
    };
    document.body.append(script);
  }

  // The synth logs its set-up to the console; the page's console stays clean.
  function quietly(body) {
    const log = console.log;
    console.log = () => {};
    try {
      body();
    } finally {
      console.log = log;
    }
  }

  // The synth needs an AudioContext, which browsers start only on a touch
  // or a key: made on the first one (before the game sees it).
  const sound = {
    synth: null,
    analyser: null,
    pending: null, // a tune started before the first touch or key
    enable() {
      if (this.synth || typeof WebAudioTinySynth === 'undefined') {
        if (this.synth && this.synth.actx.state === 'suspended' && !document.hidden) {
          this.synth.actx.resume();
        }
        return;
      }
      quietly(() => {
        this.synth = new WebAudioTinySynth({ useReverb: 0, voices: 32 });
        const actx = this.synth.getAudioContext();
        this.analyser = actx.createAnalyser();
        this.analyser.fftSize = 2048;
        this.analyser.connect(actx.destination);
        this.synth.setAudioContext(actx, this.analyser);
      });
      if (this.pending) this.start(this.pending);
    },
    start(bytes) {
      if (!this.synth) {
        this.pending = bytes;
        return;
      }
      this.pending = null;
      this.synth.stopMIDI();
      this.synth.loadMIDI(bytes.buffer);
      this.synth.playMIDI();
    },
    stop() {
      this.pending = null;
      if (this.synth) this.synth.stopMIDI();
    },
    // The signal's RMS level now: 0 is silence.
    level() {
      if (!this.analyser) return 0;
      const samples = new Float32Array(this.analyser.fftSize);
      this.analyser.getFloatTimeDomainData(samples);
      let sum = 0;
      for (const s of samples) sum += s * s;
      return Math.sqrt(sum / samples.length);
    },
    visible(shown) {
      if (!this.synth) return;
      if (shown) this.synth.actx.resume();
      else this.synth.actx.suspend();
    },
  };
  page.level = () => sound.level();

  // ---- time and the game ------------------------------------------------

  function now() {
    return performance.now() - startedAt;
  }

  // Everything after a call into the game: keep the settings, show the
  // screen, and set the one timer for whatever falls due next.
  function settle() {
    persistDrive();
    draw();
    labelSoftKeys();
    clearTimeout(timer);
    timer = null;
    if (game._vorbix_web_exited()) {
      ended();
      return;
    }
    const due = game._vorbix_web_next_due_in_ms();
    if (due >= 0) timer = setTimeout(tick, due);
  }

  function tick() {
    game._vorbix_web_advance_to(now());
    settle();
  }

  // Delivers one event at the current time.
  function deliver(send) {
    if (!game) return;
    game._vorbix_web_advance_to(now());
    send();
    settle();
  }

  function sendKey(pressed, name) {
    deliver(() => game.ccall('vorbix_web_key', null, ['number', 'string'], [pressed ? 1 : 0, name]));
  }

  function press(name, holder) {
    if (held.has(name)) return;
    held.set(name, holder);
    const button = document.querySelector(`#keypad [data-key="${name}"]`);
    if (button) button.classList.add('held');
    sendKey(true, name);
  }

  // The page stops showing the key held.
  function unmark(name) {
    held.delete(name);
    const button = document.querySelector(`#keypad [data-key="${name}"]`);
    if (button) button.classList.remove('held');
  }

  function release(name) {
    if (!held.has(name)) return;
    unmark(name);
    sendKey(false, name);
  }

  function releaseAll() {
    for (const name of [...held.keys()]) release(name);
  }

  // The game has ended: its instance goes with its tune, and a fresh one
  // starts at the welcome screen, or a reload when a new version of the
  // player has taken over since this page loaded.
  function ended() {
    game = null;
    frame = null;
    pen = null;
    sound.stop();
    releaseAll();
    if (updated) location.reload();
    else start();
  }

  // ---- the soft keys' labels --------------------------------------------

  // Labelled by what they do on the game's current screen, in the words of
  // the players' shared table; a key that does nothing shows a plain bar.
  const softButtons = [
    document.querySelector('#keypad [data-key="LSK"]'),
    document.querySelector('#keypad [data-key="RSK"]'),
  ];
  let shownSoftKeys = -1;

  function labelSoftKeys() {
    const keys = game._vorbix_web_soft_keys();
    if (keys === shownSoftKeys) return;
    shownSoftKeys = keys;
    softButtons.forEach((button, i) => {
      const action = (keys >> (8 * i)) & 0xff;
      button.textContent = game.UTF8ToString(game._vorbix_web_soft_key_label(action));
      const name = game.UTF8ToString(game._vorbix_web_soft_key_spoken_name(action));
      if (name) {
        button.setAttribute('aria-label', name);
        button.removeAttribute('aria-hidden');
      } else {
        button.removeAttribute('aria-label');
        button.setAttribute('aria-hidden', 'true');
      }
    });
  }

  // ---- the screen kept awake ----------------------------------------------

  // While the game is visible (where the browser offers it): a child
  // watching a word scroll by should not see the phone dim. The browser
  // lets go of it when the page is hidden; it is asked for again on show.
  const awake = {
    lock: null,
    asking: false,
    async want() {
      if (!('wakeLock' in navigator) || document.hidden || this.lock || this.asking) return;
      this.asking = true;
      try {
        this.lock = await navigator.wakeLock.request('screen');
        this.lock.addEventListener('release', () => (this.lock = null));
      } catch {
        // Refused (battery saver, a policy): the screen dims as usual.
      } finally {
        this.asking = false;
      }
    },
    drop() {
      if (this.lock) this.lock.release();
      this.lock = null;
    },
  };

  // ---- input ------------------------------------------------------------

  // The game's key for a browser key, from the device profile the desktop
  // player's keymap comes from too (host/kit/device_profile.h).
  function keyName(event) {
    if (!game) return null;
    return game.ccall('vorbix_web_key_for', 'string', ['string', 'string'], [event.code, event.key]) || null;
  }

  window.addEventListener('keydown', (event) => {
    if (event.altKey || event.metaKey) return;
    const name = keyName(event);
    if (!name) return;
    event.preventDefault();
    sound.enable();
    if (!event.repeat) press(name, 'keyboard');
  });
  window.addEventListener('keyup', (event) => {
    const name = keyName(event);
    if (!name) return;
    event.preventDefault();
    release(name);
  });
  window.addEventListener('blur', releaseAll);
  window.addEventListener('pointerdown', () => sound.enable(), true);

  for (const button of document.querySelectorAll('#keypad [data-key]')) {
    const name = button.dataset.key;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      press(name, event.pointerId);
    });
    const up = () => release(name);
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
    button.addEventListener('lostpointercapture', up);
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // The pen: the pointer mapped through the canvas's displayed box,
  // captured from press to release. The session (C++) clamps it to the
  // screen and drops repeated moves, as it does for the desktop player.
  let pen = null; // { id, x, y } while the pen is down
  function penPoint(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) * screenWidth) / rect.width);
    const y = Math.floor(((event.clientY - rect.top) * screenHeight) / rect.height);
    return { x, y };
  }
  function sendPen(kind, point) {
    deliver(() => game._vorbix_web_pen(kind, point.x, point.y));
  }
  canvas.addEventListener('pointerdown', (event) => {
    if (pen || event.button > 0) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    const point = penPoint(event);
    pen = { id: event.pointerId, ...point };
    sendPen(1, point);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!pen || event.pointerId !== pen.id) return;
    const point = penPoint(event);
    pen.x = point.x;
    pen.y = point.y;
    sendPen(3, point);
  });
  function penUp(event) {
    if (!pen || event.pointerId !== pen.id) return;
    const point = event.type === 'pointerup' ? penPoint(event) : { x: pen.x, y: pen.y };
    pen = null;
    sendPen(2, point);
  }
  canvas.addEventListener('pointerup', penUp);
  canvas.addEventListener('pointercancel', penUp);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // Lets go of every key the page shows held, telling the game nothing: the
  // session itself releases them before the hide reaches the game.
  function forgetHeld() {
    for (const name of [...held.keys()]) unmark(name);
  }

  document.addEventListener('visibilitychange', () => {
    if (!document.hidden && updated) {
      location.reload();
      return;
    }
    if (document.hidden) {
      forgetHeld();
      awake.drop();
    } else {
      awake.want();
    }
    sound.visible(!document.hidden);
    deliver(() => game._vorbix_web_visible(document.hidden ? 0 : 1));
  });

  // ---- full screen, resizing ---------------------------------------------

  const fullscreen = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) fullscreen.hidden = true;
  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  // The recording: this game since it started, as a scenario file that
  // vorbix-run replays to the same screens (a parent reporting "it froze
  // here" sends it).
  function recording() {
    return game ? game.UTF8ToString(game._vorbix_web_recording()) : '';
  }
  page.recording = recording;
  // Under ?trace: every platform call of this game, as vorbix-run --trace
  // writes them, for a developer's console and the tests.
  page.trace = () => (game ? game.UTF8ToString(game._vorbix_web_trace()) : '');
  document.getElementById('save-recording').addEventListener('click', () => {
    const text = recording();
    if (!text) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'vorbix-recording.scn';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });

  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  new ResizeObserver(fit).observe(box);
  fit();

  // ---- start ------------------------------------------------------------

  // A new version of the player: the service worker that has taken over
  // holds its files. The first worker to take over an uncontrolled page is
  // this page's own version; any later one is new. Used at the next start.
  let updated = false;
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    let controlled = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controlled) updated = true;
      controlled = true;
    });
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('vorbix: offline off:', e));
  }

  // The address's options, one "name=value" a line, for the wasm side to read.
  function addressOptions() {
    const lines = [];
    for (const [name, value] of new URLSearchParams(location.search)) {
      if (!name.includes('\n') && !value.includes('\n')) lines.push(value ? `${name}=${value}` : name);
    }
    return lines.join('\n');
  }

  function fetched(file) {
    return fetch(file).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
      return response;
    });
  }

  // What every start shares, fetched side by side once: the wasm, compiled
  // while it streams in, and the package's bytes.
  const loaded = Promise.all([
    fetched('vorbix.wasm').then((response) =>
      response.headers.get('Content-Type') === 'application/wasm'
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
    ),
    fetched('vorbix.pkg')
      .then((response) => response.arrayBuffer())
      .then((bytes) => new Uint8Array(bytes)),
  ]);
  loadDrive();

  // The game's picture decoding uses WebAssembly's 128-bit SIMD, which a
  // browser older than that cannot compile: say so rather than show its
  // compiler's error. The probe is a module of one function returning a
  // v128.const.
  const SIMD_PROBE = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 0x60, 0, 1, 0x7b, 3, 2, 1, 0,
    10, 22, 1, 20, 0, 0xfd, 0x0c, ...new Array(16).fill(0), 0x0b,
  ]);
  const HAS_SIMD = WebAssembly.validate(SIMD_PROBE);
  const TOO_OLD = 'This browser is too old for the game: it needs WebAssembly SIMD '
    + '(Chrome or Edge 91, Firefox 89, Safari 16.4, or newer).';

  // One game: a fresh instance of the compiled module, given the package
  // and the drive as the game last left it.
  async function launch() {
    if (!HAS_SIMD) {
      fail(TOO_OLD);
      return;
    }
    const [wasm, pkg] = await loaded;
    const module = await createVorbix({
      tune: sound,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm), (e) => fail(String(e)));
        return {};
      },
    });
    module.FS.writeFile('/vorbix.pkg', pkg);
    game = module;
    screenWidth = game._vorbix_web_screen_width();
    screenHeight = game._vorbix_web_screen_height();
    if (canvas.width !== screenWidth || canvas.height !== screenHeight) {
      canvas.width = screenWidth;
      canvas.height = screenHeight;
      fit();
    }
    restoreDrive();
    startedAt = performance.now();
    const error = game.ccall('vorbix_web_start', 'string', ['string'], [addressOptions()]);
    if (error) {
      game = null;
      fail(error);
      return;
    }
    ++page.starts;
    for (const line of game.UTF8ToString(game._vorbix_web_left_out()).split('\n')) note(line);
    if (document.hidden) game._vorbix_web_visible(0);
    settle();
    awake.want();
  }

  function start() {
    page.ready = launch().catch((e) => fail('The game cannot load: ' + String(e.message || e)));
  }
  start();
})();
