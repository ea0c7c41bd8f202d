// How long a found word is at risk in the web app: the browser is killed (SIGKILL to its whole
// process group, as a phone's system ends it) a given number of milliseconds after the finger
// lifts from a word, started again on the same profile, and the database is read: was the word
// kept? Each delay is tried several times on a fresh profile. Also measured in the page, without a
// kill: from the finger's release to the commit of the save in IndexedDB.
//
//   node tests/web/bench_save_window.js WEB_DIR [--delays 0,10,20,...] [--runs N] [--throttle R]
//                                               [--out FILE.json]
//
// NODE_PATH must reach puppeteer-core (scripts/web/test-deps.sh prints it). --throttle slows the
// page's CPU R times (CDP), as a mid-range phone would be. Prints one JSON object (and writes it to
// --out):
//   {"throttle": 1, "runs": 3, "delaysMs": [...],
//    "kept": {"0": 0, "10": 2, ...},        // runs per delay in which the word survived the kill
//    "windowMs": 20,                        // the shortest delay from which on every run kept it
//                                           // (null: some run lost it even at the longest delay)
//    "releaseToCommitMs": {"n", "median", "p95", "max"}}
// A table goes to stderr. Exit status 0 unless the measurement itself could not run.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

function options(argv) {
  const o = {webDir: null, delays: [0, 5, 10, 15, 20, 30, 40, 55, 80, 150], runs: 3, throttle: 1, out: null};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--delays") o.delays = argv[++i].split(",").map(Number);
    else if (a === "--runs") o.runs = Number(argv[++i]);
    else if (a === "--throttle") o.throttle = Number(argv[++i]);
    else if (a === "--out") o.out = argv[++i];
    else if (!o.webDir) o.webDir = a;
    else throw new Error("unexpected argument " + a);
  }
  if (!o.webDir || o.delays.some((d) => !(d >= 0)) || !(o.runs >= 1) || !(o.throttle >= 1))
    throw new Error("usage: bench_save_window.js WEB_DIR [--delays 0,10,...] [--runs N] [--throttle R] [--out FILE]");
  return o;
}

// Chromium on a given profile, its own process group (so a kill takes every process of it).
function launch(profile) {
  const puppeteer = require("puppeteer-core");
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-first-run", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new",
                           userDataDir: profile, args});
}

// A tab at the phone's viewport; the page's own console stays out of the JSON on stdout.
async function quietPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(h.viewport);
  return page;
}

// One trial: a word found, the browser killed `delay` ms after the release; true when the word
// was in the database after the restart. Also returns the in-page release-to-commit time.
async function trial(o, server, delay) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "letterloom-kill-"));
  try {
    let browser = await launch(profile);
    const page = await quietPage(browser);
    if (o.throttle > 1) {
      const cdp = await page.target().createCDPSession();
      await cdp.send("Emulation.setCPUThrottlingRate", {rate: o.throttle});
    }
    await page.goto(server.url + "?uidump=1&sw=0", {waitUntil: "load"});
    const game = await h.openGame(page);
    await h.storedFile(page);
    await page.evaluate(() => {
      document.addEventListener("touchend", () => { window.letterloomReleasedAt = performance.now(); },
                                {capture: true});
    });
    const entry = game.solution[0];
    await h.traceWord(page, entry, false);
    await page.touchscreen.touchEnd();
    await h.sleep(delay);
    const child = browser.process();
    const exited = new Promise((r) => (child.exitCode !== null ? r() : child.once("exit", r)));
    process.kill(-child.pid, "SIGKILL");
    await exited;
    await browser.disconnect().catch(() => {});

    browser = await launch(profile);
    const again = await browser.newPage();
    await again.goto(server.url.replace(/letterloom\.html$/, "build.txt"), {waitUntil: "load"});
    const kept = h.savedAsFound(await h.storedFile(again), entry.word);
    await browser.close();
    return {kept};
  } finally {
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// Without a kill: the release of a word to the commit of its save, in the page's own clock.
async function commitTimes(o, server) {
  const browser = await h.launchBrowser();
  const times = [];
  try {
    const page = await quietPage(browser);
    if (o.throttle > 1) {
      const cdp = await page.target().createCDPSession();
      await cdp.send("Emulation.setCPUThrottlingRate", {rate: o.throttle});
    }
    await page.goto(server.url + "?uidump=1&sw=0", {waitUntil: "load"});
    await page.evaluate(() => {
      document.addEventListener("touchend", () => { window.letterloomReleasedAt = performance.now(); },
                                {capture: true});
    });
    let game = await h.openGame(page);
    for (let i = 0; i < 8; i++) {
      await h.storedFile(page);
      const before = await page.evaluate(() => Module.letterloomStorage.writesDone);
      await h.findWord(page, game);
      await page.waitForFunction((n) => Module.letterloomStorage.writesDone > n && Module.letterloomStorage.writesInFlight === 0,
                                 {timeout: 10000}, before);
      const ms = await page.evaluate(() => {
        const released = window.letterloomReleasedAt, commits = Module.letterloomStorage.commitTimes || [];
        const first = commits.find((t) => t >= released);
        return first === undefined ? null : first - released;
      });
      if (ms !== null) times.push(ms);
      game = await h.waitForDump(page, "the next word", (d) => h.gameReady(d));
    }
  } finally {
    await h.closeBrowser(browser);
  }
  return times;
}

async function main() {
  const o = options(process.argv.slice(2));
  const server = await h.startServer(o.webDir);
  const result = {throttle: o.throttle, runs: o.runs, delaysMs: o.delays, kept: {}, windowMs: null};
  try {
    for (const delay of o.delays) {
      let kept = 0;
      for (let run = 0; run < o.runs; run++) if ((await trial(o, server, delay)).kept) kept++;
      result.kept[delay] = kept;
      process.stderr.write("save-window: killed " + String(delay).padStart(4) + " ms after the release: kept " +
                           kept + " of " + o.runs + "\n");
    }
    const sorted = o.delays.slice().sort((a, b) => a - b);
    for (let i = sorted.length - 1; i >= 0 && result.kept[sorted[i]] === o.runs; i--) result.windowMs = sorted[i];
    const times = await commitTimes(o, server);
    const stat = (p) => +h.percentile(times, p).toFixed(1);
    result.releaseToCommitMs = times.length ? {n: times.length, median: stat(0.5), p95: stat(0.95),
                                               max: +Math.max(...times).toFixed(1)} : null;
    process.stderr.write("save-window: every run kept the word from " + result.windowMs + " ms on; release to commit " +
                         JSON.stringify(result.releaseToCommitMs) + "\n");
  } finally {
    server.child.kill();
  }
  const text = JSON.stringify(result);
  if (o.out) fs.writeFileSync(o.out, text + "\n");
  console.log(text);
}

main().catch((e) => {
  console.error("save-window: FAILED: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
