// SPDX-License-Identifier: Apache-2.0
// What a parent installing the page gets: a manifest Chromium calls
// installable, with real home-screen icons drawn at their sizes, and a new
// version of the player arriving at the next start once its service worker
// has taken over.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  SITE, TIME, VIEWPORTS, openGame, serve, sharedBrowserAndSite, started,
} from './support.mjs';

const shared = sharedBrowserAndSite();

test('the manifest has an id, real 192, 512 and maskable icons and an apple-touch-icon, and Chromium calls it installable', async () => {
  const context = await shared.browser.newContext(VIEWPORTS.phone);
  try {
    const page = await openGame(context, shared.site.url);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(typeof manifest.id, 'string');
    const wanted = [
      ['192x192', 'any'],
      ['512x512', 'any'],
      ['512x512', 'maskable'],
    ];
    const icons = wanted.map(([sizes, purpose]) => {
      const icon = manifest.icons.find((i) => i.sizes === sizes && (i.purpose ?? 'any') === purpose);
      assert.ok(icon, `${sizes} ${purpose}`);
      return [icon.src, Number(sizes.split('x')[0])];
    });
    icons.push([await page.locator('link[rel="apple-touch-icon"]').getAttribute('href'), 180]);
    for (const [src, size] of icons) {
      // Decoded by the browser: its size, and whether it is drawn at that
      // size rather than a small picture enlarged (every 4 x 4 block flat).
      const facts = await page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        canvas.drawImage(bitmap, 0, 0);
        const { data, width, height } = canvas.getImageData(0, 0, bitmap.width, bitmap.height);
        let flat = true;
        for (let y = 0; y < height && flat; ++y) {
          for (let x = 0; x < width && flat; ++x) {
            const here = (y * width + x) * 4;
            const corner = ((y & ~3) * width + (x & ~3)) * 4;
            for (let c = 0; c < 4; ++c) if (data[here + c] !== data[corner + c]) flat = false;
          }
        }
        return { width, height, flat };
      }, src);
      assert.deepEqual(facts, { width: size, height: size, flat: false }, src);
    }
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // The tests' browser contexts are private windows, which install nothing.
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  } finally {
    await context.close();
  }
});

function serviceWorkerInCharge(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
    }
  });
}

function setVisibility(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a new version is used at the next start once its worker has taken over', { timeout: 120000 }, async () => {
  // The next start: the game's own exit, or the page hidden and shown.
  const nextStarts = {
    exit: async (page) => {
      await page.keyboard.press('Enter');
      await page.keyboard.press('Escape'); // the right soft key on the menu ends the game
    },
    'hide and show': async (page) => {
      await setVisibility(page, true);
      await setVisibility(page, false);
    },
  };
  for (const [name, nextStart] of Object.entries(nextStarts)) {
    const folder = mkdtempSync(join(tmpdir(), 'vorbix-update-'));
    cpSync(SITE, folder, { recursive: true });
    const server = await serve(folder, 0);
    const context = await shared.browser.newContext(VIEWPORTS.desktop);
    try {
      const url = `http://127.0.0.1:${server.address().port}/?time=${TIME}`;
      const page = await openGame(context, url);
      await serviceWorkerInCharge(page);
      // A new build deployed: another page, another worker.
      const index = readFileSync(join(folder, 'index.html'), 'utf8');
      writeFileSync(join(folder, 'index.html'), index.replace('<title>', '<meta name="build" content="new"><title>'));
      const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
      writeFileSync(join(folder, 'sw.js'), worker.replace(/const VERSION = '[^']*'/, "const VERSION = 'new'"));
      for (const copy of ['index.html.br', 'index.html.gz', 'sw.js.br', 'sw.js.gz']) rmSync(join(folder, copy));
      const tookOver = page.evaluate(
        () => new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done)),
      );
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await tookOver;
      assert.equal(await page.locator('meta[name="build"]').count(), 0, `${name}: the game goes on meanwhile`);
      const reloaded = page.waitForEvent('load');
      await nextStart(page);
      await reloaded;
      await started(page, 1);
      assert.equal(await page.locator('meta[name="build"]').count(), 1, `${name}: the new page`);
      assert.equal(await page.evaluate(() => window.vorbix.error), null, name);
    } finally {
      await context.close();
      server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  }
});
