// SPDX-License-Identifier: Apache-2.0
// The page, driven by tests/same_trace/input.scn with keys, the mouse and a
// hide, keeps (under ?trace) the platform trace vorbix-run --player-rules
// writes for the same input. The runner is the one built for wasm, the
// page's build of the game: the native one's trace differs only in the sizes
// of the game's structures that hold pointers (4 bytes here, 8 on x86-64).
// Every line is compared, with each date and time in it taken as one word:
// the page's clock is the wall clock.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { TIME, VIEWPORTS, clientPoint, openGame, sharedBrowserAndSite } from './support.mjs';

const shared = sharedBrowserAndSite();

const FIXTURE = new URL('../same_trace/input.scn', import.meta.url).pathname;
// The browser key that presses each phone key the fixture uses.
const DOM_KEYS = { OK: 'Enter', RIGHT: 'ArrowRight', LEFT: 'ArrowLeft', UP: 'ArrowUp', DOWN: 'ArrowDown', LSK: 'F1', RSK: 'F2' };

const fixtureSteps = () =>
  readFileSync(FIXTURE, 'utf8')
    .split('\n')
    .map((line) => line.split('#')[0].split(/\s+/).filter(Boolean))
    .filter((words) => words.length);

const traceLines = (text) => text.replace(/\d{4}-\d\d-\d\d \d\d:\d\d:\d\d/g, '<time>').split('\n').filter(Boolean);

function runnerTrace() {
  const dir = mkdtempSync(join(tmpdir(), 'vorbix-same-trace-'));
  const trace = join(dir, 'runner.trace');
  execFileSync(process.execPath, [
    '--no-experimental-fetch', process.env.VORBIX_WASM_RUNNER,
    '--player-rules', '--time', TIME.replace('T', ' '), '--trace', trace, '--out', dir, FIXTURE,
  ]);
  return traceLines(readFileSync(trace, 'utf8'));
}

async function play(page, steps) {
  const visibility = (hidden) =>
    page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  let pen = null; // the screen pixel the pen is at while it is down
  for (const words of steps) {
    const [command, action, ...rest] = words;
    if (command === 'key' && DOM_KEYS[rest[0]]) {
      await page.keyboard[{ press: 'down', release: 'up' }[action]](DOM_KEYS[rest[0]]);
    } else if (command === 'pen') {
      const [x, y] = rest.map(Number);
      // A move to the pen's own pixel goes to another point of its square,
      // as a real pointer's would.
      const nudge = pen && pen.x === x && pen.y === y ? 0.25 : 0;
      const point = await clientPoint(page, x + nudge, y);
      await page.mouse.move(point.x, point.y);
      if (action === 'press') await page.mouse.down();
      if (action === 'release') await page.mouse.up();
      pen = action === 'release' ? null : { x, y };
    } else if (command === 'sys' && (action === '6' || action === '1')) {
      await visibility(action === '6');
    } else {
      throw new Error(`the fixture's '${words.join(' ')}' has no page gesture`);
    }
  }
}

test('the page keeps the runner\'s trace for the same keys, pen and hide', async () => {
  const steps = fixtureSteps();
  assert.deepEqual(steps[0], ['start']);
  const context = await shared.browser.newContext(VIEWPORTS.desktop);
  try {
    const page = await openGame(context, `${shared.site.url}?time=${TIME}&mute&trace`);
    await play(page, steps.slice(1));
    const played = traceLines(await page.evaluate(() => window.vorbix.trace()));
    const expected = runnerTrace();
    const at = played.findIndex((line, i) => line !== expected[i]);
    assert.ok(at < 0 && played.length === expected.length,
      `the traces part at line ${at + 1}: the page wrote ${JSON.stringify(played[at])}, the runner ${JSON.stringify(expected[at])}`);
  } finally {
    await context.close();
  }
});
