// What the web app's browser tests and measurements share: the app's server (scripts/web/serve.py),
// the system's chromium through puppeteer-core at a phone's viewport, the game's UI dump read from
// the page, touch drags across a word's tiles, the save as the browser's database holds it, and a
// small PNG reader for looking at screenshots.
"use strict";
const {spawn} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const repo = path.resolve(__dirname, "../..");
const viewport = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const landscape = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

function log(text) { console.log("test-web: " + text); }
function check(ok, what) {
  if (!ok) throw new Error(what);
  log("ok - " + what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- servers ----
// Starts a server script that prints its address first; resolves with the process and the address.
function startProcess(script, args, pattern) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(repo, script), ...args], {stdio: ["ignore", "pipe", "ignore"]});
    child.stdout.once("data", (d) => resolve({child, url: pattern.exec(String(d))[1]}));
    child.once("exit", (code) => reject(new Error(script + " stopped (" + code + ")")));
  });
}

function startServer(dir, upstream, port = 0) {
  const args = ["--port", String(port), "--dir", dir];
  if (upstream) args.push("--upstream", upstream);
  return startProcess("scripts/web/serve.py", args, /^(\S+)/);
}

// ---- the browser ----
async function launchBrowser(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "letterloom-chromium-"));
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
                ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                          headless: "new", userDataDir: profile, args});
  browser.profile = profile;
  return browser;
}

async function closeBrowser(browser) {
  await browser.close().catch(() => {});
  fs.rmSync(browser.profile, {recursive: true, force: true});
}

// A tab at the phone's viewport that logs the page's errors. With `withNetworkCount`,
// page.transferred counts the bytes that came over the wire.
async function newPage(browserOrContext, withNetworkCount = false, size = viewport) {
  const page = await browserOrContext.newPage();
  await page.setViewport(size);
  page.on("pageerror", (e) => log("page error: " + e.message));
  page.on("console", (m) => { if (m.type() === "error") log("console error: " + m.text()); });
  if (withNetworkCount) {
    const cdp = await page.target().createCDPSession();
    await cdp.send("Network.enable");
    page.transferred = 0;
    cdp.on("Network.loadingFinished", (e) => { page.transferred += e.encodedDataLength; });
  }
  return page;
}

// ---- a small PNG reader (8-bit RGB/RGBA, as Chromium writes them) for looking at pixels ----
function readPng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("unexpected PNG format");
      channels = {2: 3, 6: 4}[data[9]];
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let p;
      if (filter === 0) p = 0;
      else if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (v + p) & 255;
    }
  }
  return {width, height, at: (x, y) => Array.from(pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3))};
}

// Screenshot into `dir`; returns the decoded picture.
async function shot(page, dir, name) {
  const file = path.join(dir, name);
  await page.screenshot({path: file});
  log("wrote " + file);
  return readPng(fs.readFileSync(file));
}

// ---- the game's state, as the page shows it ----
async function uiDump(page) {
  const text = await page.evaluate(() => window.Module && Module.letterloomReadFile && Module.letterloomReadFile("/tmp/ui.json"));
  return text ? JSON.parse(text) : null;
}

async function waitForDump(page, what, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let d = null;
  while (Date.now() < end) {
    d = await uiDump(page).catch(() => null);
    if (d && test(d)) return d;
    await sleep(50);
  }
  throw new Error("timed out waiting for " + what + "; the screen says " + JSON.stringify(d));
}

async function waitForFirstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.Module && Module.letterloomFrames && Module.letterloomFrames.count > 0,
                             {timeout});
  return page.evaluate(() => Module.letterloomFrames.firstDrawnAt);
}

const mainScreenReady = (d) => d.screen === "main" && !d.animating && d.buttons["main.play"];
const gameReady = (d) => d.screen === "game" && !d.animating && !d.overlay && d.solution.length > 0;

// A file of the data folder as the browser's database holds it (not the game's in-memory copy),
// once the page's writes have landed; null when there is none.
async function storedFile(page, name = "save.dat") {
  await page.waitForFunction(() => !window.Module || !Module.letterloomStorage || Module.letterloomStorage.writesInFlight === 0,
                             {timeout: 10000});
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/persistent");
    let missing = false;  // no database at all: looking must not create one
    open.onerror = () => (missing ? resolve(null) : reject(open.error));
    open.onupgradeneeded = () => {
      missing = true;
      open.transaction.abort();
    };
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null), db.close();
      const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/persistent/" + file);
      get.onsuccess = () => {
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        db.close();
      };
      get.onerror = () => reject(get.error);
    };
  }), name);
}

// Puts `text` in place as the save, in the game's folder and the browser's database, for the next
// start of the page to read.
async function installSave(page, text) {
  await page.evaluate((t) => {
    FS.writeFile("/persistent/save.dat", t);
    Module.letterloomPersist("/persistent/save.dat");
  }, text);
  await storedFile(page);
}

// The game's in-memory copy of a file of its data folder, or null.
function gameFile(page, name = "save.dat") {
  return page.evaluate((file) => Module.letterloomReadFile("/persistent/" + file), name);
}

