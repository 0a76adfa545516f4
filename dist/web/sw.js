// The page's service worker: it keeps the files of one build, so that the page opens and
// plays without a network after its first visit. Every file but the page itself has a
// name that changes with its content, so a kept file is never stale: the page is asked of
// the network first, and only without one is the kept page taken. A new build brings a
// new worker (this file changes with its list), which keeps the new build's files and
// then drops the old build's, so a page never mixes the two.
//
// make-site writes the build's name and its files in place of the two marks below.
'use strict';
const Build = '@build@';
const Files = ['@files@'];
const Kept = `vendrily-${Build}`;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(Kept).then(cache => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('vendrily-') && name !== Kept)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin)
    return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(async () =>
      (await caches.match('index.html', { cacheName: Kept })) ?? Response.error()));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: Kept }).then(kept => kept ?? fetch(request)));
});
