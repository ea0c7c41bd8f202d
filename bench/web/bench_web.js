// The web app's start-up, size and frame figures, measured in headless Chromium at a phone's
// viewport (390x844, touch, device scale factor 3) with the CPU slowed by CDP throttling as a
// phone's would be, and no network throttling. Figures to report, never asserted.
//
// For each throttling rate (BENCH_RATES, default "1,4,6") and each run (BENCH_RUNS, default 3):
//   first visit  a fresh browser context: navigation to the first drawn frame, to PLAY working (a
//                tap on PLAY as soon as the game lists it, until the game screen shows), the
//                longest main-thread task and the blocking time (tasks' time over 50 ms) up to
//                then, and the bytes transferred
//   repeat visit the same context once its service worker is active: the same figures
//   idle         main-thread time per second on the main screen, untouched
//   drag         a 7x7 board's longest word traced slowly: the game's work per drawn frame and
//                the page's animation frame intervals
//   lighthouse   once, unthrottled here (Lighthouse simulates a mid-range phone itself): the mobile
//                performance score and its parts, best practices and accessibility
//                (LIGHTHOUSE=path of its cli/index.js; BENCH_LIGHTHOUSE=0 leaves it out)
//   save window  tests/web/bench_save_window.js at 4x: how long after a found word's release a
//                killed browser still loses it (BENCH_SAVE_WINDOW=0 leaves it out)
// Writes OUT_DIR/bench-web.json (every run) and OUT_DIR/bench-web.md (medians and ranges).
//
//   node bench/web/bench_web.js WEB_DIR OUT_DIR        (NODE_PATH must reach puppeteer-core)
"use strict";
const {spawn} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("../../tests/web/harness");

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error("usage: bench_web.js WEB_DIR OUT_DIR");
  process.exit(2);
}
const {repo, viewport, sleep, uiDump, waitForFirstFrame, percentile} = h;
const rates = (process.env.BENCH_RATES || "1,4,6").split(",").map(Number);
// A phone composites the page on its GPU. Headless chromium composites in software unless told
// otherwise, and then copies every drawn WebGL frame back to the main thread (at 1170 x 2532 that
// copy is most of a frame's main-thread time), so by default the page is composited on the GPU
// here too (SwiftShader); BENCH_COMPOSITING=software measures with the copy.
const compositing = process.env.BENCH_COMPOSITING || "gpu";
const chromeFlags = compositing === "software" ? [] : ["--use-angle=swiftshader", "--enable-gpu-compositing",
                                                         "--ignore-gpu-blocklist"];
const runs = Number(process.env.BENCH_RUNS || 3);
function log(text) { console.log("bench-web: " + text); }

// Installed before any of the page's scripts: collects the main thread's long tasks.
function watchLongTasks() {
  window.letterloomLongTasks = [];
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.letterloomLongTasks.push([e.startTime, e.duration]);
    }).observe({type: "longtask", buffered: true});
  } catch (e) {
    window.letterloomLongTasks = null;
  }
}

async function newPage(context, rate) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watchLongTasks);
  const cdp = await page.target().createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", {rate});
  await cdp.send("Network.enable");
  await cdp.send("Performance.enable");
  page.cdp = cdp;
  page.transferred = 0;
  cdp.on("Network.loadingFinished", (e) => { page.transferred += e.encodedDataLength; });
  // The service worker's own downloads (its install fetches the build's files) come over the wire
  // too, and the page's requests it then answers from its cache count nothing on the page's side.
  context.on("targetcreated", async (target) => {
    if (target.type() !== "service_worker") return;
    const worker = await target.createCDPSession();
    worker.on("Network.loadingFinished", (e) => { page.transferred += e.encodedDataLength; });
    await worker.send("Network.enable");
    await worker.send("Runtime.runIfWaitingForDebugger").catch(() => {});
  });
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") page.errors.push(m.text()); });
  return page;
}

async function waitFor(page, what, test, timeoutMs = 60000, everyMs = 25) {
  const end = Date.now() + timeoutMs;
  let d = null;
  while (Date.now() < end) {
    d = await uiDump(page).catch(() => null);
    if (d && test(d)) return d;
    await sleep(everyMs);
  }
  throw new Error("timed out waiting for " + what + "; the screen says " + JSON.stringify(d));
}

const now = (page) => page.evaluate(() => performance.now());

