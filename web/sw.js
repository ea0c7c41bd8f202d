// The service worker of one build of the web app. It caches every file of its build under a
// cache named after the build's content hash and answers the page from there, so the game starts
// and plays with the network off. A file is only kept when its digest is the one this build
// recorded: a server already holding a newer build makes the install fail instead of mixing the
// two. A new worker waits until no page uses the old one (or until the page offers the player the
// new version and the player takes it), then removes the other builds' caches.
"use strict";
var BUILD = "@BUILD@";
var CACHE = "letterloom-" + BUILD;
var FILES = @FILES@;  // [[path relative to this worker, sha-256 hex], ...]
var PATHS = new Set(FILES.map(function(f) { return f[0]; }));

function hex(buffer) {
  return Array.from(new Uint8Array(buffer)).map(function(b) { return b.toString(16).padStart(2, "0"); }).join("");
}

function cacheFile(cache, file) {
  // The page has just loaded most of these under the same versioned names: the browser's cache may
  // answer (the digest check below holds either way).
  return fetch(file[0] + "?v=" + BUILD).then(function(response) {
    if (!response.ok) throw new Error(file[0] + ": HTTP " + response.status);
    return response.clone().arrayBuffer().then(function(body) {
      return crypto.subtle.digest("SHA-256", body);
    }).then(function(digest) {
      if (hex(digest) !== file[1]) throw new Error(file[0] + " belongs to another build");
      return cache.put(file[0], response);
    });
  });
}

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return Promise.all(FILES.map(function(file) { return cacheFile(cache, file); }));
  }).catch(function(e) {
    return caches.delete(CACHE).then(function() { throw e; });
  }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf("letterloom-") === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener("fetch", function(event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  var scope = new URL("./", self.location.href);
  // Other servers (remote configuration, adverts) are the network's business.
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var path = url.pathname.slice(scope.pathname.length) || "letterloom.html";
  if (!PATHS.has(path)) return;
  // A page of another build asking for its own files gets none of this build's.
  var version = url.searchParams.get("v");
  if (version && version !== BUILD) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(path);
  }).then(function(hit) {
    return hit || fetch(request);
  }));
});

// The page's "New version — tap to reload": this worker takes over now instead of waiting.
self.addEventListener("message", function(event) {
  if (event.data && event.data.letterloom === "take-over") self.skipWaiting();
});
