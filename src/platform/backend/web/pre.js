// Before the game starts: the address's options become its command line, and the data folder
// is loaded from the browser's IndexedDB (held by this tab alone through a Web Lock).
//
// Module.smStorage ends as "idb" (progress is kept), "readonly" (another tab holds the lock:
// nothing is written back) or "memory" (the browser gives no storage).

// "?autoplay&seed=3" is "--autoplay --seed 3".
Module.arguments = Module.arguments || [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push("--" + key);
  if (value !== "") Module.arguments.push(value);
});

Module.smStorage = "memory";
Module.smWrites = 0;
Module.smWriting = false;
var smWriteAgain = false;

// Writes the data folder back; a save made while a write runs is written right after it.
Module.smPersist = function () {
  if (Module.smStorage !== "idb") return;
  if (Module.smWriting) {
    smWriteAgain = true;
    return;
  }
  Module.smWriting = true;
  FS.syncfs(false, function (err) {
    Module.smWriting = false;
    if (err) console.warn("Web: could not write the saved data to the browser's storage: " + err);
    else Module.smWrites++;
    if (smWriteAgain) {
      smWriteAgain = false;
      Module.smPersist();
    }
  });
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
  var load = function (writable) {
    if (typeof indexedDB === "undefined") return done();
    try {
      FS.mount(IDBFS, {}, root);
    } catch (e) {
      return done();
    }
    FS.syncfs(true, function (err) {
      if (err) {
        FS.unmount(root);
      } else {
        Module.smStorage = writable ? "idb" : "readonly";
      }
      done();
    });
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
