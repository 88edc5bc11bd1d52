// SPDX-License-Identifier: Apache-2.0
// The browser player's figures, in one run:
//   - wasm / native for the same events (background decode, menu redraw),
//     against native as built (libjpeg-turbo with its x86 SIMD) and native
//     with libjpeg-turbo's SIMD off, the targets' measure; the wasm build's
//     libjpeg decodes with the host's SIMD128 kernels;
//   - the bytes a first visit transfers from `make serve`'s server
//     (compressed, with validators), everything included;
//   - navigation to the first drawn frame with the CPU throttled 4x (as
//     DevTools does), median of 5: first visits, second visits, and first
//     visits over a slow 4G network as well (150 ms round trip, 1.6 Mbit/s).
// Prints them as one section of scripts/bench (JSON on stdout), which judges
// the targets with every other benchmark's. Run by scripts/web-bench:
//   node web_bench.mjs SOURCE_DIR NATIVE_TIMING NOSIMD_LIB_DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [source, nativeTiming, nosimdLib] = process.argv.slice(2);
const web = join(source, 'build', 'web');
const site = join(web, 'site');
const require = createRequire(join(web, 'npm', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(source, 'host', 'web', 'serve.mjs'));

const TARGETS = { ratio: '1.2', kilobytes: '380', first_ms: '350', second_ms: '200', slow_first_ms: '2200' };
// Runs of the three configurations, alternating: a ratio is the median of the
// runs' own, so a burst of load on the shared machine moves one run, not the
// verdict.
const ROUNDS = 7;
const VISITS = 5;
const CPU_SLOWDOWN = 4;
// DevTools' "Slow 4G": 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const median = (values) => [...values].sort((a, b) => a - b)[(values.length - 1) >> 1];

function native(env) {
  const drive = mkdtempSync(join(tmpdir(), 'vorbix-timing-'));
  const out = execFileSync(nativeTiming, [join(site, 'vorbix.pkg'), drive], { env: { ...process.env, ...env } });
  return JSON.parse(out);
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

// The events in the browser: the wasm timing module on a page of its own.
const timingDir = mkdtempSync(join(tmpdir(), 'vorbix-timing-site-'));
for (const file of ['event_timing.js', 'event_timing.wasm']) {
  copyFileSync(join(web, 'bench', 'web', file), join(timingDir, file));
}
for (const file of ['timing.html', 'timing.js']) copyFileSync(join(source, 'bench', 'web', file), join(timingDir, file));
copyFileSync(join(site, 'vorbix.pkg'), join(timingDir, 'vorbix.pkg'));
// Cross-origin isolated: otherwise the page's clock reads in steps of 100 µs
// with jitter, coarse beside a batch of redraws, and the fastest of many
// batches would favour the wasm side by the clock's error.
const timingServer = await serve(timingDir, 0, { isolated: true });
const timingPage = await (await browser.newContext()).newPage();
const fastest = (runs) =>
  Object.fromEntries(Object.keys(runs[0]).map((k) => [k, Math.min(...runs.map((r) => r[k]))]));
const runs = { wasm: [], simd: [], nosimd: [] };
for (let round = 0; round < ROUNDS; ++round) {
  console.error(`web-bench: events, run ${round + 1} of ${ROUNDS}`);
  await timingPage.goto(`http://127.0.0.1:${timingServer.address().port}/timing.html`);
  const [result, isolated] = await timingPage.evaluate(async () => [await window.timing, crossOriginIsolated]);
  if (!isolated) throw new Error('wasm timing: the page is not cross-origin isolated, so its clock is coarse');
  if (result.error) throw new Error(`wasm timing: ${result.error}`);
  runs.wasm.push(result);
  runs.simd.push(native({}));
  runs.nosimd.push(native({ LD_LIBRARY_PATH: nosimdLib }));
}
timingServer.close();
const wasm = fastest(runs.wasm);
const simd = fastest(runs.simd);
const nosimd = fastest(runs.nosimd);
const ratio = (over, key) => median(runs.wasm.map((w, i) => w[key] / runs[over][i][key]));

// Visits as `make serve` answers them. Every byte the server writes is
// counted, headers and the service worker's own fetches included.
const siteServer = await serve(site, 0, { revalidate: true });
const sockets = new Set();
siteServer.on('connection', (socket) => sockets.add(socket));
const written = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
const url = `http://127.0.0.1:${siteServer.address().port}/`;

async function firstFrame(page) {
  return page.evaluate(async () => {
    await window.vorbix.ready;
    for (;;) {
      const mark = performance.getEntriesByName('vorbix-first-frame')[0];
      if (mark) return mark.startTime;
      await new Promise((done) => setTimeout(done, 5));
    }
  });
}

async function throttledPage(context, network) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  return page;
}

// A fresh browser profile each: the first visit, then (once its service
// worker is in charge) the second.
const visits = { first: [], second: [], slowFirst: [] };
let transferred = 0;
for (let run = 0; run < VISITS; ++run) {
  console.error(`web-bench: visits, run ${run + 1} of ${VISITS}`);
  const context = await browser.newContext();
  const before = written();
  const page = await throttledPage(context);
  await page.goto(url);
  visits.first.push(await firstFrame(page));
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller) return;
    await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
  });
  await page.waitForTimeout(500); // the worker's last revalidations
  if (run === 0) transferred = written() - before;
  await page.reload();
  visits.second.push(await firstFrame(page));
  await context.close();

  const slowContext = await browser.newContext();
  const slowPage = await throttledPage(slowContext, SLOW_4G);
  await slowPage.goto(url);
  visits.slowFirst.push(await firstFrame(slowPage));
  await slowContext.close();
}
siteServer.close();
await browser.close();

