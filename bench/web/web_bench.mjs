// The browser player's figures, in one run:
//   - wasm / native for the same events (background decode, menu redraw),
//     against native as built and native with libjpeg-turbo's SIMD off;
//   - the gzipped size of what a first visit downloads, the package aside;
//   - navigation to the first drawn frame from a loopback server, median of 9.
// Prints them as one section of scripts/bench (JSON on stdout), which judges
// the targets with every other benchmark's. Run by scripts/web-bench:
//   node web_bench.mjs SOURCE_DIR NATIVE_TIMING NOSIMD_LIB_DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [source, nativeTiming, nosimdLib] = process.argv.slice(2);
const web = join(source, 'build', 'web');
const site = join(web, 'site');
const require = createRequire(join(web, 'npm', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(source, 'host', 'web', 'serve.mjs'));

const TARGETS = { ratio: '1.4', kilobytes: '250', first_frame_ms: '150' };
// Runs of the three configurations, alternating: a ratio is the median of the
// runs' own, so a burst of load on the shared machine moves one run, not the
// verdict.
const ROUNDS = 7;
const FIRST_VISITS = 9;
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
const timingServer = await serve(timingDir, 0);
const timingPage = await (await browser.newContext()).newPage();
const fastest = (runs) =>
  Object.fromEntries(Object.keys(runs[0]).map((k) => [k, Math.min(...runs.map((r) => r[k]))]));
const runs = { wasm: [], simd: [], nosimd: [] };
for (let round = 0; round < ROUNDS; ++round) {
  console.error(`web-bench: events, run ${round + 1} of ${ROUNDS}`);
  await timingPage.goto(`http://127.0.0.1:${timingServer.address().port}/timing.html`);
  const result = await timingPage.evaluate(() => window.timing);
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

// First visits: a fresh browser profile each, nothing cached.
const siteServer = await serve(site, 0);
const url = `http://127.0.0.1:${siteServer.address().port}/`;
const firstFrames = [];
let downloaded = new Set();
console.error(`web-bench: ${FIRST_VISITS} first visits`);
for (let run = 0; run < FIRST_VISITS; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const names = new Set();
  page.on('request', (request) => names.add(new URL(request.url()).pathname.slice(1) || 'index.html'));
  await page.goto(url);
  const at = await page.evaluate(async () => {
    await window.vorbix.ready;
    for (;;) {
      const mark = performance.getEntriesByName('vorbix-first-frame')[0];
      if (mark) return mark.startTime;
      await new Promise((done) => setTimeout(done, 5));
    }
  });
  firstFrames.push(at);
  if (run === 0) downloaded = names;
  await context.close();
}
siteServer.close();
await browser.close();

const files = [...downloaded].filter((n) => n !== 'vorbix.pkg' && n !== 'sw.js').sort();
files.push('sw.js'); // fetched by the browser when registering, not by the page
let gzipped = 0;
const sizes = [];
for (const name of files) {
  const size = gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  gzipped += size;
  sizes.push(`${name} ${(size / 1024).toFixed(1)}`);
}
const pkg = gzipSync(readFileSync(join(site, 'vorbix.pkg')), { level: 9 }).length;

const events = [
  ['background decode', 'background_decode_us'],
  ['menu redraw', 'menu_redraw_us'],
];
const us = (value) => `${value.toFixed(0)} µs`;
const firstFrame = median(firstFrames);
const section = {
  title: 'The browser player',
  source: '`scripts/web-bench` (`bench/web/web_bench.mjs`): the same events timed natively '
    + "(`bench/web/event_timing.cpp`) and as wasm in Debian's Chromium (each run's figure the fastest batch of many)",
  setting: `times the fastest of ${ROUNDS} alternating runs of the three builds, ratios the median of the runs' own`,
  columns: ['event', 'wasm in Chromium', 'native', 'native, SIMD off', 'wasm ÷ native', 'wasm ÷ SIMD off'],
  rows: events.map(([name, key]) => [name, us(wasm[key]), us(simd[key]), us(nosimd[key]),
    ratio('simd', key).toFixed(2), ratio('nosimd', key).toFixed(2)]),
  verdicts: [
    ...events.map(([name, key]) => ({
      label: `${name}, wasm ÷ native with SIMD off`, value: ratio('nosimd', key), target: TARGETS.ratio, digits: 2,
    })),
    {
      label: 'first visit, gzipped, the package aside', value: gzipped / 1024, target: TARGETS.kilobytes,
      unit: ' KB', digits: 0,
    },
    {
      label: `navigation to the first drawn frame, loopback, median of ${FIRST_VISITS} first visits`,
      value: firstFrame, target: TARGETS.first_frame_ms, unit: ' ms', digits: 0,
    },
  ],
  notes: [
    `First visit, gzipped KB: ${sizes.join(', ')}; the package adds ${(pkg / 1024).toFixed(0)} KB; `
      + 'the service worker then stores the same files once more for offline play.',
    `First drawn frame of each visit, ms: ${firstFrames.map((t) => t.toFixed(0)).join(' ')}.`,
  ],
};
console.log(JSON.stringify(section));