// One visit: navigation, first drawn frame, then PLAY tapped as soon as it is on screen (the game
// lists it and a frame has been drawn since: a splash before it does not count), again every
// 400 ms while the screen stays, until the game screen is up.
async function visit(page, url) {
  page.transferred = 0;
  await page.goto(url, {waitUntil: "domcontentloaded"});
  const firstFrameMs = await waitForFirstFrame(page, 120000);
  let lastTap = -1e9;
  let playMs = 0;
  let framesWhenListed = -1;
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const d = await uiDump(page).catch(() => null);
    if (d && d.screen === "game") {
      playMs = await now(page);
      break;
    }
    const frames = await page.evaluate(() => Module.letterloomFrames.count).catch(() => 0);
    if (d && d.screen === "main" && d.buttons["main.play"] && framesWhenListed < 0) framesWhenListed = frames;
    if (d && d.screen === "main" && d.buttons["main.play"] && frames > framesWhenListed &&
        Date.now() - lastTap > 400) {
      lastTap = Date.now();
      await page.touchscreen.tap(...d.buttons["main.play"]);
    }
    await sleep(20);
  }
  if (!playMs) throw new Error("PLAY never opened a game");
  const tasks = (await page.evaluate(() => window.letterloomLongTasks)) || [];
  const upTo = tasks.filter(([start]) => start < playMs);
  return {
    firstFrameMs: Math.round(firstFrameMs),
    playWorksMs: Math.round(playMs),
    longestTaskMs: Math.round(Math.max(0, ...upTo.map(([, d]) => d))),
    tasksOver200: upTo.filter(([, d]) => d > 200).length,
    blockingMs: Math.round(upTo.reduce((n, [, d]) => n + Math.max(0, d - 50), 0)),
    bytes: page.transferred,
  };
}

// Main-thread time per second of an unchanged screen, from the renderer's own task accounting.
async function idleCost(page, seconds) {
  const metric = async () => {
    const {metrics} = await page.cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value;
  };
  const t0 = await metric();
  const w0 = Date.now();
  await sleep(seconds * 1000);
  return Math.round((await metric() - t0) * 1000 / ((Date.now() - w0) / 1000));
}

// Words of the 7x7 board traced in small steps at the pace of a finger (the longest first): the
// game's work per frame drawn while a finger is down, and the page's animation frame intervals.
// The tile positions come from a page with the UI dump; the measured page runs without it, so the
// dump's own work (it solves the board) is not in the figures.
async function drag(browser, serverUrl, rate, words = 6) {
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage(context, 1);
    await page.goto(serverUrl + "?uidump=1", {waitUntil: "load"});
    await waitForFirstFrame(page, 60000);
    await h.installSave(page, h.bigBoardSave());
    await page.reload({waitUntil: "load"});
    const main = await waitFor(page, "the main screen", (d) => d.screen === "main" && d.buttons["main.play"]);
    await page.touchscreen.tap(...main.buttons["main.play"]);
    const game = await waitFor(page, "the 7x7 game", (d) => d.screen === "game" && !d.animating && d.solution.length > 0);
    const side = Math.ceil(Math.sqrt(game.solution.reduce((n, w) => n + w.points.length, 0)));
    const traced = game.solution.slice().sort((a, b) => b.points.length - a.points.length).slice(0, words);

    // The same level again, without the dump.
    await page.goto(serverUrl, {waitUntil: "load"});
    await waitForFirstFrame(page, 60000);
    await sleep(1000);
    await page.touchscreen.tap(...main.buttons["main.play"]);
    await sleep(3000);
    await page.cdp.send("Emulation.setCPUThrottlingRate", {rate});
    const work = [], raf = [];
    for (const word of traced) {
      await page.evaluate(() => {
        Module.letterloomFrames.recentMs = [];
        window.letterloomRaf = [];
        window.letterloomRafStop = false;
        const tick = (t) => {
          window.letterloomRaf.push(t);
          if (!window.letterloomRafStop) requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      });
      const points = word.points;
      await page.touchscreen.touchStart(points[0][0], points[0][1]);
      let [px, py] = points[0];
      for (const [x, y] of points.slice(1)) {
        for (let s = 1; s <= 8; s++) {
          await page.touchscreen.touchMove(px + (x - px) * s / 8, py + (y - py) * s / 8);
          await sleep(16);
        }
        [px, py] = [x, y];
      }
      await sleep(100);
      const f = await page.evaluate(() => {
        window.letterloomRafStop = true;
        const t = window.letterloomRaf;
        return {work: Module.letterloomFrames.recentMs.slice(), raf: t.slice(1).map((v, i) => v - t[i])};
      });
      await page.touchscreen.touchEnd();
      work.push(...f.work);
      raf.push(...f.raf);
      await sleep(2500);  // the found word's flight
    }
    return {board: side + "x" + side, words: traced.map((w) => w.word), workMs: work, rafMs: raf};
  } finally {
    await context.close();
  }
}

