// Keeps one build of the game for playing offline: at install it caches the page, the script
// and the wasm of its version together (all or none), serves them from that cache first, and
// once a new build's worker has cached all of its own files it takes over, so that the next
// start runs the new build whole and the running one keeps its own.
'use strict';

const CACHE = 'lumadex-{{version}}';
const FILES = ['./', '{{script}}', '{{wasm}}', 'manifest.webmanifest'];

// A build that cannot be cached whole leaves no cache behind, and the old worker stays.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting(), (error) => caches.delete(CACHE).then(() => { throw error; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('lumadex-') && name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Every page of the scope is the game's one page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((cached) => cached || fetch(request)));
});
