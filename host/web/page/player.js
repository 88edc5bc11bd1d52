// The browser player: loads the game (vorbix.wasm) and the package, then
// hands it the page's input and time and shows its screen. The wasm side
// owns the game; this file owns the browser: events, the one timer, the
// canvas, the synth, the settings kept in localStorage, the service worker.
'use strict';

(function () {
  const WIDTH = 240;
  const HEIGHT = 320;
  const DRIVE = '/drive';
  const STORED = 'vorbix.drive.'; // localStorage key prefix: one item a drive file

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const box = document.getElementById('screen-box');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');

  // The browser's keys by KeyboardEvent.code, as the desktop player maps them.
  const KEYS = {
    ArrowUp: 'UP', ArrowDown: 'DOWN', ArrowLeft: 'LEFT', ArrowRight: 'RIGHT',
    Enter: 'OK', NumpadEnter: 'OK', Space: 'OK',
    F1: 'LSK', ControlLeft: 'LSK',
    F2: 'RSK', Escape: 'RSK', Backspace: 'RSK',
  };

  let game = null; // the wasm module once started
  let startedAt = 0; // performance.now() at the game's elapsed 0
  let timer = null;
  let firstFrame = true;
  const held = new Map(); // key name -> what holds it ('keyboard' or a pointer id)

  // Test and benchmark hooks, read-only for the page's users.
  const page = (window.vorbix = { ready: null, error: null, level: () => 0, exited: false });

  // ---- the screen -------------------------------------------------------

  // Fits the 240 x 320 canvas in its box: the largest scale that fits,
  // snapped to whole device pixels so the pixels stay crisp.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.min(box.clientWidth / WIDTH, box.clientHeight / HEIGHT);
    const width = Math.max(1, Math.floor(WIDTH * scale * ratio)) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = (width * HEIGHT) / WIDTH + 'px';
  }

  // The game's RGBA bytes, seen in place through one ImageData: made again
  // only if the wasm memory (or the bytes' place in it) ever changes.
  let frame = null;

  function draw() {
    const pointer = game._vorbix_web_changed_screen();
    if (!pointer) return;
    if (!frame || frame.data.buffer !== game.HEAPU8.buffer || frame.data.byteOffset !== pointer) {
      const pixels = new Uint8ClampedArray(game.HEAPU8.buffer, pointer, WIDTH * HEIGHT * 4);
      frame = new ImageData(pixels, WIDTH, HEIGHT);
    }
    context.putImageData(frame, 0, 0);
    if (firstFrame) {
      firstFrame = false;
      performance.mark('vorbix-first-frame');
    }
  }

  // ---- settings: the drive's files, written through on every change ------

  function toBase64(bytes) {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }

  // What localStorage holds, by drive file name: the bytes, or null for an
  // item no drive file can have. Compared with the drive after every call,
  // so a call that wrote nothing costs no encoding and no storage access.
  const kept = new Map();

  function sameBytes(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function restoreDrive() {
    game.FS.mkdir(DRIVE);
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(STORED)) continue;
      const name = key.slice(STORED.length);
      if (!/^[^/]+$/.test(name) || name === '.' || name === '..') {
        kept.set(name, null);
        continue;
      }
      const bytes = Uint8Array.from(atob(localStorage.getItem(key)), (c) => c.charCodeAt(0));
      game.FS.writeFile(DRIVE + '/' + name, bytes);
      kept.set(name, bytes);
    }
  }

  // Synchronous, after every call into the game: a tab closed right after
  // the sound button still keeps the choice.
  function persistDrive() {
    const names = game.FS.readdir(DRIVE).filter((n) => n !== '.' && n !== '..');
    for (const name of names) {
      const bytes = game.FS.readFile(DRIVE + '/' + name);
      if (sameBytes(kept.get(name), bytes)) continue;
      try {
        localStorage.setItem(STORED + name, toBase64(bytes));
        kept.set(name, bytes);
      } catch (e) {
        console.warn('vorbix: the settings cannot be kept:', e);
      }
    }
    for (const name of [...kept.keys()]) {
      if (!names.includes(name)) {
        localStorage.removeItem(STORED + name);
        kept.delete(name);
      }
    }
  }

  // ---- sound ------------------------------------------------------------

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
      this.synth = new WebAudioTinySynth({ useReverb: 0, voices: 32 });
      const actx = this.synth.getAudioContext();
      this.analyser = actx.createAnalyser();
      this.analyser.fftSize = 2048;
      this.analyser.connect(actx.destination);
      this.synth.setAudioContext(actx, this.analyser);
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
    if (!game || page.exited) return;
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

  function release(name) {
    if (!held.has(name)) return;
    held.delete(name);
    const button = document.querySelector(`#keypad [data-key="${name}"]`);
    if (button) button.classList.remove('held');
    sendKey(false, name);
  }

  function releaseAll() {
    for (const name of [...held.keys()]) release(name);
  }

  function ended() {
    page.exited = true;
    sound.stop();
    releaseAll();
    show('The game has ended.', true);
  }

  function show(text, playAgain) {
    messageText.textContent = text;
    document.getElementById('play-again').hidden = !playAgain;
    message.hidden = false;
  }

  // ---- input ------------------------------------------------------------

  // The game's key for a browser key: the phone's keys, then digits and
  // letters as themselves.
  function keyName(event) {
    if (KEYS[event.code]) return KEYS[event.code];
    if (/^[0-9a-zA-Z]$/.test(event.key)) return event.key.toUpperCase();
    return null;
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

  // The pen: the pointer mapped through the canvas's displayed box and
  // clamped to the screen, captured from press to release.
  let pen = null; // { id, x, y } while the pen is down
  function penPoint(event) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - rect.left) * WIDTH) / rect.width);
    const y = Math.floor(((event.clientY - rect.top) * HEIGHT) / rect.height);
    return { x: Math.min(WIDTH - 1, Math.max(0, x)), y: Math.min(HEIGHT - 1, Math.max(0, y)) };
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
    if (point.x === pen.x && point.y === pen.y) return;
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

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) releaseAll();
    sound.visible(!document.hidden);
    deliver(() => game._vorbix_web_visible(document.hidden ? 0 : 1));
  });

  // ---- full screen, play again, resizing --------------------------------

  const fullscreen = document.getElementById('fullscreen');
  if (!document.fullscreenEnabled) fullscreen.hidden = true;
  fullscreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.getElementById('play-again').addEventListener('click', () => location.reload());
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  new ResizeObserver(fit).observe(box);
  fit();

  // ---- start ------------------------------------------------------------

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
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

  async function start() {
    const [module, pkg] = await Promise.all([
      createVorbix(),
      fetch('vorbix.pkg').then((response) => {
        if (!response.ok) throw new Error(`vorbix.pkg: ${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      }),
    ]);
    game = module;
    game.tune = sound;
    game.FS.writeFile('/vorbix.pkg', new Uint8Array(pkg));
    restoreDrive();
    startedAt = performance.now();
    const error = game.ccall('vorbix_web_start', 'string', ['string'], [addressOptions()]);
    if (error) {
      page.error = error;
      show(error, false);
      return;
    }
    if (document.hidden) game._vorbix_web_visible(0);
    settle();
  }

  page.ready = start().catch((e) => {
    page.error = String(e.message || e);
    show('The game cannot load: ' + page.error, false);
  });
})();
