// The game's data folder in the page: an IndexedDB-backed folder (IDBFS), read completely before
// main() runs, so the first frame already shows the saved progress.
//
// One tab writes. Every tab of the game (and the installed app's window: they share the storage)
// asks for one lease, a Web Lock, before it reads the stored files; the game starts only with it.
// A tab without it says the game is open elsewhere, and its "Play here" asks the holder to hand
// over: the holder stops writing, lets its last writes land, releases the lease and pauses. So a
// tab always starts from what the tab before it stored.
//
// Only what this tab wrote is stored. Every finished write of the game (engine::SetFileWrittenHook
// -> Module.letterloomPersist) puts that one file into the database at once, in a transaction
// opened during the write itself and committed straight away; nothing else in the database is
// touched, so a stale copy never deletes or reverts anything. A refused write stays pending and is
// retried (at the next write, and on a timer that backs off), and the game is told while writes
// fail and when they land again (Module._letterloom_report_storage, the game's storage status). A connection the browser
// closed (site data cleared with the tab open) is opened again for the next write.
//
// Module.letterloomStorage tells the page (and the browser tests) how far the writes have got.
var letterloomDataDir = "/persistent";

Module.letterloomStorage = {
  ready: false,        // the stored files are read and the game may write
  leased: false,       // this tab holds the lease
  lockKind: "",        // "web-lock", or "none" where the page has no Web Locks
  handedOver: false,   // this tab gave the lease to another one and writes no more
  writesInFlight: 0,
  writesDone: 0,
  commitTimes: [],     // performance.now() of the latest writes landed (up to 20)
  pending: 0,          // files written by the game and not yet in the database
  problem: 0,          // what the game was last told: 0 none, 1 full, 3 unavailable or refused
  lastError: ""
};

