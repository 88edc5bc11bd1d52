// SPDX-License-Identifier: Apache-2.0
// Offline play: every file of the player is cached on install, in a cache
// named after this build, and served from there first. A new build has a
// new name, so its files replace the old ones, which are then deleted.
'use strict';

const VERSION = '@VORBIX_WEB_VERSION@';
const FILES = [@VORBIX_WEB_FILES@];
const CACHE = 'vorbix-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // 'no-cache' asks the server whether the copy the page has just loaded is
      // still current, so a first visit downloads each file once, never a stale one.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((n) => n.startsWith('vorbix-') && n !== CACHE).map((n) => caches.delete(n))),
      )
      .then(() => self.clients.claim()),
  );
});

// Same-origin GETs only (the page asks nothing of anyone else); the address's
// options do not make a file of their own.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)),
  );
});
