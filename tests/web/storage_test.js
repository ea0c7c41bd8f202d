// The web app's saves and downloads against what a phone's browser does to them: a second tab (or
// the installed app's window) never writes beside the first and says the game is open elsewhere,
// a tab that takes over starts from what the other stored, nothing is deleted or reverted by a
// stale tab; storage failures (quota used up, no IndexedDB, site data cleared with the tab open)
// are told to the player and retried until the progress lands; a connection lost during the first
// download is said and retried; files of two builds are caught and the page reloads once.
//
//   node tests/web/storage_test.js WEB_DIR OUT_DIR        (NODE_PATH must reach puppeteer-core)
"use strict";
const fs = require("fs");
const path = require("path");
const h = require("./harness");
const {check, sleep, waitForDump, mainScreenReady, gameReady, savedAsFound, storedFile} = h;

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error("usage: storage_test.js WEB_DIR OUT_DIR");
  process.exit(2);
}

const statusText = (page) => page.evaluate(() => {
  const s = document.getElementById("status");
  return s && s.style.display !== "none" ? document.getElementById("status-text").textContent : "";
});
const storage = (page) => page.evaluate(() => Module.letterloomStorage);

// Plays the next unfound word of the level on screen; returns it.
async function playWord(page) {
  const game = await waitForDump(page, "a game", gameReady);
  return (await h.findWord(page, game)).word;
}

async function twoTabs(browser, url) {
  const context = await browser.createBrowserContext();
  const a = await h.newPage(context);
  await a.goto(url, {waitUntil: "load"});
  await h.openGame(a);
  const w1 = await playWord(a);

  // A second tab while the first plays: it says so, starts no game and writes nothing.
  const b = await h.newPage(context);
  await b.goto(url, {waitUntil: "load"});
  await b.waitForFunction(() => /open in another tab/.test(document.getElementById("status").textContent), {timeout: 20000});
  await h.shot(b, outDir, "web-second-tab.png");
  await sleep(1000);
  const waiting = await storage(b);
  check(!waiting.leased && !waiting.ready && !(await b.evaluate(() => Module.letterloomFrames)),
        "a second tab says \"" + (await statusText(b)) + "\" and does not start the game");
  await a.bringToFront();
  const w2 = await playWord(a);
  await b.bringToFront();
  await a.bringToFront();
  let stored = await storedFile(a);
  check(savedAsFound(stored, w1) && savedAsFound(stored, w2),
        "the first tab's words '" + w1 + "' and '" + w2 + "' stay stored while the second tab is open and shown");

  // "Play here": the first tab hands over and stops; the second starts from the stored save.
  await b.bringToFront();
  await b.click("#status");
  await h.waitForFirstFrame(b);
  let d = await waitForDump(b, "the second tab's main screen", mainScreenReady);
  const inB = await h.gameFile(b);
  check(savedAsFound(inB, w1) && savedAsFound(inB, w2), "\"Play here\": the second tab starts from the first tab's stored save");
  check(/now open in another tab/.test(await statusText(a)) && (await storage(a)).handedOver,
        "the first tab says the game is now open elsewhere (" + (await statusText(a)) + ")");
  await h.shot(a, outDir, "web-handed-over.png");
  await b.bringToFront();  // the screenshot brought the other tab to the front
  await h.tap(b, d, "main.play");
  const w3 = await playWord(b);
  const w4 = await playWord(b);
  // The old fault: showing the stale tab again, or leaving it for the background, wrote its copy.
  await a.bringToFront();
  await sleep(500);
  await b.bringToFront();
  await a.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide")));
  await sleep(500);
  stored = await storedFile(b);
  check(savedAsFound(stored, w4) && stored === (await h.gameFile(b)),
        "after the stale tab was shown again and hidden, the database holds the playing tab's save ('" + w3 +
        "' and '" + w4 + "' played there)");

  // The tab that gave the lease away takes it back only once the other one is gone, and reads
  // what that one stored.
  await b.close();
  await a.bringToFront();
  await a.click("#status");
  await h.waitForFirstFrame(a);
  check(savedAsFound(await h.gameFile(a), w4), "closing that tab, the first one takes over again with its progress");

  // Closing the holder while a second tab waits: the waiting one starts from the stored save.
  const c = await h.newPage(context);
  await c.goto(url, {waitUntil: "load"});
  await c.waitForFunction(() => /open in another tab/.test(document.getElementById("status").textContent), {timeout: 20000});
  await a.bringToFront();
  d = await waitForDump(a, "the main screen", mainScreenReady);
  await h.tap(a, d, "main.play");
  const w5 = await playWord(a);
  await a.close();
  await h.waitForFirstFrame(c);
  check(savedAsFound(await h.gameFile(c), w5), "a waiting tab starts once the other closes, with its last word '" + w5 + "'");
  await context.close();
}

