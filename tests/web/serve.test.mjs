// SPDX-License-Identifier: Apache-2.0
// `make web`'s precompressed copies and how `make serve` sends them: the
// encoding the browser accepts, said in Content-Encoding, with validators
// that answer a browser holding the same copy "not modified".
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { SITE, startServer } from './support.mjs';

let site;
before(async () => {
  site = await startServer({ revalidate: true });
});
after(() => site?.server.close());

function get(path, headers = {}) {
  return new Promise((done, fail) => {
    request(new URL(path, site.url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    })
      .on('error', fail)
      .end();
  });
}

const originals = readdirSync(SITE).filter((name) => !/\.(gz|br)$/.test(name));

test('make web writes a gzip and a brotli copy of every file but the PNGs, of the same bytes', () => {
  for (const name of originals) {
    const compressed = !name.endsWith('.png');
    for (const [suffix, decompress] of [['.gz', gunzipSync], ['.br', brotliDecompressSync]]) {
      assert.equal(existsSync(join(SITE, name + suffix)), compressed, name + suffix);
      if (compressed) assert.ok(decompress(readFileSync(join(SITE, name + suffix))).equals(readFileSync(join(SITE, name))), name + suffix);
    }
  }
});

test('each file is sent in the best encoding the browser accepts, and as itself otherwise', async () => {
  const cases = [
    ['vorbix.wasm', 'gzip, deflate, br, zstd', 'br'],
    ['vorbix.wasm', 'gzip', 'gzip'],
    ['vorbix.wasm', 'br;q=0, gzip;q=0.5', 'gzip'],
    ['vorbix.wasm', undefined, undefined],
    ['index.html', 'gzip;q=0, br;q=0', undefined],
    ['icon-512.png', 'gzip, br', undefined],
  ];
  for (const [name, accept, encoding] of cases) {
    const response = await get(name, accept ? { 'Accept-Encoding': accept } : {});
    const what = `${name} for ${accept}`;
    assert.equal(response.status, 200, what);
    assert.equal(response.headers['content-encoding'], encoding, what);
    assert.equal(response.headers.vary, 'Accept-Encoding', what);
    const decode = { br: brotliDecompressSync, gzip: gunzipSync }[encoding] ?? ((b) => b);
    assert.ok(decode(response.body).equals(readFileSync(join(SITE, name))), what);
  }
  assert.equal((await get('vorbix.wasm.gz')).status, 404, 'the copies are not files of the site');
});

test('a browser holding the copy it would be sent is told "not modified", and only then', async () => {
  const first = await get('vorbix.wasm', { 'Accept-Encoding': 'br' });
  const { etag, 'last-modified': modified } = first.headers;
  assert.ok(etag && modified);
  const cases = [
    [{ 'Accept-Encoding': 'br', 'If-None-Match': etag }, 304],
    [{ 'Accept-Encoding': 'br', 'If-Modified-Since': modified }, 304],
    [{ 'Accept-Encoding': 'gzip', 'If-None-Match': etag }, 200], // another copy, another tag
    [{ 'Accept-Encoding': 'br', 'If-None-Match': '"other"' }, 200],
    [{ 'Accept-Encoding': 'br', 'If-Modified-Since': new Date(0).toUTCString() }, 200],
  ];
  for (const [headers, status] of cases) {
    const response = await get('vorbix.wasm', headers);
    assert.equal(response.status, status, JSON.stringify(headers));
    assert.equal(response.headers.etag === etag, headers['Accept-Encoding'] === 'br', JSON.stringify(headers));
  }
});