(function() {
  var state = Module.letterloomStorage;
  var page = function() { return Module.letterloomPage || {say: function() {}, openElsewhere: function() {}}; };
  var LOCK = "letterloom-save";
  var channel = typeof BroadcastChannel !== "undefined" ? new BroadcastChannel("letterloom") : null;
  var releaseLease = null;
  var takeOverKey = "letterloom-take-over";
  var session = Module.letterloomSession || function() { return null; };

  // ---- the lease ----
  function hold(lock, granted) {
    state.leased = true;
    state.lockKind = "web-lock";
    page().say("Loading\u2026");
    granted();
    return new Promise(function(resolve) { releaseLease = resolve; });
  }

  // "Play here" in a tab without the lease: ask the holder to hand over, and wait for it.
  function playHere() {
    if (state.handedOver) {
      // This tab's game is a stale copy now: start it again from the stored files.
      session(takeOverKey, "1");
      location.reload();
      return;
    }
    page().say("Waiting for the other window\u2026");
    if (channel) channel.postMessage({letterloom: "hand-over"});
  }

  function acquireLease(granted) {
    // Web Locks need a secure page (https or this machine), and a browser that blocks the site's
    // storage refuses them; without them nothing can keep a second tab from writing too.
    var withoutLease = function(why) {
      if (state.leased) return;
      console.warn("Letterloom: this page cannot tell whether the game is open in another tab (" + why + ").");
      state.leased = true;
      state.lockKind = "none";
      granted();
    };
    if (!navigator.locks) return withoutLease("no Web Locks");
    navigator.locks.request(LOCK, {ifAvailable: true}, function(lock) {
      if (lock) return hold(lock, granted);
      // On a reload the page before this one may still be letting go: say nothing for a moment.
      var notice = setTimeout(function() {
        page().openElsewhere(false, playHere);
        if (session(takeOverKey)) {
          session(takeOverKey, null);
          playHere();
        }
      }, 400);
      navigator.locks.request(LOCK, function(queued) {
        clearTimeout(notice);
        return hold(queued, granted);
      }).catch(function(e) { withoutLease(String(e)); });
      return null;
    }).catch(function(e) { withoutLease(String(e)); });
  }

  // The holder's side of "Play here": no more writes; once the last ones have landed (or after
  // two seconds at most), the lease goes and the game pauses behind the notice.
  function handOver() {
    if (!state.leased || state.handedOver) return;
    state.handedOver = true;
    Module.letterloomPaused = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx) ctx.suspend();
    page().openElsewhere(true, playHere);
    var until = Date.now() + 2000;
    (function release() {
      if (state.writesInFlight > 0 && Date.now() < until) return setTimeout(release, 20);
      state.leased = false;
      if (releaseLease) releaseLease();
    })();
  }
  if (channel) {
    channel.onmessage = function(e) {
      if (e.data && e.data.letterloom === "hand-over") handOver();
    };
  }

  // ---- telling the game (engine::StorageStatus: 0 worked, 1 full, 3 not available or refused) ----
  function report(problem) {
    if (state.problem === problem) return;
    state.problem = problem;
    if (Module._letterloom_report_storage) Module._letterloom_report_storage(problem);
  }
  function problemOf(error) {
    return error && error.name === "QuotaExceededError" ? 1 : 3;
  }

  // ---- the database ----
  var db = null;         // the open connection, or none (reopened for the next write)
  var readDone = false;  // the stored files were read into the folder
  var dirty = {};        // path -> version written by the game and not yet stored
  var version = 0;
  var retryTimer = null, retryDelay = 1000;

  // No IndexedDB at all (IDBFS would stop the whole game over it).
  function haveIndexedDb() {
    try {
      return typeof indexedDB !== "undefined" && !!indexedDB;
    } catch (e) {
      return false;
    }
  }

  function openDb(done) {
    if (db) return done(null, db);
    if (!haveIndexedDb()) return done(new DOMException("IndexedDB is not available", "UnknownError"));
    IDBFS.getDB(letterloomDataDir, function(err, opened) {
      if (err) return done(err);
      db = opened;
      // IDBFS keeps its connections: a closed one must not be handed out again.
      var forget = function() {
        if (db === opened) db = null;
        if (IDBFS.dbs[letterloomDataDir] === opened) delete IDBFS.dbs[letterloomDataDir];
      };
      // Site data cleared, or the browser shut the database: the next write opens it again.
      opened.onclose = forget;
      opened.onversionchange = function() { opened.close(); forget(); };
      done(null, opened);
    });
  }

  // Reads the stored files into the folder before the game starts.
  function readStored(done) {
    if (!haveIndexedDb()) {
      console.error("Letterloom: this browser gives the game no storage (no IndexedDB).");
      report(3);
      return done();
    }
    FS.syncfs(true, function(err) {
      if (err) {
        state.lastError = String(err);
        console.error("Letterloom: the saved progress cannot be read from the browser's storage: " + err);
        report(3);
      } else {
        readDone = true;
      }
      done();
    });
  }

  function countPending() {
    state.pending = Object.keys(dirty).length;
  }

  function scheduleRetry() {
    if (retryTimer) return;
    retryTimer = setTimeout(function() {
      retryTimer = null;
      store();
    }, retryDelay);
    retryDelay = Math.min(retryDelay * 2, 30000);
  }

  function failed(error) {
    state.lastError = String(error && error.name ? error.name + ": " + error.message : error);
    console.warn("Letterloom: the browser's storage refused the progress (" + state.lastError + "); trying again");
    report(problemOf(error));
    scheduleRetry();
  }

  function landed(sent) {
    Object.keys(sent).forEach(function(path) {
      if (dirty[path] === sent[path]) delete dirty[path];
    });
    countPending();
    state.writesDone++;
    retryDelay = 1000;
    if (retryTimer && !state.pending) {
      clearTimeout(retryTimer);
      retryTimer = null;
    }
    report(0);
  }

  // The folder could not be read at start-up and now the database answers: with nothing stored,
  // what this tab wrote goes in; a stored save this tab never read wins (the page starts again
  // from it: this tab's progress was never saved, and the player was told so).
  function recover(then) {
    openDb(function(err, opened) {
      if (err) return failed(err);
      var count;
      try {
        count = opened.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME).count();
      } catch (e) {
        return failed(e);
      }
      count.onsuccess = function() {
        if (count.result === 0) {
          readDone = true;
          return then();
        }
        // Once per tab: a store that can be counted but never read stays untouched.
        if (session("letterloom-reread") || !session("letterloom-reread", "1"))
          return failed(new DOMException("unreadable", "UnknownError"));
        location.reload();
      };
      count.onerror = function() { failed(count.error); };
    });
  }

  // Puts every pending file into the database in one transaction.
  function store() {
    var paths = Object.keys(dirty);
    if (!paths.length || state.handedOver) return;
    if (!readDone) return recover(store);
    openDb(function(err, opened) {
      if (err) return failed(err);
      var tx;
      try {
        tx = opened.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (e) {
        // A connection closing under us: drop it and go again with a fresh one.
        if (db === opened) db = null;
        return e && e.name === "InvalidStateError" ? scheduleRetryNow() : failed(e);
      }
      var files = tx.objectStore(IDBFS.DB_STORE_NAME), sent = {};
      try {
        paths.forEach(function(path) {
          sent[path] = dirty[path];
          IDBFS.loadLocalEntry(path, function(missing, entry) {
            // A file this tab moved away is gone from the database too.
            if (missing) files.delete(path);
            else files.put(entry, path);
          });
        });
      } catch (e) {
        tx.abort();
        return failed(e);
      }
      state.writesInFlight++;
      tx.oncomplete = function() {
        state.writesInFlight--;
        state.commitTimes.push(performance.now());
        if (state.commitTimes.length > 20) state.commitTimes.shift();
        landed(sent);
      };
      tx.onabort = function() {
        state.writesInFlight--;
        failed(tx.error || new DOMException("the write was abandoned", "AbortError"));
      };
      // Nothing more goes into it: commit now rather than when this task ends.
      try {
        if (tx.commit) tx.commit();
      } catch (e) {
        // Already finished (aborted): its abort handler reports it.
      }
    });
  }
  function scheduleRetryNow() {
    setTimeout(store, 0);
  }

  Module.letterloomPersist = function(path) {
    if (path.indexOf(letterloomDataDir + "/") !== 0 || !state.ready || !state.leased || state.handedOver) return;
    dirty[path] = ++version;
    countPending();
    store();
  };

  // Going to the background: one more try for anything still pending.
  if (typeof window !== "undefined") {
    window.addEventListener("pagehide", store);
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden") store();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir(letterloomDataDir);
    FS.mount(IDBFS, {}, letterloomDataDir);
    addRunDependency("letterloom-storage");
    acquireLease(function() {
      readStored(function() {
        state.ready = true;
        removeRunDependency("letterloom-storage");
      });
    });
  });

  // For the page and its tests: a file of the in-memory file system as text, or null.
  Module.letterloomReadFile = function(path) {
    try {
      // The save keeps empty cells as NUL characters; the toolchain's own utf8 decoding stops at the first.
      return new TextDecoder().decode(FS.readFile(path));
    } catch (e) {
      return null;
    }
  };
})();
