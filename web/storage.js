// The game's data folder in the page: a file system in memory, loaded from IndexedDB before the game
// starts and copied back after each save (asked for by the game) and when the page is hidden or left.
// One copy runs at a time; requests made while one runs are folded into a single next copy.
(function () {
  var dataDir = "/home/web_user/.local/share/washday";
  var storage = {
    ready: false,
    inFlight: false,
    again: false,
    synced: 0,
    failures: 0,
    requestSync: function () {
      if (!storage.ready) return;
      if (storage.inFlight) {
        storage.again = true;
        return;
      }
      storage.inFlight = true;
      FS.syncfs(false, function (error) {
        storage.inFlight = false;
        if (error) {
          storage.failures++;
          console.error("washday: saving to the browser's storage failed: " + error);
        } else {
          storage.synced++;
        }
        if (storage.again) {
          storage.again = false;
          storage.requestSync();
        }
      });
    },
  };
  Module.washdayStorage = storage;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("washday-storage");
    FS.syncfs(true, function (error) {
      // Without what is stored, a copy back would overwrite it with a fresh start: never copy then.
      if (error) {
        console.error("washday: reading the browser's storage failed, progress will not be kept: " + error);
      } else {
        storage.ready = true;
      }
      removeRunDependency("washday-storage");
    });
  });
  window.addEventListener("pagehide", storage.requestSync);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") storage.requestSync();
  });
})();