// True when the save records `word` as found, as the desktop end-to-end test reads it.
function savedAsFound(text, word) {
  if (!text) return false;
  const m = new RegExp('"words":\\[([^\\]]*"' + word + '"[^\\]]*)\\],"foundWords":\\[([^\\]]*)\\]').exec(text);
  if (!m) return false;
  const words = m[1].split(",").map((w) => w.replace(/"/g, ""));
  const found = m[2].split(",");
  return found[words.indexOf(word)] === "True";
}

async function tap(page, dump, name) {
  const at = dump.buttons[name];
  if (!at) throw new Error("no control " + name + " on screen: " + JSON.stringify(dump));
  await page.touchscreen.tap(at[0], at[1]);
}

// Drags a finger across the word's tiles in small steps; returns the frame times seen meanwhile.
// With `release` false the finger stays down.
async function traceWord(page, entry, release = true) {
  const points = entry.points;
  await page.evaluate(() => { Module.letterloomFrames.recentMs = []; });
  await page.touchscreen.touchStart(points[0][0], points[0][1]);
  let [px, py] = points[0];
  for (const [x, y] of points.slice(1)) {
    for (let s = 1; s <= 6; s++) {
      await page.touchscreen.touchMove(px + (x - px) * s / 6, py + (y - py) * s / 6);
      await sleep(16);
    }
    [px, py] = [x, y];
  }
  await sleep(50);
  const frames = await page.evaluate(() => Module.letterloomFrames.recentMs.slice());
  if (release) await page.touchscreen.touchEnd();
  return frames;
}

async function openGame(page) {
  const main = await waitForDump(page, "the main screen", mainScreenReady);
  await tap(page, main, "main.play");
  return waitForDump(page, "a game", gameReady);
}

async function findWord(page, game, index = 0) {
  const entry = game.solution[index];
  const frames = await traceWord(page, entry);
  await waitForDump(page, "'" + entry.word + "' found",
                    (d) => d.screen !== "game" || !d.solution.some((s) => s.word === entry.word));
  return {word: entry.word, frames};
}

// A second build of the same game, packaged like the first (so every file is listed again under a
// new build name): the page's files with another manifest text, and with `changedData` a data file
// with bytes appended (still read the same by the game's code, but another file). Returns its
// folder and build name.
function makeNextBuild(webDir, changedData = false) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "letterloom-next-"));
  const page = path.join(dir, "page");
  fs.cpSync(path.join(repo, "web"), page, {recursive: true});
  const manifest = path.join(page, "manifest.webmanifest");
  fs.writeFileSync(manifest, fs.readFileSync(manifest, "utf8").replace("Trace the hidden", "Trace, again, the hidden"));
  const game = path.join(dir, "game");
  fs.mkdirSync(game);
  for (const name of ["letterloom.js", "letterloom.wasm", "letterloom.data"]) fs.copyFileSync(path.join(webDir, name), path.join(game, name));
  if (changedData) fs.appendFileSync(path.join(game, "letterloom.data"), Buffer.alloc(64, 0x2a));
  const out = path.join(dir, "web");
  require("child_process").execFileSync("python3", [path.join(repo, "web/package.py"), "--game", game, "--page", page, "--out", out]);
  return {dir: out, build: fs.readFileSync(path.join(out, "build.txt"), "utf8").trim(),
          remove: () => fs.rmSync(dir, {recursive: true, force: true})};
}

// A test of cases, each `async (browser, url)` on one browser and the app served from `webDir`
// (the address asks for the UI dump and no service worker). WEB_TEST_ONLY=name,name runs only
// those cases (to look at one). Exits 1 with the error when a case fails.
function runCases(webDir, cases) {
  const only = (process.env.WEB_TEST_ONLY || "").split(",").filter(Boolean);
  (async () => {
    const server = await startServer(webDir);
    const browser = await launchBrowser();
    try {
      for (const c of cases)
        if (!only.length || only.includes(c.name)) await c(browser, server.url + "?uidump=1&sw=0");
    } finally {
      await closeBrowser(browser);
      server.child.kill();
    }
    log("passed");
  })().catch((e) => {
    console.error("test-web: FAILED: " + (e && e.stack ? e.stack : e));
    process.exit(1);
  });
}

function percentile(values, p) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

// A save that has played every level before the first full 7x7 board (49 letters).
function bigBoardSave() {
  const scene = JSON.parse(fs.readFileSync(path.join(repo, "assets/scene.json"), "utf8"));
  const completed = [];
  for (const c of scene.categories) {
    const letters = c.levelInfos.map((l) => l.words.join("").length);
    const big = letters.indexOf(49);
    if (big >= 0) {
      return JSON.stringify({currentHints: 3, activeCategory: c.name, activeLevelIndex: big,
                             ActiveDailyPuzzleIndex: -1, NextDailyPuzzleAt: "00010101", LevelsToCompleteBeforeAd: 3,
                             savedBoardStates: [], completedLevels: completed});
    }
    c.levelInfos.forEach((l, i) => completed.push(c.name + "_" + i));
  }
  throw new Error("no full 7x7 level in the catalogue");
}

module.exports = {
  repo, viewport, landscape, log, check, sleep, startProcess, startServer, launchBrowser, closeBrowser, newPage,
  readPng, shot, uiDump, waitForDump, waitForFirstFrame, mainScreenReady, gameReady, storedFile, installSave, gameFile,
  savedAsFound, tap, traceWord, openGame, findWord, makeNextBuild, runCases, percentile, bigBoardSave,
};