// Lighthouse's default mobile run against Debian's chromium; the scores and the figures behind them.
function lighthouse(url) {
  const cli = process.env.LIGHTHOUSE;
  if (!cli || process.env.BENCH_LIGHTHOUSE === "0") return Promise.resolve(null);
  const report = path.join(outDir, "lighthouse.json");
  const flags = ["--headless=new", "--enable-unsafe-swiftshader", ...chromeFlags].join(" ") +
                (process.getuid && process.getuid() === 0 ? " --no-sandbox" : "");
  return new Promise((resolve, reject) => {
    const child = spawn("node", [cli, url, "--quiet", "--output=json", "--output-path=" + report,
                                 "--only-categories=performance,best-practices,accessibility", "--chrome-flags=" + flags],
                        {stdio: ["ignore", "ignore", "inherit"],
                         env: Object.assign({}, process.env, {CHROME_PATH: process.env.CHROMIUM || "/usr/bin/chromium"})});
    child.once("exit", (code) => {
      if (code !== 0) return reject(new Error("lighthouse stopped (" + code + ")"));
      const d = JSON.parse(fs.readFileSync(report, "utf8"));
      const audit = (id) => ({score: d.audits[id].score, value: d.audits[id].numericValue, shown: d.audits[id].displayValue});
      const consoleErrors = (d.audits["errors-in-console"].details || {items: []}).items.map((i) => i.description);
      resolve({performance: d.categories.performance.score, bestPractices: d.categories["best-practices"].score,
               accessibility: d.categories.accessibility.score,
               failing: Object.values(d.categories).flatMap((c) => c.auditRefs).map((r) => d.audits[r.id])
                 .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative").map((a) => a.id),
               consoleErrors,
               audits: Object.fromEntries(["first-contentful-paint", "largest-contentful-paint", "total-blocking-time",
                                           "speed-index", "cumulative-layout-shift", "bootup-time",
                                           "mainthread-work-breakdown", "total-byte-weight"].map((id) => [id, audit(id)]))});
    });
  });
}

// The save window at 4x (tests/web/bench_save_window.js), its JSON.
function saveWindow() {
  if (process.env.BENCH_SAVE_WINDOW === "0") return Promise.resolve(null);
  const out = path.join(outDir, "save-window.json");
  return new Promise((resolve, reject) => {
    const child = spawn("node", [path.join(repo, "tests/web/bench_save_window.js"), webDir, "--throttle", "4",
                                 "--out", out], {stdio: ["ignore", "ignore", "inherit"]});
    child.once("exit", (code) => (code === 0 ? resolve(JSON.parse(fs.readFileSync(out, "utf8")))
                                             : reject(new Error("bench_save_window.js stopped (" + code + ")"))));
  });
}
const median = (values) => percentile(values, 0.5);
const round = (v, digits = 1) => +v.toFixed(digits);

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const server = await h.startServer(webDir);
  const url = server.url + "?uidump=1";
  const browser = await h.launchBrowser(chromeFlags);
  const result = {date: new Date().toISOString(), loadAverage: os.loadavg().map((v) => round(v, 2)),
                  cores: os.cpus().length, viewport, compositing, rates: {}};
  try {
    for (const rate of rates) {
      const r = {first: [], repeat: [], idleMsPerS: [], drag: [], consoleErrors: []};
      for (let i = 0; i < runs; i++) {
        const context = await browser.createBrowserContext();
        try {
          const page = await newPage(context, rate);
          const first = await visit(page, url);
          // The service worker installs in the background; the repeat visit is answered by it.
          await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((g) => Boolean(g && g.active)),
                                     {timeout: 120000, polling: 200});
          await sleep(500);
          first.bytes = page.transferred;  // everything the first visit loaded, the page's late files too
          r.first.push(first);
          r.repeat.push(await visit(page, url));
          // The main screen left alone once its opening moves are over, without the UI dump.
          await page.goto(server.url, {waitUntil: "load"});
          await waitForFirstFrame(page);
          await sleep(5000);
          r.idleMsPerS.push(await idleCost(page, 3));
          r.consoleErrors.push(...page.errors);
        } finally {
          await context.close();
        }
        log(`${rate}x run ${i + 1}: first ${JSON.stringify(r.first[i])} repeat ${JSON.stringify(r.repeat[i])} ` +
            `idle ${r.idleMsPerS[i]} ms/s`);
      }
      for (let i = 0; i < runs; i++) {
        const d = await drag(browser, server.url, rate);
        r.drag.push(d);
        log(`${rate}x drag ${d.board} ${d.words.join(" ")}: work median ${round(median(d.workMs))} ms, ` +
            `p99 ${round(percentile(d.workMs, 0.99))} ms over ${d.workMs.length} frames`);
      }
      result.rates[rate] = r;
    }
    result.lighthouse = await lighthouse(server.url);
  } finally {
    await h.closeBrowser(browser);
    server.child.kill();
  }
  result.saveWindow = await saveWindow();
  fs.writeFileSync(path.join(outDir, "bench-web.json"), JSON.stringify(result, null, 1) + "\n");
  const table = summarise(result);
  fs.writeFileSync(path.join(outDir, "bench-web.md"), table);
  console.log(table);
  log("wrote " + path.join(outDir, "bench-web.json") + " and bench-web.md");
}