const events = [
  ['background decode', 'background_decode_us'],
  ['menu redraw', 'menu_redraw_us'],
];
const us = (value) => `${value.toFixed(0)} µs`;
const section = {
  title: 'The browser player',
  source: '`scripts/web-bench` (`bench/web/web_bench.mjs`): the same events timed natively '
    + "(`bench/web/event_timing.cpp`) and as wasm in Debian's Chromium, in a cross-origin isolated page so that "
    + "its clock reads finer than 100 µs (each run's figure the fastest batch of many)",
  setting: `times the fastest of ${ROUNDS} alternating runs of the three builds, ratios the median of the runs' own`,
  columns: ['event', 'wasm in Chromium', 'native', 'native, SIMD off', 'wasm ÷ native', 'wasm ÷ SIMD off'],
  rows: events.map(([name, key]) => [name, us(wasm[key]), us(simd[key]), us(nosimd[key]),
    ratio('simd', key).toFixed(2), ratio('nosimd', key).toFixed(2)]),
  verdicts: [
    ...events.map(([name, key]) => ({
      label: `${name}, wasm ÷ native with SIMD off`, value: ratio('nosimd', key), target: TARGETS.ratio, digits: 2,
    })),
    {
      label: 'first visit, bytes transferred from `make serve` (compressed), everything included',
      value: transferred / 1024, target: TARGETS.kilobytes, unit: ' KB', digits: 0,
    },
    {
      label: `first drawn frame, CPU ${CPU_SLOWDOWN}× slower, median of ${VISITS} first visits`,
      value: median(visits.first), target: TARGETS.first_ms, unit: ' ms', digits: 0,
    },
    {
      label: `first drawn frame, CPU ${CPU_SLOWDOWN}× slower, median of ${VISITS} second visits`,
      value: median(visits.second), target: TARGETS.second_ms, unit: ' ms', digits: 0,
    },
    {
      label: `first drawn frame, CPU ${CPU_SLOWDOWN}× slower and slow 4G, median of ${VISITS} first visits`,
      value: median(visits.slowFirst), target: TARGETS.slow_first_ms, unit: ' ms', digits: 0,
    },
  ],
  notes: [
    'Visits from the loopback server as `make serve` runs it: brotli copies, ETags, and the service worker '
      + "revalidating what the page has just loaded; times from navigation start to the page's first putImageData, "
      + `CPU throttled ${CPU_SLOWDOWN}× with DevTools' throttling, slow 4G being 150 ms round trip and 1.6 Mbit/s down.`,
    "The wasm build's libjpeg-turbo decodes with the host's SIMD128 kernels (`host/wasm/jpeg_simd128.c`: the IDCT, "
      + 'the 2x2 upsampling and the conversion to RGB565), native as built with its own x86 SIMD (which has no '
      + 'conversion to RGB565); the verdicts judge wasm against native with its SIMD off, the C code the targets '
      + 'were set against, and the column wasm ÷ native against native as built.',
    `First drawn frame of each visit, ms: first ${visits.first.map((t) => t.toFixed(0)).join(' ')}; `
      + `second ${visits.second.map((t) => t.toFixed(0)).join(' ')}; `
      + `slow 4G first ${visits.slowFirst.map((t) => t.toFixed(0)).join(' ')}.`,
  ],
};
console.log(JSON.stringify(section));
