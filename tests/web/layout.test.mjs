// SPDX-License-Identifier: Apache-2.0
// How the page sits on a screen: the game's screen the largest the window
// allows with the keys below it (upright) or beside it (on its side), no
// layout shift while the module loads, a quiet note that never hides the
// game for long, soft keys named by what they do, and the screen kept awake
// while the game is visible.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { TIME, VIEWPORTS, openGame, sharedBrowserAndSite } from './support.mjs';

const shared = sharedBrowserAndSite();

async function withPage(viewport, body, setUp, query = `time=${TIME}`) {
  const context = await shared.browser.newContext(VIEWPORTS[viewport]);
  if (setUp) await context.addInitScript(setUp);
  try {
    await body(await openGame(context, `${shared.site.url}?${query}`), context);
  } finally {
    await context.close();
  }
}

function boxes(page) {
  return page.evaluate(() => {
    const rect = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById('screen');
    return {
      pixels: [canvas.width, canvas.height], screen: rect('screen'), keypad: rect('keypad'),
      window: { width: innerWidth, height: innerHeight },
    };
  });
}

test('upright the keys are below the screen; on its side beside it, the screen taking the height', async () => {
  for (const viewport of ['phone', 'landscape', 'desktop']) {
    await withPage(viewport, async (page) => {
      const { pixels, screen, keypad, window } = await boxes(page);
      assert.deepEqual(pixels, [240, 320], `${viewport}: the game's pixels, only scaled`);
      assert.ok(Math.abs(screen.width / screen.height - 0.75) < 0.01, `${viewport}: ${screen.width} x ${screen.height}`);
      for (const box of [screen, keypad]) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= window.width && box.bottom <= window.height, viewport);
      }
      if (window.width < window.height) {
        assert.ok(keypad.top >= screen.bottom, `${viewport}: the keys below`);
        assert.ok(screen.width >= 0.95 * window.width, `${viewport}: the screen takes the width`);
      } else {
        assert.ok(keypad.left >= screen.right, `${viewport}: the keys beside`);
        assert.ok(screen.height >= 0.85 * window.height, `${viewport}: ${screen.height} of ${window.height}`);
      }
    });
  }
});

test('nothing shifts while the module loads, even when it arrives late', async () => {
  for (const viewport of ['phone', 'landscape']) {
    const context = await shared.browser.newContext(VIEWPORTS[viewport]);
    try {
      await context.route('**/vorbix.wasm', async (route) => {
        await new Promise((done) => setTimeout(done, 800));
        await route.continue();
      });
      const page = await openGame(context, `${shared.site.url}?time=${TIME}`);
      const shift = await page.evaluate(
        () =>
          new Promise((done) => {
            let sum = 0;
            new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) sum += entry.value;
            }).observe({ type: 'layout-shift', buffered: true });
            requestAnimationFrame(() => requestAnimationFrame(() => done(sum)));
          }),
      );
      assert.equal(shift, 0, viewport);
    } finally {
      await context.close();
    }
  }
});

test('the quiet note stays where it covers nothing, and goes after a while where it covers the screen', async () => {
  const small = { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
  const cases = [
    ['phone', VIEWPORTS.phone, true],
    ['small phone', small, false],
    ['landscape', VIEWPORTS.landscape, true],
  ];
  await Promise.all(
    cases.map(async ([name, options, stays]) => {
      const context = await shared.browser.newContext(options);
      try {
        const page = await openGame(context, `${shared.site.url}?mute=1`);
        const note = page.locator('#note');
        assert.equal(await note.isVisible(), true, `${name}: said`);
        if (stays) {
          // Past the page's 8 s: a timer set after the page's, and no shorter,
          // runs after it however late a loaded machine runs both.
          await page.evaluate(() => new Promise((done) => setTimeout(done, 8000)));
          assert.equal(await note.isVisible(), true, `${name}: gone`);
        } else {
          await note
            .waitFor({ state: 'hidden', timeout: 30_000 })
            .catch(() => assert.fail(`${name}: still there after 30 s`));
        }
      } finally {
        await context.close();
      }
    }),
  );
});

test('the soft keys are labelled by what they do on each screen, with plain names', async () => {
  // Screen reached by these keys: the left and right soft keys' words and
  // names, '' for a key that does nothing there.
  const screens = [
    [[], ['Start', 'Start'], ['', '']],
    [['Enter'], ['Sound', 'Sound on or off'], ['Exit', 'Leave the game']],
    [['Enter', 'Enter'], ['', ''], ['Back', 'Back']],
  ];
  await withPage('phone', async (page) => {
    for (const [keys, left, right] of screens) {
      for (const key of keys) await page.keyboard.press(key);
      for (const [key, [word, name]] of [['LSK', left], ['RSK', right]]) {
        const button = page.locator(`#keypad [data-key="${key}"]`);
        assert.equal(await button.textContent(), word, `${keys} ${key}`);
        if (name) assert.equal(await page.getByRole('button', { name, exact: true }).getAttribute('data-key'), key);
        else assert.equal(await button.getAttribute('aria-hidden'), 'true', `${keys} ${key}: hidden from readers`);
      }
    }
  });
});

test('the screen is kept awake while the game is visible, and let go when hidden', async () => {
  const fakeWakeLock = () => {
    window.wakeLog = [];
    Object.defineProperty(navigator, 'wakeLock', {
      value: {
        request: async (type) => {
          window.wakeLog.push(`request ${type}`);
          const sentinel = new EventTarget();
          sentinel.release = async () => {
            window.wakeLog.push('release');
            sentinel.dispatchEvent(new Event('release'));
          };
          return sentinel;
        },
      },
    });
  };
  await withPage('phone', async (page) => {
    const visibility = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        Object.defineProperty(document, 'visibilityState', {
          configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await page.waitForFunction(() => window.wakeLog.length === 1);
    await visibility(true);
    await visibility(false);
    await page.waitForFunction(() => window.wakeLog.length === 3);
    assert.deepEqual(await page.evaluate(() => window.wakeLog), ['request screen', 'release', 'request screen']);
  }, fakeWakeLock);
});
