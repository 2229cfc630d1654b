// Keeps a copy of the site in the browser, so the game plays offline after the first visit.
// Each build has a cache of its own, named after its version; the page asks for the game's code
// by that version, so a page never runs with another build's code. The page itself comes from
// the network whenever there is one (an unchanged page costs a 304), so a rebuilt site reaches
// a returning player at the next launch; the copy serves only when the network fails.
const kCache = 'castle-climb-@SITE_VERSION@';
const kFiles = @SITE_FILES@;

// The page registers the worker after its first frame, when every file is already in the
// browser's HTTP cache: the server's validators let these fetches come back as 304s.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('castle-climb-') && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

function fromCopy(request) {
  return caches.open(kCache).then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch((e) => fromCopy(request).then((hit) => hit || Promise.reject(e))));
    return;
  }
  event.respondWith(fromCopy(request).then((hit) => hit || fetch(request)));
});
