// SPDX-License-Identifier: Apache-2.0
// The page around the game: the sound choice kept across reloads, the tune
// audible only when on (measured on the audio graph), hide and show, the
// end of the game starting the next, storage refused, the address's
// options, a clean console, and offline play.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';

import {
  TIME, VIEWPORTS, canvasPixels, clientPoint, differingPixels, openGame, runnerShots,
  sharedBrowserAndSite, started, startServer,
} from './support.mjs';

let shots;
before(() => {
  shots = runnerShots({
    welcome: ['start'],
    menu: ['start', 'key press OK', 'key release OK'],
    menu_sound_off: ['start', 'key press OK', 'key release OK', 'key press LSK', 'key release LSK'],
    menu_after_hide: ['start', 'key press OK', 'key release OK', 'sys 6', 'sys 1'],
  });
});
const shared = sharedBrowserAndSite();

// `setUp`, when given, runs in the page before any of its own scripts.
async function withPage(options, url, body, setUp) {
  const context = await shared.browser.newContext(options);
  if (setUp) await context.addInitScript(setUp);
  try {
    await body(await openGame(context, url), context);
  } finally {
    await context.close();
  }
}

// The loudest RMS level seen over `ms`.
async function loudest(page, ms) {
  return page.evaluate(async (ms) => {
    let top = 0;
    for (const end = performance.now() + ms; performance.now() < end; ) {
      top = Math.max(top, window.vorbix.level());
      await new Promise((done) => setTimeout(done, 50));
    }
    return top;
  }, ms);
}

test('the tune is audible while sound is on and silent once it is off', async () => {
  await withPage(VIEWPORTS.desktop, `${shared.site.url}?time=${TIME}`, async (page) => {
    // Silence is the same bound as below: a synth made on the page's first
    // touch or key idles at about 1e-6, far under any note.
    assert.ok((await loudest(page, 300)) < 1e-4, 'nothing plays on the welcome screen');
    await page.keyboard.press('Enter');
    assert.ok((await loudest(page, 2500)) > 0.001, 'the tune plays on the menu');
    await page.keyboard.press('F1');
    await page.waitForTimeout(300); // the synth's last notes fade
    assert.ok((await loudest(page, 1000)) < 1e-4, 'the left soft key silences it');
  });
});

test('?mute plays nothing for that visit and leaves the setting alone', async () => {
  await withPage(VIEWPORTS.desktop, `${shared.site.url}?mute&time=${TIME}`, async (page) => {
    await page.keyboard.press('Enter');
    assert.equal(await loudest(page, 1500), 0);
    assert.equal(differingPixels(await canvasPixels(page), shots.menu), 0, 'the menu shows sound on');
  });
});

test('the sound choice survives a reload, even made just before it', async () => {
  await withPage(VIEWPORTS.phone, `${shared.site.url}?time=${TIME}`, async (page) => {
    await page.locator('#keypad [data-key="OK"]').tap();
    await page.locator('#keypad [data-key="LSK"]').tap();
    await page.reload(); // at once: nothing waits for a later save
    await page.evaluate(() => window.vorbix.ready);
    await page.locator('#keypad [data-key="OK"]').tap();
    assert.equal(differingPixels(await canvasPixels(page), shots.menu_sound_off), 0);
    const stored = await page.evaluate(() => Object.keys(localStorage));
    assert.ok(stored.length > 0 && stored.every((k) => k.startsWith('vorbix.drive.')), String(stored));
  });
});

