// Runs inside the game's script before main(). The data root (the record, the preferences, the pictures,
// the snapshot, the caches) lives in the browser's IndexedDB through IDBFS: it is loaded before the game
// starts, and written back after every save (Module.glowtownSync, called by the game when files changed).
// A load or write-back that fails is a warning in the console; the game goes on.
var glowtownRoot = '/glowtown';
Module['arguments'] = Module['arguments'] || ['--data-dir', glowtownRoot];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(glowtownRoot);
  FS.mount(IDBFS, {}, glowtownRoot);
  addRunDependency('glowtown-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('glowtown: the saved game could not be read from the browser storage: ' + err);
    Module['glowtownLoaded'] = !err;
    removeRunDependency('glowtown-saves');
  });
});

// Write-backs never overlap: a save during one is written by the next, right after it. The game passes
// its count of writes so far; glowtownSyncedWrites is the count that the last completed write-back holds.
Module['glowtownSyncedWrites'] = 0;
Module['glowtownSyncFailures'] = 0;
(function () {
  var busy = false, wanted = 0;
  Module['glowtownSync'] = function (writes) {
    wanted = Math.max(wanted, writes);
    if (busy) return;
    busy = true;
    var taking = wanted;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        Module['glowtownSyncFailures']++;
        console.warn('glowtown: the save could not be written to the browser storage: ' + err);
      } else {
        Module['glowtownSyncedWrites'] = Math.max(Module['glowtownSyncedWrites'], taking);
      }
      if (wanted > taking && !err) Module['glowtownSync'](wanted);
    });
  };
})();
