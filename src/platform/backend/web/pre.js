// Before the game starts: the address's options become its command line, and the data folder
// is loaded from the browser's IndexedDB (held by this tab alone through a Web Lock).
//
// Module.smStorage ends as "idb" (progress is kept), "readonly" (another tab holds the lock:
// nothing is written back) or "memory" (the browser gives no storage, or its storage cannot be
// opened; Module.smStorageProblem says which).

// "?autoplay&seed=3" is "--autoplay --seed 3".
Module.arguments = Module.arguments || [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push("--" + key);
  if (value !== "") Module.arguments.push(value);
});

Module.smStorage = "memory";
Module.smStorageProblem = "";
Module.smWrites = 0;
Module.smWriting = false;
// Writes that failed one after another; from the second the player is told.
Module.smWriteFailures = 0;
var smWriteAgain = false;
var smRetry = null;
var smWriteSerial = 0;
// A write that never answers (a transaction the browser aborted without an error event) counts
// as failed after this long.
var kWriteTimeoutMs = 15000;

function smDescribe(err) {
  if (!err) return "no reason given";
  return err.name ? err.name + (err.message ? ": " + err.message : "") : String(err);
}

// Writes the data folder back; a save made while a write runs is written right after it. A
// write that fails is tried again after 1, 3, 10 and then every 30 seconds, and at every save;
// IDBFS compares the files' times, so a later write carries whatever an earlier one dropped.
Module.smPersist = function () {
  if (Module.smStorage !== "idb") return;
  if (Module.smWriting) {
    smWriteAgain = true;
    return;
  }
  if (smRetry !== null) {
    clearTimeout(smRetry);
    smRetry = null;
  }
  Module.smWriting = true;
  var serial = ++smWriteSerial;
  var watchdog = null;
  var finish = function (err) {
    if (serial !== smWriteSerial || !Module.smWriting) return; // answered after the watchdog
    clearTimeout(watchdog);
    Module.smWriting = false;
    if (err) {
      var failures = ++Module.smWriteFailures;
      console.warn("Web: could not write the saved data to the browser's storage (" + smDescribe(err) +
        "); trying again");
      if (failures === 2 && Module.smStorageFailed) Module.smStorageFailed(true);
      var wait = [1000, 3000, 10000][failures - 1] || 30000;
      smRetry = setTimeout(function () {
        smRetry = null;
        Module.smPersist();
      }, wait);
    } else {
      if (Module.smWriteFailures >= 2) {
        console.log("Web: the saved data is written to the browser's storage again");
        if (Module.smStorageFailed) Module.smStorageFailed(false);
      }
      Module.smWriteFailures = 0;
      Module.smWrites++;
    }
    if (smWriteAgain) {
      smWriteAgain = false;
      Module.smPersist();
    }
  };
  watchdog = setTimeout(function () {
    finish("no answer within " + kWriteTimeoutMs / 1000 + " s");
  }, kWriteTimeoutMs);
  try {
    FS.syncfs(false, finish);
  } catch (e) {
    finish(e);
  }
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var root = "/data";
  FS.mkdir(root);
  ENV.XDG_DATA_HOME = root;
  addRunDependency("sm-data");
  var done = function () {
    removeRunDependency("sm-data");
  };
  var noStorage = function (why) {
    Module.smStorage = "memory";
    Module.smStorageProblem = why;
    done();
  };
  var load = function (writable) {
    // Some browsers throw on the mere reading of indexedDB when storage is switched off.
    var idb;
    try {
      idb = window.indexedDB;
    } catch (e) {
      idb = undefined;
    }
    if (!idb) return noStorage("this browser gives the page no storage");
    // IDBFS loses the reason of a database that fails to open (and then never answers), so a
    // database of our own is opened first to see whether the browser lets one open at all.
    var settled = false;
    var once = function (f) {
      return function (arg) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        f(arg);
      };
    };
    var refused = once(function (why) {
      noStorage("the browser's storage cannot be opened (" + why + ")");
    });
    var timer = setTimeout(function () {
      refused("no answer within " + kWriteTimeoutMs / 1000 + " s");
    }, kWriteTimeoutMs);
    var mount = once(function () {
      try {
        FS.mount(IDBFS, {}, root);
      } catch (e) {
        return noStorage("the browser's storage cannot be used (" + smDescribe(e) + ")");
      }
      FS.syncfs(true, function (err) {
        if (err) {
          FS.unmount(root);
          return noStorage("the browser's storage cannot be opened (" + smDescribe(err) + ")");
        }
        Module.smStorage = writable ? "idb" : "readonly";
        // Asks the browser not to clear the saved data when space runs short (granted to an
        // installed app; a refusal changes nothing).
        if (writable && navigator.storage && navigator.storage.persist)
          navigator.storage.persist().catch(function () {});
        done();
      });
    });
    try {
      var probe = idb.open("solemark-probe", 1);
      probe.onsuccess = function () {
        probe.result.close();
        mount();
      };
      probe.onerror = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        refused(smDescribe(probe.error));
      };
      probe.onblocked = mount;
    } catch (e) {
      refused(smDescribe(e));
    }
  };
  smTakeTheSavedData(load);
});