// The browser's database out of room: while the switch is on, every write's commit is refused as
// Chrome refuses one over the quota (the transaction aborts with QuotaExceededError).
async function quotaFull(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  await page.evaluateOnNewDocument(() => {
    const commit = IDBTransaction.prototype.commit;
    window.letterloomQuotaFull = false;
    IDBTransaction.prototype.commit = function() {
      if (!window.letterloomQuotaFull || this.mode !== "readwrite") return commit.call(this);
      Object.defineProperty(this, "error", {value: new DOMException("The quota has been exceeded.", "QuotaExceededError")});
      this.abort();
    };
  });
  await page.goto(url, {waitUntil: "load"});
  await h.openGame(page);
  const w1 = await playWord(page);
  await storedFile(page);
  await page.evaluate(() => { window.letterloomQuotaFull = true; });
  const w2 = await playWord(page);
  await page.waitForFunction(() => Module.letterloomStorage.problem === 1, {timeout: 10000});
  const d = await waitForDump(page, "the storage notice", (x) => x.storage);
  await h.shot(page, outDir, "web-storage-full.png");
  const s = await storage(page);
  // A word rewrites two files: the save and the stats beside it.
  check(s.pending === 2 && s.writesInFlight === 0 && !savedAsFound(await storedFile(page), w2),
        "a save refused for the quota stays pending with the stats, is not counted as written, and the player is told (\"" +
        d.storage + "\")");
  await page.evaluate(() => { window.letterloomQuotaFull = false; });
  await page.waitForFunction(() => Module.letterloomStorage.problem === 0 && Module.letterloomStorage.pending === 0,
                             {timeout: 20000});
  const stored = await storedFile(page);
  await waitForDump(page, "the storage notice gone", (x) => !x.storage);
  check(savedAsFound(stored, w1) && savedAsFound(stored, w2),
        "with room again the retry stores '" + w2 + "' by itself, and the notice goes");
  await context.close();
}

async function noIndexedDb(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  // As with storage turned off for the site: every database open is refused, and so are the tab's
  // sessionStorage and Web Locks.
  await page.evaluateOnNewDocument(() => {
    const open = IDBFactory.prototype.open;
    window.letterloomRestoreIndexedDb = () => { IDBFactory.prototype.open = open; };
    IDBFactory.prototype.open = function() { throw new DOMException("The operation is insecure.", "SecurityError"); };
    Object.defineProperty(window, "sessionStorage", {get() { throw new DOMException("Access is denied.", "SecurityError"); }});
    navigator.locks.request = () => Promise.reject(new DOMException("The request was denied.", "SecurityError"));
  });
  await page.goto(url, {waitUntil: "load"});
  let d = await waitForDump(page, "the main screen", (x) => mainScreenReady(x) && x.storage);
  check((await storage(page)).problem === 3,
        "with the site's storage turned off the game still starts, and says progress can't be saved (\"" + d.storage + "\")");
  await h.tap(page, d, "main.play");
  const w1 = await playWord(page);
  const pending = (await storage(page)).pending;
  check(pending >= 1, "the word stays pending while there is no database (" + pending + " files)");
  await page.evaluate(() => window.letterloomRestoreIndexedDb());
  await page.waitForFunction(() => Module.letterloomStorage.problem === 0 && Module.letterloomStorage.pending === 0,
                             {timeout: 40000});
  await waitForDump(page, "the storage notice gone", (x) => !x.storage);
  check(savedAsFound(await storedFile(page), w1), "once the database opens, the retry stores '" + w1 + "' and the notice goes");
  await context.close();
}

