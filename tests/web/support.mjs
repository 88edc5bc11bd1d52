// SPDX-License-Identifier: Apache-2.0
// What the browser tests share: the built player served from a loopback
// server, Debian's Chromium driven by playwright-core, the native runner's
// pictures of the same inputs, and a small PNG reader to compare them.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { inflateSync } from 'node:zlib';

import { serve } from '../../host/web/serve.mjs';

export { serve };

export const SITE = process.env.VORBIX_WEB_SITE;
const require = createRequire(join(process.env.VORBIX_NPM, 'package.json'));
const { chromium } = require('playwright-core');

export const TIME = '2026-05-01T09:30:00';

export async function startServer(options) {
  const server = await serve(SITE, 0, options);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'],
  });
}

// One browser and one server for a test file's tests: started before its
// first test, closed after its last. The file reads `.browser` and `.site`.
export function sharedBrowserAndSite() {
  const shared = {};
  before(async () => {
    shared.browser = await launchBrowser();
    shared.site = await startServer();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

export const VIEWPORTS = {
  desktop: { viewport: { width: 1280, height: 800 } },
  phone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  landscape: { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
};

// Opens the page and waits until the game runs (or says why it cannot).
// `page.consoleLines` collects what the page writes to its console.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(url);
  await page.evaluate(() => window.vorbix.ready);
  return page;
}

// Waits until the page has started its `count`th game.
export async function started(page, count) {
  await page.waitForFunction((count) => window.vorbix.starts >= count, count);
  await page.evaluate(() => window.vorbix.ready);
}

export async function canvasPixels(page) {
  // Read through a copy, so the page's own canvas is never read back (which
  // Chromium would warn about in the console the tests check).
  return page.evaluate(() => {
    const copy = new OffscreenCanvas(240, 320).getContext('2d', { willReadFrequently: true });
    copy.drawImage(document.getElementById('screen'), 0, 0);
    return Array.from(copy.getImageData(0, 0, 240, 320).data);
  });
}

// Where screen pixel (x, y) is on the page, in CSS pixels.
export async function clientPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 240, y: box.y + ((y + 0.5) * box.height) / 320 };
}

// Runs `scenario` (lines) through the native vorbix-run; the screens it
// shot, as RGBA arrays like canvasPixels', by name.
export function runnerShots(scenarios) {
  const dir = mkdtempSync(join(tmpdir(), 'vorbix-web-'));
  const files = Object.entries(scenarios).map(([name, lines]) => {
    const file = join(dir, `${name}.scn`);
    writeFileSync(file, [...lines, `shot ${name}`, ''].join('\n'));
    return file;
  });
  execFileSync(process.env.VORBIX_RUNNER, ['--time', TIME.replace('T', ' '), '--out', dir, ...files]);
  const shots = {};
  for (const name of Object.keys(scenarios)) shots[name] = readPng(join(dir, `${name}.png`));
  return shots;
}

// An 8-bit RGB, non-interlaced PNG (what the runner writes) as RGBA bytes.
export function readPng(file) {
  const bytes = readFileSync(file);
  let width = 0;
  let height = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${file}: not 8-bit RGB`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const rows = [];
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= 3 ? row[i - 3] : 0;
      const b = previous[i];
      const c = i >= 3 ? previous[i - 3] : 0;
      const p = a + b - c;
      const paeth =
        Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      row[i] = (row[i] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const rgba = [];
  for (const row of rows) {
    for (let x = 0; x < width; ++x) rgba.push(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
  }
  return rgba;
}

// How many pixels differ (0: the same picture).
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count + Math.abs(a.length - b.length) / 4;
}
