// The service worker: every file of the site is kept in a cache named after their contents, so
// that after one visit the page opens without a network. scripts/web fills in the list and the
// version when it builds the site (web/site.py); a new build is a new version, whose cache is
// filled on the next visit, and the old one's cache is dropped. While the server answers, the
// page's files are its own (revalidated, so a 304 costs little): a new build shows at the first
// visit after it, not at the one after that, as it would if the cache answered first.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `workbench-${VERSION}`;

self.addEventListener('install', (event) => {
    // Revalidated against the server, so that a file the browser cached over HTTP is not an
    // older build's.
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('workbench-') && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    // The page itself is index.html whatever follows it (#example=sum, a query).
    const url = new URL(request.url);
    const key = url.pathname.endsWith('/') ? new URL('index.html', url).href : request;
    const fromCache = () => caches.open(CACHE)
        .then((cache) => cache.match(key, { ignoreSearch: true }))
        .then((cached) => cached ?? Response.error());
    event.respondWith(fetch(request.url, { cache: 'no-cache' }).catch(fromCache));
});
