// The web app as a phone holds it: the layout follows the real viewport in landscape and through
// rotations (never one axis scaled alone), the controls keep clear of the safe-area insets, the
// browser's back button is the game's back key and leaves only from the main screen, sound stops
// while the page is hidden and comes back with it, the daily countdown stays right across a hidden
// period, and the page asks for persistent storage once a level is completed.
//
//   node tests/web/shell_test.js WEB_DIR OUT_DIR        (NODE_PATH must reach puppeteer-core)
"use strict";
const h = require("./harness");
const {viewport, landscape, check, sleep, waitForDump, mainScreenReady, gameReady} = h;

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error("usage: shell_test.js WEB_DIR OUT_DIR");
  process.exit(2);
}

// The canvas's drawing buffer against its size on the page: equal ratios, or the picture is
// stretched along one axis.
function canvasShape(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
            dpr: devicePixelRatio};
  });
}

function sameShape(s) {
  return Math.abs(s.width - s.cssWidth * s.dpr) <= 1 && Math.abs(s.height - s.cssHeight * s.dpr) <= 1;
}

async function landscapeAndRotation(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context, false, landscape);
  await page.goto(url, {waitUntil: "load"});
  let d = await waitForDump(page, "the main screen in landscape", mainScreenReady);
  let shape = await canvasShape(page);
  check(sameShape(shape) && shape.cssWidth === 844 && shape.cssHeight === 390,
        "in landscape the game draws at the viewport's own shape (" + shape.width + "x" + shape.height + " for " +
        shape.cssWidth + "x" + shape.cssHeight + " at " + shape.dpr + "x)");
  check(d.size[0] === 844 && d.size[1] === 390, "the game lays out for 844x390 (" + d.size.join("x") + ")");
  await h.shot(page, outDir, "web-landscape-main.png");
  await h.tap(page, d, "main.play");
  let game = await waitForDump(page, "a game in landscape", gameReady);
  await h.shot(page, outDir, "web-landscape-game.png");
  const first = await h.findWord(page, game);
  check(true, "in landscape a drag finds '" + first.word + "'");

  // Turned to portrait mid-level and back: the layout follows each time and play goes on.
  await page.setViewport(viewport);
  game = await waitForDump(page, "the game in portrait", (x) => gameReady(x) && x.size[1] === 844);
  shape = await canvasShape(page);
  check(sameShape(shape) && shape.width === 1170 && shape.height === 2532,
        "turned to portrait the canvas follows (" + shape.width + "x" + shape.height + ")");
  const second = await h.findWord(page, game);
  check(true, "after the turn a drag finds '" + second.word + "'");
  await page.setViewport(landscape);
  d = await waitForDump(page, "the game in landscape again", (x) => x.screen === "game" && x.size[0] === 844);
  shape = await canvasShape(page);
  check(sameShape(shape), "turned back to landscape the canvas follows (" + shape.width + "x" + shape.height + ")");
  await context.close();
}

async function safeAreaInsets(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  const cdp = await page.target().createCDPSession();
  const insets = {top: 47, bottom: 34, left: 0, right: 0};
  await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets});
  await page.goto(url, {waitUntil: "load"});
  let d = await waitForDump(page, "the main screen with insets", mainScreenReady);
  await h.shot(page, outDir, "web-insets-main.png");
  // Round buttons are about 36 px across at this size: their centres must sit that far inside.
  const clearTop = (name, dump) => dump.buttons[name][1] - 18 >= insets.top;
  const clearBottom = (name, dump) => dump.buttons[name][1] + 18 <= viewport.height - insets.bottom;
  check(clearTop("main.settings", d), "the settings control sits below a 47 px top inset (centre at y " +
        d.buttons["main.settings"][1] + ")");
  check(clearBottom("main.rate", d), "the bottom row sits above a 34 px bottom inset (centre at y " +
        d.buttons["main.rate"][1] + ")");
  await h.tap(page, d, "main.play");
  d = await waitForDump(page, "a game with insets", gameReady);
  await h.shot(page, outDir, "web-insets-game.png");
  check(clearTop("game.back", d), "the game's back control sits below the top inset (centre at y " +
        d.buttons["game.back"][1] + ")");
  await context.close();
}

