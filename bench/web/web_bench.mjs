// The browser player's figures for docs/performance.md, in one run:
//   - wasm / native for the same events (background decode, menu redraw),
//     against native as built and native with libjpeg-turbo's SIMD off;
//   - the gzipped size of what a first visit downloads, the package aside;
//   - navigation to the first drawn frame from a loopback server, median of 9.
// Run by scripts/web-bench, which passes:
//   node web_bench.mjs SOURCE_DIR NATIVE_TIMING NOSIMD_LIB_DIR [--docs]
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const [source, nativeTiming, nosimdLib, ...flags] = process.argv.slice(2);
const web = join(source, 'build', 'web');
const site = join(web, 'site');
const require = createRequire(join(web, 'npm', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(source, 'host', 'web', 'serve.mjs'));

const TARGETS = { ratio: 1.4, kilobytes: 250, first_frame_ms: 150 };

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
// The machine is shared: each configuration runs three times, interleaved,
// and keeps its fastest figures.
const fastest = (runs) =>
  Object.fromEntries(Object.keys(runs[0]).map((k) => [k, Math.min(...runs.map((r) => r[k]))]));
const runs = { wasm: [], simd: [], nosimd: [] };
for (let round = 0; round < 3; ++round) {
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

// First visits: a fresh browser profile each, nothing cached.
const siteServer = await serve(site, 0);
const url = `http://127.0.0.1:${siteServer.address().port}/`;
const firstFrames = [];
let downloaded = new Set();
for (let run = 0; run < 9; ++run) {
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
firstFrames.sort((a, b) => a - b);
const median = firstFrames[4];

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

const rows = [
  ['background decode', wasm.background_decode_us, simd.background_decode_us, nosimd.background_decode_us],
  ['menu redraw', wasm.menu_redraw_us, simd.menu_redraw_us, nosimd.menu_redraw_us],
];
const verdict = (ok) => (ok ? 'met' : 'NOT met');
const lines = [
  '## The browser player',
  '',
  'Written by `make bench-docs` (scripts/web-bench): the same events timed in one run natively',
  '(bench/web/event_timing.cpp) and as wasm in Debian\'s Chromium, each the fastest batch of many, and of three interleaved runs;',
  `the machine's load average was ${loadavg().map((l) => l.toFixed(2)).join(' ')} (15 cores shared).`,
  '',
  '| event | wasm in Chromium (µs) | native (µs) | native, SIMD off (µs) | wasm ÷ native | wasm ÷ SIMD off |',
  '|---|---|---|---|---|---|',
  ...rows.map(([name, w, n, s]) => `| ${name} | ${w.toFixed(0)} | ${n.toFixed(0)} | ${s.toFixed(0)} | ${(w / n).toFixed(2)} | ${(w / s).toFixed(2)} |`),
  '',
  ...rows.map(([name, w, , s]) => `- ${name}: wasm ÷ native with SIMD off ${(w / s).toFixed(2)}, target at most ${TARGETS.ratio}: ${verdict(w / s <= TARGETS.ratio)}`),
  `- first visit, gzipped, the package aside: ${(gzipped / 1024).toFixed(0)} KB, target at most ${TARGETS.kilobytes} KB: ${verdict(gzipped / 1024 <= TARGETS.kilobytes)}` +
    ` (${sizes.join(', ')}; the package adds ${(pkg / 1024).toFixed(0)} KB; the service worker then stores the same files once more for offline play)`,
  `- navigation to the first drawn frame, loopback, median of 9 first visits: ${median.toFixed(0)} ms, target at most ${TARGETS.first_frame_ms} ms: ${verdict(median <= TARGETS.first_frame_ms)}` +
    ` (all nine: ${firstFrames.map((t) => t.toFixed(0)).join(' ')})`,
];
const section = lines.join('\n');
console.log(section);

if (flags.includes('--docs')) {
  const doc = join(source, 'docs', 'performance.md');
  const text = readFileSync(doc, 'utf8');
  const begin = '<!-- bench:web -->';
  const end = '<!-- /bench:web -->';
  const block = `${begin}\n${section}\n${end}`;
  const at = text.indexOf(begin);
  const updated = at >= 0
    ? text.slice(0, at) + block + text.slice(text.indexOf(end) + end.length)
    : `${text.trimEnd()}\n\n${block}\n`;
  writeFileSync(doc, updated);
  console.log(`web-bench: written into ${doc}`);
}
