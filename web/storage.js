// The game's data folder in the page: an IndexedDB-backed folder (IDBFS), read completely before
// main() runs, so the first frame already shows the saved progress. Every finished write of the
// game (engine::SetFileWrittenHook -> Module.letterloomPersist) is put into the database at once,
// in a transaction opened during the write itself; a full sync follows for renames and removals.
// Module.letterloomStorage tells the page (and the browser test) how far the writes have got.
var letterloomDataDir = "/persistent";

Module.letterloomStorage = {ready: false, writesInFlight: 0, writesDone: 0, syncing: false, lastError: ""};

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  var state = Module.letterloomStorage;
  FS.mkdir(letterloomDataDir);
  FS.mount(IDBFS, {}, letterloomDataDir);
  addRunDependency("letterloom-storage");
  FS.syncfs(true, function(err) {
    if (err) {
      state.lastError = String(err);
      console.error("Letterloom: the saved progress cannot be read from the browser's storage: " + err);
    }
    state.ready = true;
    removeRunDependency("letterloom-storage");
  });
});

(function() {
  var state = Module.letterloomStorage;
  var syncAgain = false;

  function fullSync() {
    if (state.syncing) {
      syncAgain = true;
      return;
    }
    state.syncing = true;
    state.writesInFlight++;
    FS.syncfs(false, function(err) {
      state.syncing = false;
      state.writesInFlight--;
      if (err) state.lastError = String(err);
      else state.writesDone++;
      if (syncAgain) {
        syncAgain = false;
        fullSync();
      }
    });
  }

  // One file straight into the database, when it is open (it is after the start-up read).
  function putFile(path) {
    var db = IDBFS.dbs[letterloomDataDir];
    if (!db) return;
    IDBFS.loadLocalEntry(path, function(err, entry) {
      if (err) return;
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (e) {
        state.lastError = String(e);
        return;
      }
      state.writesInFlight++;
      tx.oncomplete = function() {
        state.writesInFlight--;
        state.writesDone++;
      };
      tx.onerror = tx.onabort = function() {
        state.writesInFlight--;
        state.lastError = String(tx.error);
      };
      IDBFS.storeRemoteEntry(tx.objectStore(IDBFS.DB_STORE_NAME), path, entry, function() {});
    });
  }

  Module.letterloomPersist = function(path) {
    if (path.indexOf(letterloomDataDir + "/") !== 0 || !state.ready) return;
    putFile(path);
    fullSync();
  };

  // The last chance when the page goes away or to the background.
  Module.letterloomFlush = fullSync;
  if (typeof window !== "undefined") {
    window.addEventListener("pagehide", function() { if (state.ready) fullSync(); });
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden" && state.ready) fullSync();
    });
  }

  // For the page and its tests: a file of the in-memory file system as text, or null.
  Module.letterloomReadFile = function(path) {
    try {
      return FS.readFile(path, {encoding: "utf8"});
    } catch (e) {
      return null;
    }
  };
})();
