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

// One write-back at a time: a save during one is written by the next, right after it. The game passes
// its count of writes so far; glowtownSyncedWrites is the count that the last completed write-back holds.
// A failed write-back is tried again later (sooner after a save), waiting longer each time while it keeps
// failing. A storage that never answers counts as failed: the browser storage reports some errors (a full
// disk among them) only by aborting its transaction, which the file system's write-back never passes on,
// and without this every later save would wait behind it and be lost with the page.
Module['glowtownSyncedWrites'] = 0;
Module['glowtownSyncFailures'] = 0;
(function () {
  var answerMs = 20000, firstRetryMs = 2000, lastRetryMs = 60000;
  var busy = false, wanted = 0, retryMs = firstRetryMs, retry = null;
  function finished(taking, err) {
    busy = false;
    if (err) {
      Module['glowtownSyncFailures']++;
      console.warn('glowtown: the save could not be written to the browser storage: ' + err);
      if (!retry) retry = setTimeout(function () { retry = null; Module['glowtownSync'](wanted); }, retryMs);
      retryMs = Math.min(2 * retryMs, lastRetryMs);
      return;
    }
    retryMs = firstRetryMs;
    Module['glowtownSyncedWrites'] = Math.max(Module['glowtownSyncedWrites'], taking);
    if (wanted > taking) Module['glowtownSync'](wanted);
  }
  Module['glowtownSync'] = function (writes) {
    wanted = Math.max(wanted, writes);
    if (busy || wanted <= Module['glowtownSyncedWrites']) return;
    busy = true;
    var taking = wanted, answered = false;
    var answer = function (err) {  // once: the file system may answer a failed write-back twice
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      finished(taking, err);
    };
    var timer = setTimeout(function () {
      answer('the browser storage did not answer in ' + answerMs / 1000 + ' s');
    }, answerMs);
    try {
      FS.syncfs(false, answer);
    } catch (e) {
      answer(e);
    }
  };
})();
