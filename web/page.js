// The page around the game (inlined into letterloom.html when the app is packaged): it downloads
// the game's files itself, keeps the player told while it cannot, and starts the game only with
// files of its own build; it shows the notices that replace the game (open in another tab, no
// connection); it makes the browser's back button the game's back key; it reports the screen's
// safe-area insets; it asks for persistent storage once the game wants it; and it offers a newer
// build once its service worker is installed.
(function() {
  "use strict";
  var build = Module.letterloomBuild;
  // Each game file of this build with its size and SHA-256, written in by package.py.
  var files = @GAME_FILES@;
  var status = document.getElementById("status");
  var statusText = document.getElementById("status-text");
  var action = document.getElementById("status-action");
  var page = Module.letterloomPage = {};
  var reloadKey = "letterloom-reloaded-for";

  // The tab's sessionStorage: read with one argument, written with two (null removes). Where the
  // browser blocks the site's storage it throws; then nothing is remembered (and false is returned).
  var session = Module.letterloomSession = function(key, value) {
    try {
      if (arguments.length < 2) return sessionStorage.getItem(key);
      if (value === null) sessionStorage.removeItem(key);
      else sessionStorage.setItem(key, value);
      return true;
    } catch (e) {
      return arguments.length < 2 ? null : false;
    }
  };

  // Calls into the game once its code is instantiated (exports are callable from its first
  // pre-run step on); earlier calls wait for that.
  var gameReady = false, queued = [];
  function whenReady(call) {
    if (gameReady) call();
    else queued.push(call);
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    gameReady = true;
    queued.splice(0).forEach(function(call) { call(); });
  });

  // ---- what the page says while the game is not on screen ----
  // `onTap`, when given, makes the message a control (a tap anywhere on it).
  function say(text, actionText, onTap) {
    status.style.display = "";
    statusText.textContent = text;
    action.textContent = actionText || "";
    action.style.display = actionText ? "" : "none";
    status.onclick = onTap || null;
    status.style.cursor = onTap ? "pointer" : "";
  }
  function quiet() {
    status.style.display = "none";
    status.onclick = null;
  }
  page.say = say;
  page.quiet = quiet;

  // ---- downloading the game ----
  var received = {}, total = 0;
  Object.keys(files).forEach(function(name) { total += files[name][0]; });
  function progress() {
    var got = 0;
    Object.keys(received).forEach(function(name) { got += received[name]; });
    say("Loading\u2026 " + Math.min(99, Math.floor(100 * got / total)) + "%");
  }

  // After a reload for a mismatch, every file comes from the server again: a cache may hold
  // another build's bytes under this build's name.
  var cacheMode = session(reloadKey) === build ? "reload" : "default";

  // One file, whole: retried until it arrives, with the player told why it is taking long.
  function download(name) {
    var delay = 1000;
    function attempt() {
      received[name] = 0;
      return fetch(Module.locateFile(name), {cache: cacheMode}).then(function(response) {
        if (!response.ok) throw {http: response.status};
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader(), parts = [], length = 0;
        function pump() {
          return reader.read().then(function(step) {
            if (step.done) return;
            parts.push(step.value);
            length += step.value.length;
            received[name] = length;
            progress();
            return pump();
          });
        }
        return pump().then(function() {
          var bytes = new Uint8Array(length), at = 0;
          parts.forEach(function(part) { bytes.set(part, at); at += part.length; });
          return bytes.buffer;
        });
      }).catch(function(e) {
        var why = e && e.http ? "The game could not be loaded (error " + e.http + ")." : "No connection.";
        say(why + " Trying again\u2026");
        return new Promise(function(resolve) {
          var timer = setTimeout(go, delay);
          function go() {
            clearTimeout(timer);
            window.removeEventListener("online", go);
            resolve();
          }
          window.addEventListener("online", go);
          delay = Math.min(delay * 2, 10000);
        }).then(function() {
          progress();
          return attempt();
        });
      });
    }
    return attempt();
  }

  function hex(buffer) {
    return Array.from(new Uint8Array(buffer)).map(function(b) { return b.toString(16).padStart(2, "0"); }).join("");
  }

  // True when the bytes are this build's file (sizes only where the page has no digest function).
  function ofThisBuild(name, buffer) {
    if (buffer.byteLength !== files[name][0]) return Promise.resolve(false);
    if (!window.crypto || !crypto.subtle) return Promise.resolve(true);
    return crypto.subtle.digest("SHA-256", buffer).then(function(d) { return hex(d) === files[name][1]; });
  }

  // A server in the middle of a deploy may hand out files of two builds: reload once (the page
  // itself may be the stale one), then say so and let the player try again.
  function mismatch(name) {
    console.warn("Letterloom: " + name + " is not of build " + build + "; the server holds another build.");
    // Without a way to remember the reload, the player's tap is the only one (no reload loop).
    if (session(reloadKey) !== build && session(reloadKey, build)) {
      location.reload();
      return;
    }
    say("A new version of Letterloom is on its way.", "Tap to try again", function() { location.reload(); });
  }

  function start(buffers, wasm) {
    session(reloadKey, null);
    Module.getPreloadedPackage = function(name) {
      var data = name.indexOf("letterloom.data") === 0 ? buffers["letterloom.data"] : null;
      buffers["letterloom.data"] = null;
      return data;
    };
    Module.instantiateWasm = function(imports, receive) {
      wasm.then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
      }).catch(function(e) {
        console.error("Letterloom: the game cannot start in this browser: " + e);
        say("Letterloom cannot start in this browser.");
      });
      return {};
    };
    Module.onAbort = function() {
      say("Something went wrong.", "Tap to start again", function() { location.reload(); });
    };
    var script = document.createElement("script");
    script.textContent = new TextDecoder().decode(buffers["letterloom.js"]) + "\n//# sourceURL=letterloom.js";
    buffers["letterloom.js"] = null;
    document.body.appendChild(script);
  }

  function load() {
    var buffers = {}, wasm = null, failed = null;
    progress();
    return Promise.all(Object.keys(files).map(function(name) {
      return download(name).then(function(buffer) {
        return ofThisBuild(name, buffer).then(function(ok) {
          if (!ok) failed = failed || name;
          buffers[name] = buffer;
          // Compiling starts while the other files still arrive.
          if (ok && name === "letterloom.wasm") wasm = WebAssembly.compile(buffer);
        });
      });
    })).then(function() {
      if (failed) return mismatch(failed);
      start(buffers, wasm);
    });
  }

  // ---- the tab lease's notices (storage.js holds the lease) ----
  // Another tab or the installed app has the game open; `handedOver` when it took over from here.
  page.openElsewhere = function(handedOver, playHere) {
    say(handedOver ? "Letterloom is now open in another tab or window."
                   : "Letterloom is open in another tab or window.",
        "Play here", playHere);
  };

  // ---- the browser's back button is the game's back key ----
  // One history entry of our own stays above the page's: going back from it asks the game, which
  // closes a popup or goes back a screen (and the entry is put back), or, on the main screen, lets
  // the browser leave.
  function isOurs(state) { return state && state.letterloom === "back"; }
  function armBack() {
    if (Module.calledRun && !isOurs(history.state)) history.pushState({letterloom: "back"}, "");
  }
  // Armed from the player's own taps, so the browser counts the entry as the player's.
  ["pointerup", "touchend", "keyup"].forEach(function(name) {
    document.addEventListener(name, armBack, {capture: true, passive: true});
  });
  window.addEventListener("popstate", function(e) {
    if (isOurs(e.state)) return;
    var handled = Module.calledRun && !Module.letterloomPaused && Module._letterloom_back && Module._letterloom_back();
    if (handled) history.pushState({letterloom: "back"}, "");
    else history.back();
  });

  // ---- a release is played at once ----
  // SDL's own handlers (on the canvas and the document) have queued the release by the time it
  // bubbles up here: the game takes it now, and a word it completes is saved in this same task.
  function releaseStep() {
    if (Module.calledRun && !Module.letterloomPaused && Module._letterloom_release_step) Module._letterloom_release_step();
  }
  window.addEventListener("touchend", releaseStep);
  window.addEventListener("mouseup", releaseStep);

  // ---- safe-area insets, in canvas pixels ----
  var probe = document.createElement("div");
  probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
    "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
  document.body.appendChild(probe);
  function reportInsets() {
    if (!gameReady) return;
    var css = getComputedStyle(probe), ratio = window.devicePixelRatio || 1;
    Module._letterloom_safe_area(parseFloat(css.paddingTop) * ratio, parseFloat(css.paddingRight) * ratio,
                                 parseFloat(css.paddingBottom) * ratio, parseFloat(css.paddingLeft) * ratio);
  }
  window.addEventListener("resize", reportInsets);
  window.addEventListener("orientationchange", reportInsets);
  whenReady(reportInsets);

  // ---- storage the browser keeps ----
  var askedToKeep = false;
  page.keepStorage = function() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    askedToKeep = true;
    navigator.storage.persisted().then(function(kept) {
      return kept || navigator.storage.persist();
    }).then(function(kept) {
      if (!kept) console.info("Letterloom: the browser may clear the game's storage when it needs room.");
    }).catch(function() {});
  };

  // ---- offline use and updates ----
  var waiting = null;
  function updateReady(worker) {
    waiting = worker;
    whenReady(function() { Module._letterloom_update_ready(1); });
  }
  page.applyUpdate = function() {
    if (!waiting) return location.reload();
    navigator.serviceWorker.addEventListener("controllerchange", function() { location.reload(); });
    waiting.postMessage({letterloom: "take-over"});
  };
  if ("serviceWorker" in navigator && new URLSearchParams(location.search).get("sw") !== "0") {
    window.addEventListener("load", function() {
      navigator.serviceWorker.register("sw.js").then(function(registration) {
        // A newer build counts once installed while this page runs under an older one.
        function follow(worker) {
          if (!worker) return;
          var check = function() {
            if (worker.state === "installed" && navigator.serviceWorker.controller) updateReady(worker);
          };
          worker.addEventListener("statechange", check);
          check();
        }
        follow(registration.waiting);
        follow(registration.installing);
        registration.addEventListener("updatefound", function() { follow(registration.installing); });
        // A tab left open for days still hears of new builds: look when the player comes back
        // (at most every ten minutes) and every hour.
        var lastLook = Date.now();
        function look() {
          lastLook = Date.now();
          registration.update().catch(function() {});
        }
        document.addEventListener("visibilitychange", function() {
          if (document.visibilityState === "visible" && Date.now() - lastLook > 600000) look();
        });
        setInterval(look, 3600000);
      }).catch(function(e) {
        console.warn("Letterloom: offline use is not available: " + e);
      });
    });
  }

  // On a first visit the downloads start once the first paint (the splash's colours and title) is
  // on screen: the arriving files and the wasm compile then cannot hold it back, and the network
  // takes far longer than the wait. A tab that paints nothing (opened in the background) starts them
  // after a short wait all the same. A repeat visit has the files from its cache at once: it starts
  // straight away.
  var begun = false;
  function begin() {
    if (!begun) {
      begun = true;
      load();
    }
  }
  var cached = "serviceWorker" in navigator && Boolean(navigator.serviceWorker.controller);
  if (!cached && window.PerformanceObserver && (PerformanceObserver.supportedEntryTypes || []).indexOf("paint") >= 0) {
    new PerformanceObserver(function(list, observer) {
      if (list.getEntriesByName("first-contentful-paint").length) {
        observer.disconnect();
        setTimeout(begin, 0);
      }
    }).observe({type: "paint", buffered: true});
    setTimeout(begin, 400);
  } else {
    begin();
  }
})();
