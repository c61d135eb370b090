// Keeps the app's files so that it opens offline after the first visit. The network comes
// first, so a new build shows as soon as there is one; the stored copy answers offline.
const CACHE = 'plectaro-site';
const FILES = ['./', 'index.html', 'plectaro.js', 'plectaro.wasm', 'manifest.webmanifest',
               'icon.svg', 'icon-192.png', 'icon-512.png', 'plectaro-worklet.js',
               'plectaro-synth.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Only the app's own files; probes and beacons to other sites pass untouched.
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});