// Medians with the range of the runs, one column per throttling rate.
function summarise(result) {
  const cols = Object.keys(result.rates);
  const range = (values, unit = "", scale = 1, digits = 0) => {
    if (!values.length) return "-";
    const f = (v) => round(v / scale, digits);
    const lo = f(Math.min(...values)), hi = f(Math.max(...values)), mid = f(median(values));
    return lo === hi ? `${mid}${unit}` : `${mid}${unit} (${lo}-${hi})`;
  };
  const row = (label, pick) => "| " + label + " | " + cols.map((c) => pick(result.rates[c])).join(" | ") + " |";
  const s = (v) => v / 1000;
  const lines = [
    `Letterloom web app, ${result.viewport.width}x${result.viewport.height} at dpr ${result.viewport.deviceScaleFactor}, ` +
      `${result.compositing} compositing, ${result.date}, load average ${result.loadAverage.join(" ")} on ` +
      `${result.cores} cores; median (range) of the runs`,
    "",
    "| | " + cols.map((c) => (c === "1" ? "no throttle" : c + "x")).join(" | ") + " |",
    "|---|" + cols.map(() => "---").join("|") + "|",
    row("first visit: navigation → first drawn frame", (r) => range(r.first.map((v) => s(v.firstFrameMs)), " s", 1, 2)),
    row("first visit: navigation → PLAY works", (r) => range(r.first.map((v) => s(v.playWorksMs)), " s", 1, 2)),
    row("repeat visit: navigation → first drawn frame", (r) => range(r.repeat.map((v) => s(v.firstFrameMs)), " s", 1, 2)),
    row("repeat visit: navigation → PLAY works", (r) => range(r.repeat.map((v) => s(v.playWorksMs)), " s", 1, 2)),
    row("longest main-thread task to PLAY (first / repeat)", (r) =>
      range(r.first.map((v) => v.longestTaskMs), " ms") + " / " + range(r.repeat.map((v) => v.longestTaskMs), " ms")),
    row("tasks over 200 ms to PLAY (first / repeat)", (r) =>
      range(r.first.map((v) => v.tasksOver200)) + " / " + range(r.repeat.map((v) => v.tasksOver200))),
    row("blocking time to PLAY (first / repeat)", (r) =>
      range(r.first.map((v) => v.blockingMs), " ms") + " / " + range(r.repeat.map((v) => v.blockingMs), " ms")),
    row("first visit on the wire", (r) => range(r.first.map((v) => v.bytes), " MB", 1e6, 2)),
    row("repeat visit on the wire", (r) => range(r.repeat.map((v) => v.bytes), " kB", 1e3, 1)),
    row("untouched main screen: main-thread time", (r) => range(r.idleMsPerS, " ms/s")),
    // Every drawn frame of every drag run together: a p99 of one run's few dozen frames is its
    // slowest frame.
    row("7x7 drag: work per frame, median / p99 (frames)", (r) => {
      const all = r.drag.flatMap((d) => d.workMs);
      return `${round(median(all))} / ${round(percentile(all, 0.99))} ms (${all.length})`;
    }),
    row("7x7 drag: animation frame interval, median / p95", (r) => {
      const all = r.drag.flatMap((d) => d.rafMs);
      return `${round(median(all))} / ${round(percentile(all, 0.95))} ms`;
    }),
    row("console errors on a normal start", (r) => String(r.consoleErrors.length)),
    "",
  ];
  const lh = result.lighthouse;
  if (lh) {
    const a = (id) => lh.audits[id].shown;
    lines.push(`Lighthouse (mobile): performance ${lh.performance} (first contentful paint ${a("first-contentful-paint")}, ` +
               `largest ${a("largest-contentful-paint")}, total blocking time ${a("total-blocking-time")}, ` +
               `speed index ${a("speed-index")}, script boot-up ${a("bootup-time")}, main-thread work ` +
               `${a("mainthread-work-breakdown")}), best practices ${lh.bestPractices}, accessibility ${lh.accessibility}; ` +
               `failing: ${lh.failing.join(", ") || "none"}`, "");
  }
  const sw = result.saveWindow;
  if (sw) {
    const c = sw.releaseToCommitMs || {};
    lines.push(`Save window at ${sw.throttle}x: a found word survives a kill from ${sw.windowMs === null ? "(never, up to the longest delay)" : sw.windowMs + " ms"} ` +
               `after the release on; release to commit median ${c.median} ms, p95 ${c.p95} ms, max ${c.max} ms (${c.n} saves)`, "");
  }
  return lines.join("\n");
}

main().catch((e) => {
  console.error("bench-web: FAILED: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
