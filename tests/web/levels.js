// Whole levels played in the browser version (run by hand, not part of the test command): a whole bath
// to the popup "End" and the finish, after which the level's snapshot (files/ScreenShot.png) must be a
// whole PNG that survives a reload; a story bubble opened, the story viewer paging itself back to the hub;
// a whole make-up to its finish, whose pictures of her face must be whole PNGs too; and a write-back to the
// browser storage that fails (a test copy of the page whose IndexedDB refuses writes) must be a warning
// while the game goes on; a start whose read of the saved game fails or is never answered must start all
// the same and leave the saved game as it was. Screenshots of every stage go to the shots folder.
//
//   node levels.js SITE_DIR [SHOTS_DIR]   (playwright-core on NODE_PATH; CHROMIUM=path, else chromium on
//                                          PATH; GT_WEB_VIEWPORT=WxH, default 540x960;
//                                          GT_WEB_LEVELS=bath,story,makeup,failsync,failload to pick stages)
//
// Prints "web levels: passed ..." or "web levels: FAILED: ..." (exit 1).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const web = require('./page');

const site = path.resolve(process.argv[2] || 'build/web/site');
const shots = path.resolve(process.argv[3] || path.join(os.tmpdir(), 'glowtown-web-levels'));
const started = Date.now();
const deadline = started + Number(process.env.GT_WEB_LEVELS_SECONDS || 900) * 1000;
const [vw, vh] = (process.env.GT_WEB_VIEWPORT || '540x960').split('x').map(Number);
const viewport = { width: vw || 540, height: vh || 960 };
const stages = (process.env.GT_WEB_LEVELS || 'bath,story,makeup,failsync,failload').split(',');

let profile = '';
const cleanups = [];
function fail(message) {
  console.log(`web levels: FAILED: ${message}`);
  for (const c of cleanups) c();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  process.exit(1);
}
const log = (message) => console.log(`  web levels: ${message}`);
const until = web.waiter(fail, deadline);
const { state, find, nextFrames, activeObject, toPage } = web;
const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

