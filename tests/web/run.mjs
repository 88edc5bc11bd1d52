// SPDX-License-Identifier: Apache-2.0
// `make test` runs the browser tests through this: they skip (77) only when
// the web build was never configured; a configured one must have its site.
//   node run.mjs SOURCE_DIR RUNNER
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const [source, runner] = process.argv.slice(2);
const build = join(source, 'build', 'web');
if (!existsSync(join(build, 'CMakeCache.txt'))) {
  console.log('browser tests skipped: no web build (make web)');
  process.exit(77);
}
const site = join(build, 'site');
// vorbix-run built for wasm: the page's build of the game, under node.
const wasmRunner = join(build, 'host', 'headless', 'vorbix-run.js');
for (const needed of [join(site, 'index.html'), wasmRunner]) {
  if (!existsSync(needed)) {
    console.error(`browser tests: ${needed} is missing: run make web`);
    process.exit(1);
  }
}
const here = join(source, 'tests', 'web');
const tests = readdirSync(here).filter((f) => f.endsWith('.test.mjs')).map((f) => join(here, f));
const result = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...tests], {
  stdio: 'inherit',
  env: {
    ...process.env, VORBIX_WEB_SITE: site, VORBIX_NPM: join(build, 'npm'), VORBIX_RUNNER: runner,
    VORBIX_WASM_RUNNER: wasmRunner,
  },
});
process.exit(result.status ?? 1);
