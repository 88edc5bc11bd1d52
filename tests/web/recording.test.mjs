// SPDX-License-Identifier: Apache-2.0
// The page records what it plays: the saved file replays in the native
// vorbix-run, with the command its header gives, to the page's own screen,
// including a hide while a key is held and a pen dragged off the screen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  TIME, VIEWPORTS, canvasPixels, clientPoint, differingPixels, openGame, readPng,
  sharedBrowserAndSite,
} from './support.mjs';

const shared = sharedBrowserAndSite();

// The words of a shell command as the header writes them: plain words and
// single-quoted ones.
function shellWords(command) {
  return [...command.matchAll(/'([^']*)'|(\S+)/g)].map((m) => m[1] ?? m[2]);
}

test('a saved recording replays in vorbix-run to the page\'s screen', async () => {
  const context = await shared.browser.newContext({ ...VIEWPORTS.desktop, acceptDownloads: true });
  try {
    const page = await openGame(context, `${shared.site.url}?time=${TIME}`);
    const visibility = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    await page.keyboard.press('Enter');
    await page.keyboard.down('ArrowRight');
    await visibility(true); // the held key comes up before the hide
    await visibility(false);
    await page.keyboard.up('ArrowRight'); // already released: nothing
    const colours = await clientPoint(page, 120, 210);
    await page.mouse.click(colours.x, colours.y);
    await page.waitForTimeout(300);
    const from = await clientPoint(page, 60, 150);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 80, from.y + 40, { steps: 5 });
    await page.mouse.move(from.x - 400, from.y, { steps: 3 }); // off the screen: clamped
    await page.mouse.up();
    await page.waitForTimeout(200);

    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('#save-recording').click(),
    ]);
    const dir = mkdtempSync(join(tmpdir(), 'vorbix-recording-'));
    const file = join(dir, download.suggestedFilename());
    await download.saveAs(file);
    const pixels = await canvasPixels(page);
    const text = readFileSync(file, 'utf8');
    assert.ok(text.includes('\nkey release RIGHT\nsys 6\n'), `the release precedes the hide:\n${text}`);
    assert.ok(/\npen move 0 \d+\n/.test(text), `the pen is clamped to the screen:\n${text}`);

    const replay = text.split('\n').find((line) => line.startsWith('# Replay it with: '));
    const words = shellWords(replay.slice('# Replay it with: '.length));
    assert.equal(words[0], 'vorbix-run');
    assert.equal(words.at(-1), download.suggestedFilename());
    writeFileSync(file, `${text}shot page\n`);
    execFileSync(process.env.VORBIX_RUNNER, [...words.slice(1), '--out', dir], { cwd: dir });
    assert.equal(differingPixels(readPng(join(dir, 'page.png')), pixels), 0);
  } finally {
    await context.close();
  }
});
