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
  if (!navigator.locks) return load(true);
  // The lock is held until the tab closes: the promise given back never settles.
  navigator.locks
    .request("saved-data", { ifAvailable: true }, function (lock) {
      load(lock !== null);
      return lock ? new Promise(function () {}) : null;
    })
    .catch(function () {
      load(false);
    });
});