async function backButton(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  await page.goto(url, {waitUntil: "load"});
  const ours = () => page.url().startsWith(url.split("?")[0]);
  const back = () => page.goBack({timeout: 5000}).catch(() => null);
  let d = await waitForDump(page, "the main screen", mainScreenReady);
  await h.tap(page, d, "main.play");
  await waitForDump(page, "a game", gameReady);
  const seen = [];
  for (let was = "game"; seen.length < 4 && was !== "main";) {
    await back();
    if (!ours()) break;
    d = await waitForDump(page, "the screen before " + was, (x) => !x.animating && x.screen !== was);
    seen.push(was = d.screen);
  }
  check(ours() && seen[seen.length - 1] === "main",
        "the browser's back button goes back through the game's screens (" + ["game", ...seen].join(" > ") + ")");
  d = await waitForDump(page, "the main screen", mainScreenReady);
  await h.tap(page, d, "main.settings");
  await waitForDump(page, "the settings panel", (x) => x.buttons["settings.close"]);
  await back();
  d = await waitForDump(page, "the settings panel closed", (x) => !x.buttons["settings.close"]);
  check(ours() && d.screen === "main", "back closes the settings panel and stays on the main screen");
  await back();
  await page.waitForFunction((app) => !location.href.startsWith(app), {timeout: 5000}, url.split("?")[0])
    .catch(() => {});
  check(!ours(), "back on the main screen leaves the app (now at " + page.url() + ")");
  await context.close();
}

async function soundAndCountdown(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  await page.goto(url, {waitUntil: "load"});
  await h.waitForFirstFrame(page);
  // A daily puzzle played today: the main screen counts down to the next one.
  const tomorrow = new Date(Date.now() + 86400000);
  const ymd = tomorrow.getFullYear() + String(tomorrow.getMonth() + 1).padStart(2, "0") +
              String(tomorrow.getDate()).padStart(2, "0");
  await h.installSave(page, JSON.stringify({currentHints: 3, activeCategory: "", activeLevelIndex: 0,
                                            ActiveDailyPuzzleIndex: -1, NextDailyPuzzleAt: ymd,
                                            LevelsToCompleteBeforeAd: 3, savedBoardStates: [], completedLevels: []}));
  await page.reload({waitUntil: "load"});
  let d = await waitForDump(page, "the countdown", (x) => mainScreenReady(x) && x.countdown);
  // Seconds left plus the time now: the moment counted down to, which must not move.
  const target = (text) => {
    const [hh, mm, ss] = text.split(":").map(Number);
    return Date.now() / 1000 + hh * 3600 + mm * 60 + ss;
  };
  const before = target(d.countdown);
  await page.touchscreen.tap(5, 420);  // a gesture: the browser lets sound start
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running",
                             {timeout: 5000});
  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === "hidden", {timeout: 5000});
  const hidden = await page.evaluate(() => Module.SDL2.audioContext.state);
  check(hidden === "suspended", "sound stops while the page is hidden (" + hidden + ")");
  await sleep(3000);
  await page.bringToFront();
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", {timeout: 5000});
  check(true, "sound comes back with the page");
  await sleep(300);
  d = await waitForDump(page, "the countdown again", (x) => x.countdown);
  const after = target(d.countdown);
  check(Math.abs(after - before) <= 2, "the countdown stays right across 3 s hidden (" + d.countdown + ", off by " +
        (after - before).toFixed(1) + " s)");
  await other.close();
  await context.close();
}

async function persistentStorage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await h.newPage(context);
  // Count the page's requests; the browser's own answer is not what is checked here.
  await page.evaluateOnNewDocument(() => {
    window.letterloomPersistCalls = 0;
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => { window.letterloomPersistCalls++; return Promise.resolve(true); };
  });
  await page.goto(url, {waitUntil: "load"});
  let game = await h.openGame(page);
  const words = game.solution.length;
  await h.findWord(page, game);
  check(await page.evaluate(() => window.letterloomPersistCalls) === 0, "no storage request before a level is done");
  while (true) {
    game = await waitForDump(page, "the next word", (x) => (gameReady(x) || x.overlay) && !x.animating);
    if (game.overlay || game.screen !== "game") break;
    await h.findWord(page, game);
  }
  await page.waitForFunction(() => window.letterloomPersistCalls > 0, {timeout: 10000});
  await sleep(1000);
  const calls = await page.evaluate(() => window.letterloomPersistCalls);
  check(calls === 1, "completing the first level (" + words + " words) asks once for persistent storage (" + calls + ")");
  await page.reload({waitUntil: "load"});
  await page.waitForFunction(() => window.letterloomPersistCalls === 1, {timeout: 10000});
  check(true, "a returning player with a completed level asks again at start-up");
  await context.close();
}

h.runCases(webDir, [landscapeAndRotation, safeAreaInsets, backButton, soundAndCountdown, persistentStorage]);
