// SPDX-FileCopyrightText: 2026 The Velmor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site after the first visit, so that it opens and solves without a network. The
// build writes the cache's name (changed with every change of the site) and its files.
var CACHE = "velmor-@VERSION@";
var FILES = @FILES@;

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // Each file fetched anew: the cache takes nothing from an HTTP cache in between.
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: "reload"}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf("velmor-") === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The site's own files from the cache, the rest (and anything missing) from the network.
self.addEventListener("fetch", function(event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(event.request);
    });
  }));
});
