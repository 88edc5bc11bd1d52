// The page around the game: the sound choice kept across reloads, the tune
// audible only when on (measured on the audio graph), hide and show, the
// end of the game, the address's options, and offline play.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  TIME, VIEWPORTS, canvasPixels, clientPoint, differingPixels, launchBrowser, openGame,
  runnerShots, startServer,
} from './support.mjs';

let browser;
let site;
let shots;
before(async () => {
  shots = runnerShots({
    menu: ['start', 'key press OK', 'key release OK'],
    menu_sound_off: ['start', 'key press OK', 'key release OK', 'key press LSK', 'key release LSK'],
    menu_after_hide: ['start', 'key press OK', 'key release OK', 'sys 6', 'sys 1'],
  });
  browser = await launchBrowser();
  site = await startServer();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

async function withPage(options, url, body) {
  const context = await browser.newContext(options);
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
  await withPage(VIEWPORTS.desktop, `${site.url}?time=${TIME}`, async (page) => {
    assert.equal(await loudest(page, 300), 0, 'nothing plays on the welcome screen');
    await page.keyboard.press('Enter');
    assert.ok((await loudest(page, 2500)) > 0.001, 'the tune plays on the menu');
    await page.keyboard.press('F1');
    await page.waitForTimeout(300); // the synth's last notes fade
    assert.ok((await loudest(page, 1000)) < 1e-4, 'the left soft key silences it');
  });
});

test('?mute plays nothing for that visit and leaves the setting alone', async () => {
  await withPage(VIEWPORTS.desktop, `${site.url}?mute&time=${TIME}`, async (page) => {
    await page.keyboard.press('Enter');
    assert.equal(await loudest(page, 1500), 0);
    assert.equal(differingPixels(await canvasPixels(page), shots.menu), 0, 'the menu shows sound on');
  });
});

test('the sound choice survives a reload, even made just before it', async () => {
  await withPage(VIEWPORTS.phone, `${site.url}?time=${TIME}`, async (page) => {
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
  await withPage(VIEWPORTS.desktop, `${site.url}?time=${TIME}`, async (page) => {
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

test('the exit button ends the game, stops the tune and offers to play again', async () => {
  await withPage(VIEWPORTS.desktop, `${site.url}?time=${TIME}`, async (page) => {
    await page.keyboard.press('Enter');
    const exit = await clientPoint(page, 209, 292);
    await page.mouse.click(exit.x, exit.y);
    assert.equal(await page.evaluate(() => window.vorbix.exited), true);
    await page.waitForTimeout(300);
    assert.ok((await loudest(page, 800)) < 1e-4);
    const again = page.locator('#play-again');
    assert.equal(await again.isVisible(), true);
    await again.click();
    await page.waitForLoadState();
    await page.evaluate(() => window.vorbix.ready);
    assert.equal(await page.evaluate(() => window.vorbix.exited), false);
  });
});

test('a bad ?time is refused with a clear message; unknown options are passed over', async () => {
  await withPage(VIEWPORTS.desktop, `${site.url}?time=2026-02-30T00:00:00&utm_source=x`, async (page) => {
    const error = await page.evaluate(() => window.vorbix.error);
    assert.match(error, /--time: must be a real date/);
    assert.equal(await page.locator('#message-text').textContent(), error);
  });
  await withPage(VIEWPORTS.desktop, `${site.url}?utm_source=x&time=${TIME}`, async (page) => {
    assert.equal(await page.evaluate(() => window.vorbix.error), null);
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
  const context = await browser.newContext(VIEWPORTS.phone);
  try {
    const origins = new Set();
    context.on('request', (request) => origins.add(new URL(request.url()).origin));
    const page = await openGame(context, `${site.url}?time=${TIME}`);
    await serviceWorkerInCharge(page);
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.vorbix.ready);
    assert.equal(await page.evaluate(() => window.vorbix.error), null);
    await page.locator('#keypad [data-key="OK"]').tap();
    assert.equal(differingPixels(await canvasPixels(page), shots.menu), 0);
    assert.deepEqual([...origins], [new URL(site.url).origin]);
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
  const context = await browser.newContext(VIEWPORTS.desktop);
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
