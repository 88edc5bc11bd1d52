// SPDX-License-Identifier: Apache-2.0
// Serves the browser player's folder on the loopback interface only.
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free port)
// Prints "Vorbix: http://127.0.0.1:PORT/". Only files directly in FOLDER are
// served, each with the page's Content-Security-Policy, and as the build's
// precompressed copy (NAME.br, NAME.gz) when the browser accepts it, with
// Content-Encoding and Vary: Accept-Encoding.
// From the command line it answers as an ordinary static server does: each
// file carries an ETag and Last-Modified, and a browser that has it is told
// "not modified", so a first visit downloads each file once. serve(FOLDER,
// PORT) alone, for tests, forbids caching instead (the service worker's
// cache is then the only one). { isolated: true } makes the pages
// cross-origin isolated (COOP and COEP), which a browser requires before its
// clock reads finer than 100 µs: bench/web times events with it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { basename, extname, join, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.pkg': 'application/octet-stream',
};
const POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
  "connect-src 'self'; worker-src 'self'; manifest-src 'self'; media-src 'self'; font-src 'none'; " +
  "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The build's precompressed copies, the smaller first.
const ENCODINGS = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

// The encodings the request accepts, best first, that we may have copies of.
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().split(';');
    const q = parameters.find((p) => p.trim().startsWith('q='));
    if (!q || Number(q.trim().slice(2)) > 0) accepted.add(name.trim().toLowerCase());
  }
  return ENCODINGS.filter(([encoding]) => accepted.has(encoding) || accepted.has('*'));
}
// The copy to send: the first accepted precompressed one there is, else the file.
async function representation(file, acceptEncoding) {
  for (const [encoding, suffix] of acceptedEncodings(acceptEncoding)) {
    try {
      return { path: file + suffix, encoding, ...(await stat(file + suffix)) };
    } catch {
      // no copy in this encoding
    }
  }
  return { path: file, encoding: null, ...(await stat(file)) };
}

export function serve(folder, port = 0, { revalidate = false, isolated = false } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const name = path === '/' ? 'index.html' : path.slice(1);
    const headers = {
      'Cache-Control': revalidate ? 'no-cache' : 'no-store',
      'Content-Security-Policy': POLICY,
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      ...(isolated && { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' }),
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, headers).end();
      return;
    }
    // A plain file name: no folders, nothing outside the site.
    if (name !== basename(name) || name.startsWith('.') || !TYPES[extname(name)]) {
      response.writeHead(404, headers).end('not found\n');
      return;
    }
    try {
      const copy = await representation(join(root, name), request.headers['accept-encoding']);
      headers.Vary = 'Accept-Encoding';
      if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
      if (revalidate) {
        // Each copy its own tag: a gzip body is never taken for a brotli one.
        headers.ETag = `"${copy.size.toString(16)}-${Math.trunc(copy.mtimeMs).toString(16)}${copy.encoding ? '-' + copy.encoding : ''}"`;
        headers['Last-Modified'] = copy.mtime.toUTCString();
        const tags = request.headers['if-none-match'];
        const since = request.headers['if-modified-since'];
        const unchanged = tags
          ? tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === headers.ETag)
          : since && Math.trunc(copy.mtimeMs / 1000) <= Math.trunc(Date.parse(since) / 1000);
        if (unchanged) {
          response.writeHead(304, headers).end();
          return;
        }
      }
      const body = await readFile(copy.path);
      response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(name)], 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, headers).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8240'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port), { revalidate: true }).then(
    (server) => console.log(`Vorbix: http://127.0.0.1:${server.address().port}/  (Ctrl+C stops)`),
    (error) => {
      console.error(`serve: ${error.message}`);
      process.exit(1);
    },
  );
}
