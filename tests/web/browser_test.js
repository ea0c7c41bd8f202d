// The web app in headless Chromium at a phone's viewport (390x844, touch, device scale factor 3):
// the main screen draws, PLAY opens a game, a touch drag finds a word, the page's storage records
// it at once (closing the tab right away loses nothing), a reload keeps the progress, and with
// the server gone and the network off a reload still starts the game and plays a word, and the
// remote configuration and a house banner come through the page's fetch. The stats and settings
// panels and a daily puzzle with SHARE (the Web Share API, else the clipboard) are played too.
// Writes screenshots and the measured figures (first visit's transfer, first frame, frame times
// while dragging) into OUT_DIR.
//
//   node tests/web/browser_test.js WEB_DIR OUT_DIR        (NODE_PATH must reach puppeteer-core)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");
const {repo, viewport, log, check, sleep, uiDump, waitForDump, mainScreenReady, waitForFirstFrame, savedAsFound, openGame, findWord,
       traceWord, percentile, newPage} = h;

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error("usage: browser_test.js WEB_DIR OUT_DIR");
  process.exit(2);
}
const figures = {};
const startServer = (upstream, dir = webDir, port = 0) => h.startServer(dir, upstream, port);
const startProcess = h.startProcess;
const shot = (page, name) => h.shot(page, outDir, name);
const storedSave = (page) => h.storedFile(page, "save.dat");

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  let server = await startServer();
  const url = server.url + "?uidump=1";
  log("serving " + server.url);
  const browser = await h.launchBrowser();
  try {
    // First visit: everything comes over the network.
    let page = await newPage(browser, true);
    await page.goto(url, {waitUntil: "load"});
    figures.firstFrameMs = Math.round(await waitForFirstFrame(page));
    let d = await waitForDump(page, "the main screen", (x) => x.screen === "main" && !x.animating && x.buttons["main.play"]);
    const mainShot = await shot(page, "web-main.png");
    const [playX, playY] = d.buttons["main.play"].map((v) => Math.round(v * viewport.deviceScaleFactor));
    const playColour = mainShot.at(playX - 60, playY);
    check(mainShot.width === 1170 && mainShot.height === 2532,
          "the canvas fills the phone screen at full resolution (" + mainShot.width + "x" + mainShot.height + ")");
    check(playColour[0] > 200 && playColour[1] > 130 && playColour[1] < 200 && playColour[2] < 110,
          "the main screen is drawn: the PLAY button is orange where the game says it is " + JSON.stringify(playColour));
    check(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight &&
                                     document.scrollingElement.scrollWidth <= innerWidth),
          "the page itself does not scroll");
    const order = await page.evaluate(() => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      const fetches = performance.getEntriesByType("resource").filter((r) => /letterloom\.(js|wasm|data)/.test(r.name));
      return {paint: paint ? paint.startTime : null, fetches: fetches.map((r) => r.startTime)};
    });
    check(order.paint !== null && order.fetches.length === 3 && order.fetches.every((t) => t >= order.paint),
          "the page's first paint comes before the game's downloads start " + JSON.stringify(order));
    figures.firstVisitBytes = page.transferred;

    let game = await openGame(page);
    check(game.screen === "game", "a tap on PLAY opens a game");
    const first = await findWord(page, game);
    figures.dragFrameMs = first.frames;
    check(true, "a touch drag across '" + first.word + "' finds it");
    // Closing the tab right after the word was found must lose nothing.
    await page.close();
    page = await newPage(browser, false);
    await page.goto(url, {waitUntil: "load"});
    await waitForFirstFrame(page);
    check(savedAsFound(await storedSave(page), first.word),
          "the browser's storage records '" + first.word + "' as found, though the tab was closed at once");
    check(savedAsFound(await page.evaluate(() => Module.letterloomReadFile("/persistent/save.dat")), first.word),
          "the game reads the saved progress at start-up");
    game = await openGame(page);
    check(!game.solution.some((s) => s.word === first.word), "after the reload the game goes on with '" + first.word + "' found");
    // The picture of a game in progress: one word found, the next one half traced.
    const [from, to] = game.solution[0].points;
    await page.touchscreen.touchStart(from[0], from[1]);
    for (let s = 1; s <= 6; s++) await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * s / 6, from[1] + (to[1] - from[1]) * s / 6);
    await sleep(300);
    await shot(page, "web-game.png");
    await page.touchscreen.touchEnd();

    // Offline: the service worker must hold every file of this build, and only this build.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, {timeout: 20000});
    const caches = await page.evaluate(async () => ({names: await caches.keys(), build: Module.letterloomBuild}));
    check(caches.names.length === 1 && caches.names[0] === "letterloom-" + caches.build,
          "one cache, named after this build (" + caches.names.join(", ") + ")");
    server.child.kill();
    server = null;
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "load"});
    await waitForFirstFrame(page);
    game = await openGame(page);
    const offline = await findWord(page, game);
    check(savedAsFound(await storedSave(page), offline.word), "offline, the game starts and '" + offline.word + "' is found and saved");

    // A new build on the same address: a page of the old build still gets only the old build's
    // files, and once no page uses it the new worker takes over with only its own cache.
    const port = new URL(url).port;
    const next = h.makeNextBuild(webDir);
    await page.setOfflineMode(false);
    server = await startServer(null, next.dir, port);
    await page.close();
    page = await newPage(browser, false);
    await page.goto(url, {waitUntil: "load"});
    await waitForFirstFrame(page);
    check(await page.evaluate(() => Module.letterloomBuild) === caches.build,
          "with a new build on the server, the open app still runs its own build whole");
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.waiting)),
                               {timeout: 30000, polling: 200});
    // Once the new build is installed, the main screen offers it; a tap reloads into it.
    d = await waitForDump(page, "the offer of the new version", (x) => mainScreenReady(x) && x.buttons["main.reload"]);
    await shot(page, "web-update.png");
    await h.tap(page, d, "main.reload");
    await page.waitForFunction((b) => window.Module && Module.letterloomBuild === b && Module.letterloomFrames &&
                                      Module.letterloomFrames.count > 0, {timeout: 20000}, next.build);
    await page.waitForFunction(() => navigator.serviceWorker.controller, {timeout: 20000});
    const after = await page.evaluate(async () => ({names: await caches.keys(), build: Module.letterloomBuild}));
    check(after.build === next.build && after.names.length === 1 && after.names[0] === "letterloom-" + next.build,
          "\"New version \u2014 tap to reload\" on the main screen loads the new build, and its cache replaced the old one (" +
          after.names.join(", ") + ")");
    await page.close();
    server.child.kill();
    server = null;
    next.remove();

    // Measurement: the 7x7 board (the last level of a category far into the catalogue), reached
    // through a save written into the page's storage, then dragged across its longest word.
    server = await startServer();
    const context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.setViewport(viewport);
    const bigUrl = server.url + "?uidump=1";
    await page.goto(bigUrl, {waitUntil: "load"});
    await waitForFirstFrame(page);
    await page.evaluate((text) => {
      FS.writeFile("/persistent/save.dat", text);
      Module.letterloomPersist("/persistent/save.dat");
    }, h.bigBoardSave());
    await storedSave(page);
    await page.reload({waitUntil: "load"});
    game = await openGame(page);
    const longest = game.solution.reduce((a, b) => (b.points.length > a.points.length ? b : a));
    const side = Math.ceil(Math.sqrt(game.solution.reduce((n, w) => n + w.points.length, 0)));
    figures.bigBoardSide = side;
    figures.bigBoardWord = longest.word;
    await page.evaluate(() => {
      window.letterloomRaf = [];
      const tick = (t) => { window.letterloomRaf.push(t); if (window.letterloomRaf.length < 2000) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      return true;
    });
    figures.bigDragFrameMs = await traceWord(page, longest);
    await shot(page, "web-game-7x7.png");
    figures.bigDragRafMs = await page.evaluate(() => window.letterloomRaf.slice(1).map((t, i) => t - window.letterloomRaf[i]));
    await page.touchscreen.touchEnd().catch(() => {});
    await context.close();
    server.child.kill();

    // The stats panel, the settings with their comfort switches, a daily puzzle with its theme as
    // the clue, its completion with SHARE, and SHARE from the main screen: through the Web Share API
    // where the browser has it, else the clipboard.
    server = await startServer();
    const extras = await browser.createBrowserContext();
    page = await extras.newPage();
    await page.setViewport(viewport);
    await page.goto(server.url + "?uidump=1&sw=0", {waitUntil: "load"});
    d = await waitForDump(page, "the main screen", (x) => x.screen === "main" && !x.animating && x.buttons["main.stats"]);
    await h.tap(page, d, "main.stats");
    d = await waitForDump(page, "the stats panel", (x) => x.buttons["stats.close"]);
    await sleep(200);
    await shot(page, "web-stats.png");
    await h.tap(page, d, "stats.close");
    d = await waitForDump(page, "the stats panel closed", (x) => !x.buttons["stats.close"]);
    await h.tap(page, d, "main.settings");
    d = await waitForDump(page, "the settings panel", (x) => x.buttons["settings.tapLetters"]);
    await h.tap(page, d, "settings.largerText");
    await sleep(300);
    await shot(page, "web-settings.png");
    await h.tap(page, d, "settings.largerText");
    await h.tap(page, d, "settings.close");
    d = await waitForDump(page, "the settings panel closed", (x) => !x.buttons["settings.close"]);
    await h.tap(page, d, "main.daily");
    game = await waitForDump(page, "the daily puzzle", (x) => x.screen === "game" && !x.animating && x.solution.length > 0);
    await sleep(200);
    await shot(page, "web-daily.png");
    while (game.solution.length > 0) {
      const entry = game.solution[0];
      await traceWord(page, entry);
      game = await waitForDump(page, "'" + entry.word + "' found",
                               (x) => x.overlay || (x.screen === "game" && !x.solution.some((w) => w.word === entry.word)));
      if (game.overlay) break;
    }
    d = await waitForDump(page, "the completion with SHARE", (x) => x.overlay && x.buttons["complete.share"]);
    await sleep(350);
    await shot(page, "web-daily-complete.png");
    // SHARE with the Web Share API: the page hands it the result.
    await page.evaluate(() => {
      window.letterloomShared = [];
      Object.defineProperty(navigator, "share", {configurable: true, value: (data) => {
        window.letterloomShared.push(data.text);
        return Promise.resolve();
      }});
    });
    d = await waitForDump(page, "the main screen's SHARE", (x) => x.screen === "main" && !x.overlay && x.buttons["main.share"]);
    await shot(page, "web-main-after-daily.png");
    await h.tap(page, d, "main.share");
    await page.waitForFunction(() => window.letterloomShared.length === 1, {timeout: 5000});
    const sharedText = await page.evaluate(() => window.letterloomShared[0]);
    check(/^Letterloom daily · .+\n[\u{1F7E9}\u{1F7E8}\u{1F7E7}]+\nWords \d+\/\d+ · /u.test(sharedText),
          "SHARE hands the page's share sheet a spoiler-free result (" + JSON.stringify(sharedText) + ")");
    // Without it, the clipboard.
    await page.evaluate(() => {
      Object.defineProperty(navigator, "share", {configurable: true, value: undefined});
      Object.defineProperty(navigator, "clipboard", {configurable: true, value: {writeText: (text) => {
        window.letterloomShared.push("clipboard:" + text);
        return Promise.resolve();
      }}});
    });
    await h.tap(page, d, "main.share");
    await page.waitForFunction(() => window.letterloomShared.length === 2, {timeout: 5000});
    check(await page.evaluate(() => window.letterloomShared[1]) === "clipboard:" + sharedText,
          "without a share sheet the same result goes to the clipboard");
    const storedStats = await h.storedFile(page, "stats.json");
    check(Boolean(storedStats) && /"dailySolved":1\b/.test(storedStats) && /"currentStreak":1\b/.test(storedStats),
          "the stats (a daily solved, a streak of one day) are kept in the browser's storage beside the save");
    await extras.close();
    server.child.kill();
    server = null;

    // Remote configuration and house adverts through the page's fetch: the local configuration
    // server behind the page's own origin; its configuration leads to a banner advert on screen.
    const config = await startProcess("scripts/config-server", ["--port", "0"], /listening on (\S+)/);
    try {
      server = await startServer(config.url);
      const origin = new URL(server.url).origin;
      const adsContext = await browser.createBrowserContext();
      page = await adsContext.newPage();
      await page.setViewport(viewport);
      await page.goto(server.url + "?uidump=1&sw=0&config=" + encodeURIComponent(origin + "/lumacrest/android"),
                      {waitUntil: "load"});
      d = await waitForDump(page, "the banner advert", (x) => x.screen === "main" && x.buttons["ad.banner"], 20000);
      check(Boolean(d.buttons["ad.banner"]), "the remote configuration and a house banner arrive through the page's fetch");
      await shot(page, "web-banner.png");
      // The mouse plays too: a click on PLAY, then a drag with the button held.
      // With the adverts configured, an interstitial may come first (closed with its control).
      await page.mouse.click(...d.buttons["main.play"]);
      game = await waitForDump(page, "a game or an advert after a click",
                               (x) => (x.advert && x.buttons["ad.close"]) || (x.screen === "game" && !x.animating && x.solution.length > 0));
      if (game.advert) {
        await page.mouse.click(...game.buttons["ad.close"]);
        game = await waitForDump(page, "a game after the advert",
                                 (x) => !x.advert && x.screen === "game" && !x.animating && x.solution.length > 0);
      }
      const byMouse = game.solution[0];
      await page.mouse.move(...byMouse.points[0]);
      await page.mouse.down();
      for (const p of byMouse.points.slice(1)) await page.mouse.move(p[0], p[1], {steps: 6});
      await page.mouse.up();
      await waitForDump(page, "'" + byMouse.word + "' found by mouse",
                        (x) => x.screen !== "game" || !x.solution.some((w) => w.word === byMouse.word));
      check(true, "a mouse click opens a game and a mouse drag finds '" + byMouse.word + "'");
      await adsContext.close();
    } finally {
      config.child.kill();
      server.child.kill();
      server = null;
    }

    // The fetch client's failure rules, seen through the game's log: each case is one server
    // behaviour and the line the game must write for it (no banner follows any of them).
    const failures = [
      {args: ["--oversized"], path: "/lumacrest/android", what: "a configuration past the size cap fails there",
       line: /^\[error\] remote configuration: the answer is larger than \d+ bytes$/},
      {args: ["--stall"], path: "/lumacrest/android", what: "a server that never answers fails at the connect time-out",
       line: /^\[error\] remote configuration: no answer from \S+ within \d+ ms$/},
      {args: [], path: "/no/such/document", what: "an error status is a completed answer, reported with it",
       line: /^\[error\] remote configuration: HTTP\/1\.1 404 from \S+$/},
    ];
    for (const c of failures) {
      const failing = await startProcess("scripts/config-server", ["--port", "0", ...c.args], /listening on (\S+)/);
      try {
        server = await startServer(failing.url);
        const failContext = await browser.createBrowserContext();
        page = await failContext.newPage();
        const lines = [];
        page.on("console", (m) => lines.push(m.text()));
        await page.setViewport(viewport);
        await page.goto(server.url + "?uidump=1&sw=0&config=" + encodeURIComponent(new URL(server.url).origin + c.path),
                        {waitUntil: "load"});
        const end = Date.now() + 20000;
        while (Date.now() < end && !lines.some((l) => c.line.test(l))) await sleep(100);
        d = await uiDump(page);
        check(lines.some((l) => c.line.test(l)) && d && !d.buttons["ad.banner"],
              c.what + " (" + (lines.find((l) => c.line.test(l)) || lines.filter((l) => l.startsWith("[error]")).join(" | ")) + ")");
        await failContext.close();
      } finally {
        failing.child.kill();
        if (server) server.child.kill();
        server = null;
      }
    }
  } finally {
    await h.closeBrowser(browser);
    if (server) server.child.kill();
  }

  const stats = (values) => ({n: values.length, median: +percentile(values, 0.5).toFixed(2),
                               p95: +percentile(values, 0.95).toFixed(2), max: +Math.max(...values).toFixed(2)});
  const summary = {
    firstVisitBytes: figures.firstVisitBytes,
    firstFrameMs: figures.firstFrameMs,
    dragFrameMs: stats(figures.dragFrameMs || []),
    bigBoard: figures.bigBoardSide + "x" + figures.bigBoardSide + ", traced " + figures.bigBoardWord,
    bigDragFrameMs: stats(figures.bigDragFrameMs || []),
    bigDragAnimationFrameIntervalMs: stats(figures.bigDragRafMs || []),
  };
  fs.writeFileSync(path.join(outDir, "web-figures.json"), JSON.stringify(summary, null, 2) + "\n");
  log("figures: " + JSON.stringify(summary));
  log("passed");
}

main().catch((e) => {
  console.error("test-web: FAILED: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
