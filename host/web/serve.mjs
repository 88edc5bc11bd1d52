// Serves the browser player's folder on the loopback interface only.
//   node serve.mjs FOLDER [PORT]      (PORT 0: any free port)
// Prints "Vorbix: http://127.0.0.1:PORT/". Every answer says not to cache
// (the service worker does the caching) and carries the page's
// Content-Security-Policy. Only files directly in FOLDER are served.
// serve(FOLDER, PORT, { revalidate: true }) answers as an ordinary static
// server does instead: files carry an ETag and an unchanged one is answered
// "not modified", so a browser keeps them and asks again each time.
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

export function serve(folder, port = 0, { revalidate = false } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const name = path === '/' ? 'index.html' : path.slice(1);
    const headers = {
      'Cache-Control': revalidate ? 'no-cache' : 'no-store',
      'Content-Security-Policy': POLICY,
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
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
      const file = join(root, name);
      if (revalidate) {
        const { size, mtimeMs } = await stat(file);
        headers.ETag = `"${size}-${Math.trunc(mtimeMs)}"`;
        if (request.headers['if-none-match'] === headers.ETag) {
          response.writeHead(304, headers).end();
          return;
        }
      }
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(name)] });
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
  serve(folder, Number(port)).then(
    (server) => console.log(`Vorbix: http://127.0.0.1:${server.address().port}/  (Ctrl+C stops)`),
    (error) => {
      console.error(`serve: ${error.message}`);
      process.exit(1);
    },
  );
}
