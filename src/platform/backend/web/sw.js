// The page's service worker: keeps one build of the game in a cache of its own, so the game
// starts and plays with no network and installs to a phone's home screen.
//
// The build (its hash and every file's SHA-256) is written in by the build; a new build is a new
// worker. Installing fetches every file of the build from the network and checks it against its
// hash: a file of another build (the server rebuilt meanwhile) fails the install and the worker
// that is there keeps serving its own build whole. A new worker waits until no page of the old
// one is open, so a page never loads files of two builds; it then drops the old builds' caches.
// The game's own files come from the cache first; anything else goes to the network.
const build = "__SM_BUILD__";
const files = __SM_FILES__;
const cacheName = "solemark-" + build;
const scope = new URL("./", self.location).href;
const page = new URL("index.html", scope).href;

async function sha256(response) {
  const digest = await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer());
  return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      for (const [name, hash] of Object.entries(files)) {
        const url = new URL(name, scope).href;
        const response = await fetch(url, { cache: "no-store" });
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        if ((await sha256(response)) !== hash) throw new Error(`${name} is of another build than ${build}`);
        await cache.put(url, response);
      }
    })().catch(async (e) => {
      await caches.delete(cacheName);
      throw e;
    }),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith("solemark-") && name !== cacheName) await caches.delete(name);
      // The page of the first visit was loaded from this very build: it may be served now.
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  // The game at any address of the scope ("/", "/?autoplay") is index.html.
  const key = request.mode === "navigate" && url.href.startsWith(scope) ? page : url.href;
  if (key !== page && !(url.href.startsWith(scope) && url.href.slice(scope.length) in files)) return;
  event.respondWith(
    (async () => {
      const cached = await (await caches.open(cacheName)).match(key);
      return cached ?? fetch(request);
    })(),
  );
});