let shotCount = 0;
async function shot(page, name) {
  const file = path.join(shots, `${String(++shotCount).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  log(`screenshot ${file}`);
}

async function tap(page, name, touch = true) {
  const o = await until(`"${name}" to show`, () => activeObject(page, name), 5000, 50);
  const p = await toPage(page, o.screen);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
  await nextFrames(page, 2);
  return o;
}
const waitActive = (page, name, seconds = 5) => until(`"${name}" to be active`, () => activeObject(page, name), seconds * 1000, 50);
const waitScene = (page, scene, seconds = 30) => until(`scene ${scene}`, async () => {
  const st = await state(page);
  return st && st.scene === scene ? st : null;
}, seconds * 1000, 50);
async function waitHub(page, what) {
  return until(`the hub (${what})`, async () => {
    const st = await state(page);
    return st && st.scene === 0 && st.hubFrames > 0 ? st : null;
  }, 60000);
}

// A stroke of the mouse through screen points (the game's pixels), `frames` frames on each, as the
// automation protocol's drag does.
async function drag(page, points, frames = 2) {
  const first = await toPage(page, points[0]);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  await nextFrames(page, 1);
  for (const p of points.slice(1)) {
    const q = await toPage(page, p);
    await page.mouse.move(q.x, q.y, { steps: 3 });
    await nextFrames(page, frames);
  }
  await page.mouse.up();
  await nextFrames(page, 1);
}
function zigzag(x0, y0, x1, y1, rowStep) {
  const pts = [];
  for (let y = y1, row = 0; y >= y0; y -= rowStep, ++row) {
    pts.push([row % 2 ? x1 : x0, y]);
    pts.push([row % 2 ? x0 : x1, y]);
  }
  return pts;
}
async function scrubUntilNext(page, object, hw, hh, rowStep, frames) {
  const o = await find(page, object);
  if (!o.found) fail(`no "${object}" to scrub`);
  const [cx, cy] = o.screen;
  for (let attempt = 0; attempt < 5 && !(await activeObject(page, 'nextButton')); ++attempt)
    await drag(page, zigzag(cx - hw, cy - hh, cx + hw, cy + hh, rowStep), frames);
  if (!(await activeObject(page, 'nextButton'))) fail(`scrubbing "${object}" did not finish the step`);
}

// A file of the data root, checked to be a whole PNG: the signature, the closing chunk, and a picture
// the browser itself decodes. Gives its size or null.
const pngOf = (page, file) => page.evaluate(async (f) => {
  let bytes;
  try {
    bytes = Module.FS.readFile(f);
  } catch (e) {
    return null;
  }
  const sig = [137, 80, 78, 71, 13, 10, 26, 10];
  if (bytes.length < 20 || sig.some((b, i) => bytes[i] !== b)) return { whole: false, why: 'no PNG signature', bytes: bytes.length };
  const tail = String.fromCharCode(...bytes.subarray(bytes.length - 8, bytes.length - 4));
  if (tail !== 'IEND') return { whole: false, why: 'no closing chunk', bytes: bytes.length };
  try {
    const img = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    return { whole: true, width: img.width, height: img.height, bytes: bytes.length };
  } catch (e) {
    return { whole: false, why: `the browser cannot decode it (${e})`, bytes: bytes.length };
  }
}, file);

async function toHubPlaying(page) {
  await waitHub(page, 'start');
  if (await activeObject(page, 'StartButton')) {
    await tap(page, 'StartButton');
    await until('the top bar after Play', async () => !(await activeObject(page, 'StartButton')));
  }
  await sleep(1.5);
}

async function enterBuilding(page, building, scene) {
  await until(`the scene ${scene}`, async () => {
    const st = await state(page);
    if (st.scene === scene) return true;
    const o = await activeObject(page, building);  // one look: the last tap may already have left the hub
    if (o) {
      const p = await toPage(page, o.screen);
      await page.touchscreen.tap(p.x, p.y);
    }
    await nextFrames(page, 20);
    return false;
  }, 30000, 50);
  await sleep(1.2);  // the fade in
}

// ---- the bath ------------------------------------------------------------------------------------------
async function playBath(page, px) {
  const st0 = await state(page);
  await enterBuilding(page, 'BathBuilding', 2);
  await web.fillBall(page, until);
  await shot(page, 'bath-ball');
  await scrubUntilNext(page, '泡沫', 270 * px, 115 * px, 55 * px, 4);
  await tap(page, 'nextButton');

  // The rinse, then the dryer over the hair until it is dry.
  await waitActive(page, '吹风机', 4);
  await shot(page, 'bath-dryer');
  const hair = await find(page, 'HairCheck');
  const [hx, hy] = hair.screen;
  const pts = [[hx, hy + 200 * px]];
  for (let i = 0; i < 60; ++i) pts.push([hx + (i % 2 ? 120 : -120) * px, hy + (200 - (i % 6) * 40) * px]);
  for (let attempt = 0; attempt < 3 && !(await activeObject(page, 'nextButton')); ++attempt) await drag(page, pts, 2);
  if (!(await activeObject(page, 'nextButton'))) fail('blowing over the hair did not dry it');
  await tap(page, 'nextButton');

  // The mask flies onto the face.
  await waitActive(page, 'mask', 3);
  await sleep(0.3);
  await shot(page, 'bath-mask');
  await tap(page, 'mask');
  await waitActive(page, 'nextButton', 4);
  await tap(page, 'nextButton');

  // The beauty device over the wrinkles.
  await waitActive(page, '美容仪', 3);
  await sleep(0.2);
  await shot(page, 'bath-device');
  await scrubUntilNext(page, '面膜褶皱', 130 * px, 140 * px, 30 * px, 3);
  await tap(page, 'nextButton');

  // The photograph, then the popup "End" and a second later its finish button.
  await waitActive(page, 'Record', 5);
  await waitActive(page, 'nextButton', 3);
  await shot(page, 'bath-record');
  await tap(page, 'nextButton');
  await waitActive(page, 'End', 3);
  await waitActive(page, 'nextButton', 4);
  await sleep(1.2);  // the last coin lands
  await shot(page, 'bath-end');
  await tap(page, 'nextButton');
  const back = await waitScene(page, 0, 20);
  await shot(page, 'bath-back-in-hub');
  if (back.record.count !== st0.record.count + 1) fail(`the bath was not counted (count ${back.record.count})`);
  log(`bath played: coins ${st0.record.diamond} -> ${back.record.diamond}, count ${back.record.count}`);
}

let syncFailuresAllowed = 0;
const warnings = [];
async function synced(page, what) {
  await nextFrames(page, 30);
  const writes = (await state(page)).writes;
  const t0 = Date.now();
  let last;
  await until('the saves to reach the browser storage', async () => {
    const s = await page.evaluate(() => [Module.glowtownSyncedWrites, Module.glowtownSyncFailures]);
    if (s[1] > syncFailuresAllowed) fail(`a write-back to the browser storage failed (${warnings.slice(-1)[0]})`);
    if (Date.now() - t0 > 59000) fail(`the saves did not reach the browser storage in a minute: ${writes} writes, ${s[0]} written back`);
    last = s;
    return s[0] >= writes;
  }, 60000);
  log(`${what}: the saves reached the browser storage ${((Date.now() - t0) / 1000).toFixed(1)} s after the wait began (${last[0]} writes)`);
}

// ---- the make-up ----------------------------------------------------------------------------------------
const rectOf = async (page, name) => {
  const o = await find(page, name);
  if (!o.found || !o.rect) fail(`no rect of "${name}"`);
  const [x0, y0, x1, y1] = o.rect;
  return { at: (u, v) => [x0 + u * (x1 - x0), y1 - v * (y1 - y0)] };
};
const screenOf = async (page, name) => (await find(page, name)).screen;
function zigzagIn(b, margin, rows) {
  const pts = [];
  for (let r = 0; r <= rows; ++r) {
    const v = margin + ((1 - 2 * margin) * r) / rows;
    pts.push(b.at(r % 2 ? 1 - margin : margin, v));
    pts.push(b.at(r % 2 ? margin : 1 - margin, v));
  }
  return pts;
}
function along(b, v, u0, u1, n = 10) {
  const pts = [];
  for (let i = 0; i <= n; ++i) pts.push(b.at(u0 + ((u1 - u0) * i) / n, v));
  return pts;
}
const levelStep = async (page) => (await find(page, 'MakeUpManager')).components.MakeUpManager.step;
async function scrubLayer(page, layer, margin = 0.1, rows = 8) {
  const b = await rectOf(page, layer);
  for (let i = 0; i < 6 && !(await activeObject(page, 'nextButton')); ++i) await drag(page, zigzagIn(b, margin, rows));
  if (!(await activeObject(page, 'nextButton'))) fail(`scrubbing "${layer}" did not finish the step`);
}
async function next(page, expect) {
  await waitActive(page, 'nextButton', 3);
  await tap(page, 'nextButton');
  await until(`the make-up step ${expect}`, async () => (await levelStep(page)) === expect, 3000, 50);
  await sleep(0.15);
}

async function playMakeUp(page) {
  const st0 = await state(page);
  await enterBuilding(page, 'MakeUpBuilding', 4);
  if ((await levelStep(page)) !== 0) fail('the make-up does not start at its first step');
  await shot(page, 'makeup-start');
  await scrubLayer(page, '乱眉', 0.05, 5);
  await next(page, 1);
  await scrubLayer(page, '精华');
  await next(page, 2);
  await scrubLayer(page, '精华');
  await next(page, 3);
  await scrubLayer(page, '问题肌肤', 0.05, 10);
  await next(page, 4);
  await shot(page, 'makeup-foundation');

  const brows = await rectOf(page, '眉毛');
  await drag(page, [await screenOf(page, 'browPan1'), ...along(brows, 0.57, 0.1, 0.37), ...along(brows, 0.57, 0.63, 0.9)]);
  await drag(page, [await screenOf(page, 'browPan1'), ...along(brows, 0.47, 0.1, 0.37)]);
  await next(page, 5);
  const lids = await rectOf(page, '眼影');
  await drag(page, [await screenOf(page, 'shadowPan1'), ...along(lids, 0.25, 0.08, 0.4), ...along(lids, 0.25, 0.6, 0.92)]);
  const high = await rectOf(page, '高光');
  await drag(page, [await screenOf(page, 'shadowPan5'), ...along(high, 0.5, 0.06, 0.26), ...along(high, 0.5, 0.74, 0.94)]);
  await next(page, 6);
  const liner = await rectOf(page, '眼线');
  await drag(page, [await screenOf(page, '眼线setPen0'), ...along(liner, 0.45, 0.08, 0.36), ...along(liner, 0.45, 0.64, 0.92)]);
  await next(page, 7);
  await scrubLayer(page, '腮红', 0.12, 6);
  await next(page, 8);
  const lips = await rectOf(page, '口红');
  await drag(page, [await screenOf(page, '口红setPen0'), ...zigzagIn(lips, 0.25, 4)]);
  await next(page, 9);
  await scrubLayer(page, '眼线睫毛', 0.05, 6);
  await next(page, 10);
  await scrubLayer(page, '唇釉', 0.1, 6);
  await next(page, 11);
  await waitActive(page, 'Record', 3);
  await shot(page, 'makeup-record');
  await next(page, 12);
  await waitActive(page, 'End', 3);
  await waitActive(page, 'nextButton', 4);
  await sleep(1.2);
  await shot(page, 'makeup-end');
  await tap(page, 'nextButton');
  const back = await waitScene(page, 0, 20);
  await shot(page, 'makeup-back-in-hub');
  log(`make-up played: coins ${st0.record.diamond} -> ${back.record.diamond}`);
}

// What the browser storage holds of the data root: each file's path, time and size, read from IndexedDB
// itself (the database the file system keeps the root in).
const storedEntries = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/glowtown');
  open.onerror = () => reject(String(open.error));
  open.onsuccess = () => {
    const t = open.result.transaction('FILE_DATA', 'readonly'), store = t.objectStore('FILE_DATA');
    const keys = store.getAllKeys(), values = store.getAll();
    t.oncomplete = () => {
      const out = keys.result.map((k, i) => `${k} ${+values.result[i].timestamp} ${values.result[i].contents ? values.result[i].contents.length : '-'}`);
      open.result.close();
      resolve(out.sort());
    };
    t.onerror = () => reject(String(t.error));
  };
}));

// The data root's files. The make-up keeps the pictures of her face as PNGs whose path is the persistent
// folder's path text followed at once by the layer's name (no separator, no extension: the game's rule).
const kMakeUpPictures = ['眉毛', '野生眉', '眼影', '高光', '眼线', '口红'].map((n) => '/glowtown/files' + n);
const dataFiles = (page) => page.evaluate(() => {
  const out = [];
  const walk = (dir) => {
    for (const n of Module.FS.readdir(dir)) {
      if (n === '.' || n === '..') continue;
      const p = dir + '/' + n;
      const st = Module.FS.stat(p);
      if (Module.FS.isDir(st.mode)) walk(p);
      else out.push({ path: p, size: st.size, mtime: +st.mtime });
    }
  };
  walk('/glowtown');
  return out;
});

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) fail(`no built page in ${site} (run scripts/build-web.sh)`);
  const playwright = require('playwright-core');
  fs.mkdirSync(shots, { recursive: true });

  // The test copy of the page: IndexedDB refuses writes when told to, as a full or blocked storage does,
  // either at once (the call throws) or later (the transaction aborts, as a full disk shows itself). The shipped page is served as it is.
  const failing = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'glowtown-web-page-')), 'failing.html');
  const refuse = `<script>
    window.glowtownRefuseWrites = '';
    (function () {
      function refusing(original) {
        return function () {
          if (window.glowtownRefuseWrites === 'throw') throw new DOMException('the storage is full', 'QuotaExceededError');
          var request = original.apply(this, arguments);
          // Aborted once all of the write-back's requests are made: each of them then fails later.
          var t = this.transaction;
          if (window.glowtownRefuseWrites === 'abort' && !t.glowtownAborting) {
            t.glowtownAborting = true;
            queueMicrotask(function () { try { t.abort(); } catch (e) {} });
          }
          return request;
        };
      }
      IDBObjectStore.prototype.put = refusing(IDBObjectStore.prototype.put);
      IDBObjectStore.prototype.delete = refusing(IDBObjectStore.prototype.delete);
      // ?start=fail: the start's read of the saved game fails (the storage opens with an error) and
      // later opens work; ?start=hang: the storage never answers the start's read.
      var start = new URLSearchParams(location.search).get('start'), open = IDBFactory.prototype.open, first = true;
      IDBFactory.prototype.open = function () {
        if (!start || !first) return open.apply(this, arguments);
        first = false;
        var request = {};
        if (start === 'fail')
          setTimeout(function () {
            request.error = new DOMException('the storage is broken', 'UnknownError');
            if (request.onerror) request.onerror.call(request, { target: request, preventDefault: function () {} });
          }, 0);
        return request;
      };
    })();
  </script>`;
  fs.writeFileSync(failing, fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<head>', '<head>' + refuse));
  cleanups.push(() => fs.rmSync(path.dirname(failing), { recursive: true, force: true }));

  const { server, port } = await web.serve(site, { '/failing.html': failing });
  cleanups.push(() => server.close());
  const url = `http://127.0.0.1:${port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glowtown-web-profile-'));
  const context = await web.launch(playwright, profile, viewport);
  cleanups.push(() => context.close().catch(() => {}));
  const problems = [];
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (/abort|exception|RuntimeError/i.test(m.text())) problems.push(`console: ${m.text()}`);
    if (m.type() === 'warning') warnings.push(m.text());
  });
  const passed = [];
  try {
    await page.goto(url);
    await toHubPlaying(page);
    await shot(page, 'hub');
    const px = (await page.evaluate(() => Module.canvas.width)) / 1080;

    if (stages.includes('bath')) {
      await playBath(page, px);
      const snapshot = '/glowtown/files/ScreenShot.png';
      const png = await until('the level\'s snapshot file', () => pngOf(page, snapshot), 10000);
      if (!png.whole) fail(`the snapshot is not a whole PNG: ${png.why}`);
      const copy = path.join(shots, 'snapshot-ScreenShot.png');
      fs.writeFileSync(copy, Buffer.from(await page.evaluate((f) => {
        let text = '';
        for (const b of Module.FS.readFile(f)) text += String.fromCharCode(b);
        return btoa(text);
      }, snapshot), 'base64'));
      log(`snapshot ${png.width} x ${png.height}, ${png.bytes} bytes (a copy in ${copy})`);
      await synced(page, 'after the bath');
      await page.reload();
      await waitHub(page, 'after the reload');
      const kept = await pngOf(page, snapshot);
      if (!kept || !kept.whole || kept.bytes !== png.bytes) fail(`after the reload the snapshot is ${JSON.stringify(kept)}`);
      await shot(page, 'reloaded');
      passed.push(`a bath to its finish, snapshot ${png.width} x ${png.height} kept over a reload`);
      await toHubPlaying(page);
    }

    if (stages.includes('story')) {
      if (!(await activeObject(page, 'StoryBubble0'))) fail('no story bubble in the hub');
      await tap(page, 'StoryBubble0');
      await waitScene(page, 6, 15);
      await sleep(1.5);
      await shot(page, 'story');
      await waitScene(page, 0, 60);
      await shot(page, 'story-back-in-hub');
      passed.push('a story paged back to the hub');
      await sleep(1.5);
    }

    if (stages.includes('makeup')) {
      const before = await dataFiles(page);
      await playMakeUp(page);
      await nextFrames(page, 10);
      const after = await dataFiles(page);
      const fresh = after.filter((f) => kMakeUpPictures.includes(f.path) &&
                                        !before.some((b) => b.path === f.path && b.mtime === f.mtime));
      const missing = kMakeUpPictures.filter((n) => !fresh.some((f) => f.path === n));
      if (missing.length) fail(`the make-up did not keep the pictures ${missing.join(', ')}`);
      for (const f of fresh) {
        const png = await pngOf(page, f.path);
        if (!png || !png.whole) fail(`the picture ${f.path} is not a whole PNG: ${png && png.why}`);
      }
      await synced(page, 'after the make-up');
      await page.reload();
      await waitHub(page, 'after the make-up and a reload');
      for (const f of fresh) {
        const png = await pngOf(page, f.path);
        if (!png || !png.whole) fail(`after the reload the picture ${f.path} is ${JSON.stringify(png)}`);
      }
      await toHubPlaying(page);
      log(`make-up pictures: ${fresh.map((f) => f.path.replace('/glowtown/', '')).join(', ')}`);
      passed.push(`a make-up to its finish, ${fresh.length} pictures of her face kept over a reload`);
      await sleep(1.5);
    }

    if (stages.includes('failsync')) {
      await synced(page, 'before the failing page');
      await page.goto(url + 'failing.html');
      const st0 = await waitHub(page, 'the page whose storage refuses writes');
      await toHubPlaying(page);
      for (const how of ['throw', 'abort']) {
        const warned = warnings.length;
        const failures = await page.evaluate(() => Module.glowtownSyncFailures);
        await page.evaluate((h) => { window.glowtownRefuseWrites = h; }, how);
        await page.keyboard.press('F12');  // a picture file: a save to write back
        await until(`a failed write-back (${how})`, () => page.evaluate((n) => Module.glowtownSyncFailures > n, failures), 40000);
        const said = warnings.slice(warned).filter((w) => /could not be written to the browser storage/.test(w));
        if (!said.length) fail(`the failed write-back (${how}) was not told in the console`);
        // The game goes on: frames are drawn and a building still opens its scene.
        const f0 = (await state(page)).frames;
        await sleep(1);
        if ((await state(page)).frames <= f0 + 10) fail(`the game stopped after the failed write-back (${how})`);
        await enterBuilding(page, 'BathBuilding', 2);
        await shot(page, `failsync-${how}-going-on`);
        await tap(page, 'backButton');
        await waitScene(page, 0, 20);
        // Once the storage takes writes again, what failed reaches it without a new save (a write-back
        // begun while it refused may still fail first).
        syncFailuresAllowed = Infinity;
        await page.evaluate(() => { window.glowtownRefuseWrites = ''; });
        await synced(page, `once the storage takes writes again (${how})`);
        log(`failed write-back (${how}): "${said.join('", "')}"; the game went on`);
      }
      passed.push('failed write-backs (refused at once, aborted later) warned, the game went on, the saves followed');
    }

    if (stages.includes('failload')) {
      // A start whose read of the saved game fails, or is never answered, still starts (after a wait)
      // and keeps nothing: the saved game is the same afterwards, though this visit saved.
      syncFailuresAllowed = Infinity;
      await page.goto(url);
      await waitHub(page, 'before the failing starts');
      await toHubPlaying(page);
      await synced(page, 'before the failing starts');
      const stored = await storedEntries(page);
      for (const how of ['fail', 'hang']) {
        const warned = warnings.length;
        const t0 = Date.now();
        await page.goto(url + 'failing.html?start=' + how);
        await waitHub(page, `a start whose read ${how === 'fail' ? 'fails' : 'is never answered'}`);
        const waited = (Date.now() - t0) / 1000;
        const said = warnings.slice(warned).filter((w) => /could not be read from the browser storage/.test(w));
        if (!said.length) fail(`the failed start (${how}) was not told in the console`);
        await toHubPlaying(page);
        await enterBuilding(page, 'BathBuilding', 2);
        await tap(page, 'backButton');
        await waitScene(page, 0, 20);
        await page.keyboard.press('F12');  // a picture file: a save
        await nextFrames(page, 60);
        const s = await page.evaluate(() => [Module.glowtownLoaded, Module.glowtownSyncedWrites, (Module.arguments || []).join(' ')]);
        if (s[0] !== false || s[1] !== 0) fail(`after a failed start (${how}) the game wrote back: ${JSON.stringify(s)}`);
        await shot(page, `failload-${how}`);
        log(`start whose read ${how === 'fail' ? 'failed' : 'hung'}: the hub after ${waited.toFixed(1)} s, "${said[0]}", data root: ${s[2]}`);
      }
      const after = await storedEntries(page);
      if (JSON.stringify(after) !== JSON.stringify(stored))
        fail(`the saved game changed in the visits whose start could not read it: ${stored.filter((e) => !after.includes(e)).slice(0, 3).join(', ')} -> ${after.filter((e) => !stored.includes(e)).slice(0, 3).join(', ')}`);
      log(`the saved game after those visits: the same ${after.length} files`);
      await page.goto(url);
      await waitHub(page, 'after the failing starts');
      passed.push('starts whose read of the saved game failed or hung played on, warned, and left the saved game as it was');
    }

    if (problems.length) fail(problems.join('; '));
    const other = [...new Set(warnings.filter((w) => !/could not be (written to|read from) the browser storage/.test(w)))];
    if (other.length) log(`the console's other warnings: ${other.slice(0, 8).join(' | ')}`);
    console.log(`web levels: passed (${passed.join('; ')}; ${((Date.now() - started) / 1000).toFixed(0)} s)`);
  } finally {
    for (const c of cleanups) c();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => fail(e && e.stack ? e.stack.split('\n').slice(0, 3).join(' | ') : String(e)));
