// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The served page's service worker: at the first visit it keeps every file of the
// page in a cache of its own, so that later visits open and run the programs with
// no network. The build writes kFiles and kCacheName below (service_worker.mjs);
// the name changes with any file, and then the new cache replaces the old one.
"use strict";

// kCacheName and kFiles: written here by the build.

const kCachePrefix = "aula-";

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCacheName);
    await cache.addAll(kFiles);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The cache first: what it holds is the page as this worker knows it. The address's
// query (?screen=nographics) does not make another page.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith((async () => {
    const cache = await caches.open(kCacheName);
    const cached = await cache.match(event.request, { ignoreSearch: true });
    if (cached) return cached;
    if (event.request.mode === "navigate") {
      try {
        return await fetch(event.request);
      } catch {
        return cache.match("./");
      }
    }
    return fetch(event.request);
  })());
});
