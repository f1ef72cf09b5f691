// Runs inside the game's script before main(). The data root (the record, the preferences, the pictures,
// the snapshot, the caches) lives in the browser's IndexedDB through IDBFS: it is loaded before the game
// starts, and written back after every save (Module.glowtownSync, called by the game when files changed).
// A write-back that fails is a warning in the console; the game goes on.
//
// A load that fails, or that the storage does not answer within loadAnswerMs, is a warning too, and the
// game starts all the same, on a data root of this visit only: nothing is written back then, since a
// write-back of what this visit holds would replace the saved game the storage could not give.
var glowtownRoot = '/glowtown', glowtownVisitRoot = '/glowtown-this-visit';
Module['arguments'] = Module['arguments'] || ['--data-dir', glowtownRoot];
Module['glowtownLoaded'] = false;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var loadAnswerMs = Module['glowtownLoadAnswerMs'] || 10000;
  FS.mkdir(glowtownRoot);
  FS.mount(IDBFS, {}, glowtownRoot);
  addRunDependency('glowtown-saves');
  var settled = false;
  var timer = setTimeout(function () {
    settle('the browser storage did not answer in ' + loadAnswerMs / 1000 + ' s');
  }, loadAnswerMs);
  function settle(err) {
    if (settled) return;  // a load answered after its time-out changes nothing
    settled = true;
    clearTimeout(timer);
    if (err) {
      console.warn('glowtown: the saved game could not be read from the browser storage (' + err +
                   '): this visit plays without it and keeps nothing');
      FS.mkdir(glowtownVisitRoot);
      // main() reads this very array once the run dependency is gone.
      var args = Module['arguments'], i = args.indexOf('--data-dir');
      if (i >= 0 && i + 1 < args.length) args[i + 1] = glowtownVisitRoot;
      else args.push('--data-dir', glowtownVisitRoot);
    }
    Module['glowtownLoaded'] = !err;
    removeRunDependency('glowtown-saves');
  }
  try {
    FS.syncfs(true, function (err) { settle(err); });
  } catch (e) {
    settle(e);
  }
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
    if (!Module['glowtownLoaded']) return;  // the saved game was not read: keep it as it is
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