test('a hidden page gets the hide event, and the show event redraws it', async () => {
  await withPage(VIEWPORTS.desktop, `${shared.site.url}?time=${TIME}`, async (page) => {
    await page.keyboard.press('Enter');
    const visibility = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        Object.defineProperty(document, 'visibilityState', {
          configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await visibility(true);
    // Hidden, the game has no layer: a key does nothing it could show.
    await page.keyboard.press('ArrowRight');
    await visibility(false);
    assert.equal(differingPixels(await canvasPixels(page), shots.menu_after_hide), 0);
  });
});

test('the game\'s exit starts it again at once, in place, the tune stopped and the settings kept', async () => {
  // By the exit button with the mouse, and by the right soft key on the phone.
  const exits = {
    desktop: async (page) => {
      const exit = await clientPoint(page, 209, 292);
      await page.mouse.click(exit.x, exit.y);
    },
    phone: (page) => page.locator('#keypad [data-key="RSK"]').tap(),
  };
  for (const [viewport, exit] of Object.entries(exits)) {
    await withPage(VIEWPORTS[viewport], `${shared.site.url}?time=${TIME}`, async (page) => {
      await page.keyboard.press('Enter');
      assert.ok((await loudest(page, 2500)) > 0.001, `${viewport}: the tune plays on the menu`);
      await page.evaluate(() => (window.samePage = true));
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      await exit(page);
      await started(page, 2);
      assert.equal(await page.evaluate(() => window.samePage), true, `${viewport}: no reload`);
      assert.deepEqual(requests, [], `${viewport}: nothing fetched`);
      assert.equal(await page.locator('#message').isVisible(), false, `${viewport}: no overlay`);
      assert.equal(differingPixels(await canvasPixels(page), shots.welcome), 0, `${viewport}: the welcome screen`);
      await page.waitForTimeout(300); // the synth's last notes fade
      assert.ok((await loudest(page, 800)) < 1e-4, `${viewport}: the tune stopped`);
      // The sound choice made in the old game is the new game's.
      await page.keyboard.press('Enter');
      await page.keyboard.press('F1');
      await exit(page);
      await started(page, 3);
      await page.keyboard.press('Enter');
      assert.equal(differingPixels(await canvasPixels(page), shots.menu_sound_off), 0, viewport);
    });
  }
});

test('with site data refused or storage full the game plays, its settings in memory, and says so once', async () => {
  const refusals = {
    refused: () =>
      Object.defineProperty(window, 'localStorage', {
        get: () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        },
      }),
    full: () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
  };
  for (const [name, refuse] of Object.entries(refusals)) {
    await withPage(VIEWPORTS.desktop, `${shared.site.url}?time=${TIME}`, async (page) => {
      assert.equal(await page.evaluate(() => window.vorbix.error), null, name);
      await page.keyboard.press('Enter');
      for (let i = 0; i < 3; ++i) await page.keyboard.press('F1'); // three writes of the setting
      assert.equal(differingPixels(await canvasPixels(page), shots.menu_sound_off), 0, name);
      // The drive in memory outlives the game's exit.
      await page.keyboard.press('Escape');
      await started(page, 2);
      await page.keyboard.press('Enter');
      assert.equal(differingPixels(await canvasPixels(page), shots.menu_sound_off), 0, name);
      const note = page.locator('#note');
      assert.equal(await note.isVisible(), true, name);
      assert.match(await note.textContent(), /^[^.]*sound choice[^.]*\.$/, name);
      assert.deepEqual(page.consoleLines, [], name);
    }, refuse);
  }
});

test('an address option the game cannot use is left out in plain words, and the game plays', async () => {
  const cases = [
    ['time=garbage&utm_source=x', /^The address's "time=garbage" is left out: .*2026-05-01T09:30:00.*\.$/],
    ['time=2026-02-30T00:00:00', /^The address's "time=2026-02-30T00:00:00" is left out: /],
    ['mute=1', /^The address's "mute=1" is left out: .*just mute/],
  ];
  for (const [query, words] of cases) {
    await withPage(VIEWPORTS.desktop, `${shared.site.url}?${query}`, async (page) => {
      assert.equal(await page.evaluate(() => window.vorbix.error), null, query);
      assert.equal(await page.evaluate(() => window.vorbix.starts), 1, query);
      const note = await page.locator('#note').textContent();
      assert.match(note, words);
      assert.doesNotMatch(note, /--|help/, query);
    });
  }
  await withPage(VIEWPORTS.desktop, `${shared.site.url}?utm_source=x&time=${TIME}`, async (page) => {
    assert.equal(await page.locator('#note').isVisible(), false, 'a good address has nothing to say');
  });
});

test('a browser without WebAssembly SIMD is told it is too old, in words', async () => {
  const context = await shared.browser.newContext(VIEWPORTS.phone);
  await context.addInitScript(() => { WebAssembly.validate = () => false; });
  try {
    const page = await context.newPage();
    await page.goto(`${shared.site.url}?time=${TIME}`);
    await page.evaluate(() => window.vorbix.ready);
    assert.match(await page.locator('#message').innerText(), /too old for the game: it needs WebAssembly SIMD/);
  } finally {
    await context.close();
  }
});

test('the console stays clean through loading, the first key and the tune', async () => {
  await withPage(VIEWPORTS.desktop, `${shared.site.url}?time=${TIME}`, async (page) => {
    await page.keyboard.press('Enter');
    assert.ok((await loudest(page, 1500)) > 0.001, 'the synth runs');
    assert.deepEqual(page.consoleLines, []);
  });
});

function serviceWorkerInCharge(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
}

test('after one visit the page plays offline, asking only its own origin', async () => {
  const context = await shared.browser.newContext(VIEWPORTS.phone);
  try {
    const origins = new Set();
    context.on('request', (request) => origins.add(new URL(request.url()).origin));
    const page = await openGame(context, `${shared.site.url}?time=${TIME}`);
    await serviceWorkerInCharge(page);
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.vorbix.ready);
    assert.equal(await page.evaluate(() => window.vorbix.error), null);
    await page.locator('#keypad [data-key="OK"]').tap();
    assert.equal(differingPixels(await canvasPixels(page), shots.menu), 0);
    assert.deepEqual([...origins], [new URL(shared.site.url).origin]);
  } finally {
    await context.close();
  }
});

test('from a server that lets files be kept, a first visit downloads each file once', async () => {
  const keeping = await startServer({ revalidate: true });
  const downloads = new Map();
  keeping.server.on('request', (request, response) =>
    response.on('finish', () => {
      if (response.statusCode !== 200) return;
      const path = new URL(request.url, keeping.url).pathname;
      downloads.set(path, (downloads.get(path) ?? 0) + 1);
    }),
  );
  const context = await shared.browser.newContext(VIEWPORTS.desktop);
  try {
    const page = await openGame(context, keeping.url);
    await serviceWorkerInCharge(page);
    const wasm = [...downloads].find(([path]) => path.endsWith('.wasm'));
    assert.ok(wasm, 'the wasm was downloaded');
    assert.deepEqual([...downloads].filter(([, count]) => count > 1), []);
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.vorbix.ready);
    assert.equal(await page.evaluate(() => window.vorbix.error), null);
  } finally {
    await context.close();
    keeping.server.close();
  }
});