// A tab that finds the saved data held by another waits for it and, once the other tab has let
// go (closed, reloaded), reloads itself to go on with the saved progress, writing it from then
// on; the reloaded page says so. The lock is a Web Lock held until the tab closes; a browser
// without Web Locks gets a lease in localStorage that its holder renews every two seconds and
// gives back as the page goes, so that two tabs never both write, the last one winning.
var kTookOverKey = "solemark-took-over";
var kLeaseKey = "solemark-saved-data-lease";
var kLeaseMs = 6000;

function smTakeOver(letGo) {
  try {
    sessionStorage.setItem(kTookOverKey, "1");
  } catch (e) {
    // the page says nothing after the reload; it still takes over
  }
  if (letGo) letGo(); // for the reloaded page to take
  console.log("Web: the other tab of the game has let go of the saved data; this tab takes over");
  location.reload();
}

function smTookOver() {
  try {
    var took = sessionStorage.getItem(kTookOverKey) === "1";
    sessionStorage.removeItem(kTookOverKey);
    return took;
  } catch (e) {
    return false;
  }
}

function smTakeTheSavedData(load) {
  var loaded = function (writable) {
    if (writable && smTookOver()) {
      Module.smTookOver = true;
      console.log("Web: this tab took over the saved data from the game's other tab");
      if (Module.smNote) Module.smNote("tab", "The game's other tab has closed: progress made here is kept now.", 8);
    }
    load(writable);
  };
  if (navigator.locks) {
    // The lock is held until the tab closes: the promise given back never settles.
    navigator.locks
      .request("saved-data", { ifAvailable: true }, function (lock) {
        loaded(lock !== null);
        if (lock) return new Promise(function () {});
        navigator.locks.request("saved-data", function () {
          smTakeOver();
          return new Promise(function () {});
        });
        return null;
      })
      .catch(function () {
        loaded(false);
      });
    return;
  }
  var me = Math.random().toString(36).slice(2);
  var lease = function () {
    try {
      var held = JSON.parse(localStorage.getItem(kLeaseKey) || "null");
      if (held && held.id !== me && held.until > Date.now()) return false;
      localStorage.setItem(kLeaseKey, JSON.stringify({ id: me, until: Date.now() + kLeaseMs }));
      return JSON.parse(localStorage.getItem(kLeaseKey)).id === me;
    } catch (e) {
      return null; // no localStorage either: nothing to keep two tabs apart
    }
  };
  var letGo = function () {
    try {
      if (JSON.parse(localStorage.getItem(kLeaseKey)).id === me) localStorage.removeItem(kLeaseKey);
    } catch (e) {
      // the lease runs out by itself
    }
  };
  var got = lease();
  loaded(got !== false);
  if (got === null) return;
  if (got) {
    setInterval(lease, kLeaseMs / 3);
    window.addEventListener("pagehide", letGo);
    return;
  }
  var wait = setInterval(function () {
    if (lease()) {
      clearInterval(wait);
      smTakeOver(letGo);
    }
  }, kLeaseMs / 3);
}