async function siteDataCleared(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  const cdp = await page.target().createCDPSession();
  await page.goto(url, {waitUntil: "load"});
  await h.openGame(page);
  await playWord(page);
  await storedFile(page);
  await cdp.send("Storage.clearDataForOrigin", {origin: new URL(url).origin, storageTypes: "indexeddb"});
  check((await storedFile(page)) === null, "clearing the site's data empties the database");
  const w2 = await playWord(page);
  let stored = null;
  for (const end = Date.now() + 10000; Date.now() < end && !savedAsFound(stored, w2); await sleep(200))
    stored = await storedFile(page);
  check(savedAsFound(stored, w2) && !(await storage(page)).problem,
        "after the site's data was cleared with the tab open, the next save opens the database again and lands");
  await context.close();
}

async function offlineFirstLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  await page.setRequestInterception(true);
  const dropped = {};
  page.on("request", (request) => {
    const name = new URL(request.url()).pathname.split("/").pop();
    // The connection drops twice on each of the big files, then comes back.
    if ((name === "letterloom.data" || name === "letterloom.wasm") && (dropped[name] = (dropped[name] || 0) + 1) <= 2)
      return request.abort("internetdisconnected");
    request.continue();
  });
  await page.goto(url, {waitUntil: "load"});
  await page.waitForFunction(() => /No connection/.test(document.getElementById("status").textContent), {timeout: 10000});
  const said = await statusText(page);
  await h.shot(page, outDir, "web-no-connection.png");
  await h.waitForFirstFrame(page, 30000);
  await waitForDump(page, "the main screen", mainScreenReady);
  check(true, "a first download that loses the connection says \"" + said + "\" and starts the game once it is back");
  await context.close();
}

async function twoBuilds(browser) {
  // The server already holds the next build; the page comes from before the deploy.
  const next = h.makeNextBuild(webDir, true);
  const server = await h.startServer(next.dir);
  const oldPage = fs.readFileSync(path.join(webDir, "letterloom.html"));
  try {
    for (const always of [false, true]) {
      const context = await browser.createBrowserContext();
      const page = await h.newPage(context);
      await page.setRequestInterception(true);
      let pages = 0;
      page.on("request", (request) => {
        if (request.isNavigationRequest() && (pages++ === 0 || always))
          return request.respond({status: 200, contentType: "text/html; charset=utf-8", body: oldPage});
        request.continue();
      });
      await page.goto(server.url + "?uidump=1&sw=0", {waitUntil: "load"});
      if (!always) {
        await h.waitForFirstFrame(page, 30000);
        const build = await page.evaluate(() => Module.letterloomBuild);
        check(build === next.build && pages === 2,
              "a page of the old build with the new build's files reloads once and runs the new build whole (" +
              pages + " loads)");
      } else {
        await page.waitForFunction(() => /new version/.test(document.getElementById("status").textContent), {timeout: 20000});
        await sleep(2000);
        check(pages === 2 && !(await page.evaluate(() => window.Module && Module.letterloomFrames)),
              "when the reload still finds two builds the page says so (\"" + (await statusText(page)) +
              "\") and reloads no more (" + pages + " loads)");
      }
      await context.close();
    }
  } finally {
    server.child.kill();
    next.remove();
  }
}

h.runCases(webDir, [twoTabs, quotaFull, noIndexedDb, siteDataCleared, offlineFirstLoad, twoBuilds]);
