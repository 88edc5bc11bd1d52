// SPDX-License-Identifier: Apache-2.0
// The page draws what vorbix-run draws for the same inputs and --time: each
// screen reached with the keyboard and mouse on a desktop-sized window, and
// with touches on the canvas and the on-page keys on a phone-sized one,
// upright and on its side.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import {
  TIME, VIEWPORTS, canvasPixels, clientPoint, differingPixels, openGame, runnerShots,
  sharedBrowserAndSite,
} from './support.mjs';

// Steps: a key name (pressed and released) or [x, y] (a touch there).
const CASES = {
  welcome: [],
  menu: ['OK'],
  learn_by_key: ['OK', 'OK'],
  find_by_key: ['OK', 'RIGHT', 'OK'],
  colours_by_key: ['OK', 'RIGHT', 'RIGHT', 'OK'],
  learn_by_touch: ['OK', [57, 112]],
  find_by_touch: ['OK', [177, 112]],
  colours_by_touch: ['OK', [120, 210]],
  menu_sound_off: ['OK', 'LSK'],
};

function scenario(steps) {
  const lines = ['start'];
  for (const step of steps) {
    if (typeof step === 'string') lines.push(`key press ${step}`, `key release ${step}`);
    else lines.push(`tap ${step[0]} ${step[1]}`);
  }
  return lines;
}

const KEYBOARD = { OK: 'Enter', UP: 'ArrowUp', DOWN: 'ArrowDown', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', LSK: 'F1', RSK: 'Escape' };

// The desktop drives keys with the keyboard, or the mouse on the on-page
// keys, and touches with the mouse; the phone its on-page keys and touches.
const DRIVERS = {
  desktop: {
    key: (page, name) => page.keyboard.press(KEYBOARD[name]),
    tap: async (page, x, y) => {
      const point = await clientPoint(page, x, y);
      await page.mouse.click(point.x, point.y);
    },
  },
  desktop_mouse: {
    viewport: 'desktop',
    key: (page, name) => page.locator(`#keypad [data-key="${name}"]`).click(),
    tap: async (page, x, y) => {
      const point = await clientPoint(page, x, y);
      await page.mouse.click(point.x, point.y);
    },
  },
  phone: {
    key: (page, name) => page.locator(`#keypad [data-key="${name}"]`).tap(),
    tap: async (page, x, y) => {
      const point = await clientPoint(page, x, y);
      await page.touchscreen.tap(point.x, point.y);
    },
  },
};
// On its side the keys move beside the screen: the same touches still land.
DRIVERS.landscape = DRIVERS.phone;

let shots;
before(() => {
  shots = runnerShots(Object.fromEntries(Object.entries(CASES).map(([n, s]) => [n, scenario(s)])));
});
const shared = sharedBrowserAndSite();

for (const [driverName, driver] of Object.entries(DRIVERS)) {
  const viewport = driver.viewport ?? driverName;
  describe(`${driverName}: on a ${viewport}-sized page`, () => {
    for (const [name, steps] of Object.entries(CASES)) {
      test(`${name} equals the runner's picture`, async () => {
        const context = await shared.browser.newContext(VIEWPORTS[viewport]);
        try {
          const page = await openGame(context, `${shared.site.url}?time=${TIME}`);
          for (const step of steps) {
            if (typeof step === 'string') await driver.key(page, step);
            else await driver.tap(page, step[0], step[1]);
          }
          assert.equal(differingPixels(await canvasPixels(page), shots[name]), 0);
        } finally {
          await context.close();
        }
      });
    }
  });
}
