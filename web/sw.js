// Keeps a copy of the game so that, after one visit, it starts with the network off. Each request goes
// to the network first (a new build is picked up at once) and the copy is refreshed from the answer;
// only when the network fails does the copy answer.
const kCache = "washday";
const kFiles = ["./", "washday.html", "washday.js", "washday.wasm", "washday.data", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          // The address's options do not change the file: one copy per path.
          caches.open(kCache).then((cache) => cache.put(new URL(request.url).pathname, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((hit) => hit || Response.error())),
  );
});
