// The browser version played in a real browser (Debian's chromium, driven by playwright-core): serves the
// built folder on 127.0.0.1, opens the page, waits for the hub, taps Play (after which the sound must run)
// and the bath house, scrubs the girl with the ball, checks that the page's pixels changed where the foam was
// and that the coins were counted, writes a screenshot (F12) as a picture file, then reloads the page and
// starts a new browser on the same profile and checks that the coins (and after the reload the picture) are
// still there. It measures the first hub frame, the hub's frame rate and the downloads' gzip size.
//
//   node smoke.js SITE_DIR      (playwright-core on NODE_PATH; CHROMIUM=path, else chromium on PATH;
//                                GT_WEB_VIEWPORT=WxH, default 540x960)
//
// Prints one result line: "web smoke test: passed ...", "web smoke test: FAILED: ..." (exit 1), or
// "web smoke test: SKIPPED: the browser cannot start ..." (exit 0) where no browser can run here.
// The page is queried through two functions of the game (glowtown_state, glowtown_find): the same object
// records as the automation protocol's `find`, read from the running page.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const site = path.resolve(process.argv[2] || 'build/web/site');
const deadlineMs = Number(process.env.GT_WEB_SMOKE_SECONDS || 300) * 1000;
const started = Date.now();
// GT_WEB_VIEWPORT=WxH opens the page at another size (the frame rate depends on it: software WebGL).
const [vw, vh] = (process.env.GT_WEB_VIEWPORT || '540x960').split('x').map(Number);
const viewport = { width: vw || 540, height: vh || 960 };

let profile = '';  // the browser's profile folder, removed however the test ends
function fail(message) {
  console.log(`web smoke test: FAILED: ${message}`);
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  process.exit(1);
}
function log(message) { console.log(`  web smoke: ${message}`); }

const web = require('./page');
const { state, find, nextFrames, activeObject, toPage } = web;
const until = web.waiter(fail, started + deadlineMs);

async function waitHub(page, what) {
  const s = await until(`the hub (${what})`, async () => {
    const st = await state(page);
    return st && st.scene === 0 && st.hubFrames > 0 ? st : null;
  }, 60000);
  return s;
}

// `optional`: a tap repeated until the scene moves on, whose object may be gone by then (the last tap
// started the change): nothing is tapped and null comes back.
async function tapObject(page, name, touch, optional = false) {
  const o = await find(page, name);
  if (!o.found && optional) return null;
  if (!o.found) fail(`no object "${name}" to tap`);
  const p = await toPage(page, o.screen);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
  return o;
}

// The mean difference of two RGBA pictures of the same size (0..255).
async function meanDifference(page, a, b) {
  return page.evaluate(async ([x, y]) => {
    const load = (b64) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.src = 'data:image/png;base64,' + b64;
    });
    const [ia, ib] = await Promise.all([load(x), load(y)]);
    const c = document.createElement('canvas');
    c.width = ia.width;
    c.height = ia.height;
    const g = c.getContext('2d');
    g.drawImage(ia, 0, 0);
    const da = g.getImageData(0, 0, c.width, c.height).data;
    g.drawImage(ib, 0, 0);
    const db = g.getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let i = 0; i < da.length; i += 4)
      sum += Math.abs(da[i] - db[i]) + Math.abs(da[i + 1] - db[i + 1]) + Math.abs(da[i + 2] - db[i + 2]);
    return sum / (3 * da.length / 4);
  }, [a.toString('base64'), b.toString('base64')]);
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) fail(`no built page in ${site} (run scripts/build-web.sh)`);
  let playwright;
  try {
    playwright = require('playwright-core');
  } catch (e) {
    fail('playwright-core is not installed (NODE_PATH)');
  }

  let gzipBytes = 0;
  for (const f of fs.readdirSync(site)) gzipBytes += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;

  const { server, port } = await web.serve(site);
  const url = `http://127.0.0.1:${port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glowtown-web-profile-'));
  const executablePath = web.chromiumPath();
  const launch = () => web.launch(playwright, profile, viewport);

  let context;
  try {
    if (!executablePath) throw new Error('no chromium on PATH');
    context = await launch();
  } catch (e) {
    console.log(`web smoke test: SKIPPED: the browser cannot start here (${String(e.message).split('\n')[0]})`);
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    process.exit(0);
  }
  const problems = [];
  const watch = (page) => {
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (/abort|exception|RuntimeError/i.test(m.text())) problems.push(`console: ${m.text()}`);
    });
  };

  try {
    let page = context.pages()[0] || (await context.newPage());
    watch(page);
    await page.goto(url);
    const first = await waitHub(page, 'first start');
    const firstHubMs = await page.evaluate(() => Module.glowtownFirstHubFrameMs);
    log(`first hub frame ${Math.round(firstHubMs)} ms after opening the page; ${(gzipBytes / 1048576).toFixed(2)} MB gzip`);

    const coins0 = first.record.diamond;
    // Play, with a finger: the start view's button, then the bath house.
    await until('the Play button', () => activeObject(page, 'StartButton'));
    await tapObject(page, 'StartButton', true);
    await until('the top bar after Play', async () => !(await activeObject(page, 'StartButton')));
    // Browsers start sound only after a touch: after this one the game's output must be playing.
    await until('the game\'s sound output to run after the first touch', () => page.evaluate(() => {
      const c = Module.SDL2 && Module.SDL2.audioContext;
      return c && c.state === 'running';
    }), 5000);

    // The town's frame rate over two seconds of real time, once the start's one-off work (sounds
    // synthesized a slice per frame, the view's fade) is over.
    await new Promise((r) => setTimeout(r, 2000));
    const f0 = await state(page);
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 2000));
    const f1 = await state(page);
    const fps = ((f1.frames - f0.frames) * 1000) / (Date.now() - t0);
    const busy = (f1.busyMs - f0.busyMs) / Math.max(1, f1.frames - f0.frames);
    log(`hub at ${fps.toFixed(1)} frames per second, the game's own part of a frame ${busy.toFixed(1)} ms`);
    await until('the bath scene', async () => {
      const st = await state(page);
      if (st.scene === 2) return true;
      if (await activeObject(page, 'BathBuilding')) await tapObject(page, 'BathBuilding', true, true);
      await nextFrames(page, 20);
      return false;
    }, 30000, 50);

    await web.fillBall(page, until);

    // Scrub the foam's area with the mouse held, a stroke per frame, until the next button shows.
    const foam = await find(page, '泡沫');
    if (!foam.found) fail('no foam in the bath');
    const r = foam.rect || [foam.screen[0] - 100, foam.screen[1] - 50, foam.screen[0] + 100, foam.screen[1] + 50];
    const a = await toPage(page, [r[0], r[3]]), b = await toPage(page, [r[2], r[1]]);
    const clip = { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
    const before = await page.screenshot({ clip });
    const ball = await toPage(page, (await find(page, 'Ball')).screen);
    for (let attempt = 0; attempt < 4 && !(await activeObject(page, 'nextButton')); ++attempt) {
      await page.mouse.move(ball.x, ball.y);
      await page.mouse.down();
      const rows = 9;
      for (let i = 0; i <= rows; ++i) {
        const y = clip.y + (clip.height * i) / rows;
        for (const x of i % 2 ? [clip.x + clip.width, clip.x] : [clip.x, clip.x + clip.width]) {
          await page.mouse.move(x, y, { steps: 6 });
          await nextFrames(page, 1);
        }
      }
      await page.mouse.up();
      await nextFrames(page, 10);
    }
    const scrubbed = await find(page, '泡沫');
    const after = await page.screenshot({ clip });
    const diff = await meanDifference(page, before, after);
    log(`foam scrubbed: progress ${JSON.stringify(scrubbed.components && scrubbed.components.ScratchLayer && scrubbed.components.ScratchLayer.progress)}, the picture there changed by ${diff.toFixed(1)} of 255`);
    if (!(await activeObject(page, 'nextButton'))) fail('scrubbing the foam did not finish the step');
    if (diff < 4) fail(`the page's pixels where the foam was did not change (mean difference ${diff.toFixed(2)})`);

    // The next button pays the step's reward (coins fly to the counter, which saves them); the save
    // reaches the browser's storage.
    await tapObject(page, 'nextButton', true);
    const counted = await until('a coin to be counted', async () => {
      const st = await state(page);
      return st.record.diamond > coins0 ? st : null;
    });
    const coins = counted.record.diamond;
    log(`coins ${coins0} -> ${coins}`);
    // A picture file as well as the record: F12's screenshot, a PNG encoded and written like the game's
    // own pictures, must reach the browser's storage too.
    await page.keyboard.press('F12');
    const pictures = () => page.evaluate(() => Module.FS.readdir('/glowtown').filter((n) => /^screenshot-.*\.png$/.test(n)));
    const [picture] = await until('the screenshot file', async () => ((await pictures()).length ? pictures() : null));
    const pictureHead = () => page.evaluate((n) => Array.from(Module.FS.readFile('/glowtown/' + n).subarray(0, 8)).join(','), picture);
    const pngSignature = '137,80,78,71,13,10,26,10';
    if ((await pictureHead()) !== pngSignature) fail(`the screenshot ${picture} is not a PNG`);

    await nextFrames(page, 30);  // the save may follow the count by a frame or two
    const writes = (await state(page)).writes;
    await until('the saves to reach the browser storage', () => page.evaluate((w) => Module.glowtownSyncedWrites >= w, writes));

    // A reload, then a new browser on the same profile: the coins and the picture are still there.
    await page.reload();
    const reloaded = await waitHub(page, 'after the reload');
    if (reloaded.record.diamond !== coins) fail(`after the reload the coins are ${reloaded.record.diamond}, not ${coins}`);
    if (!(await pictures()).includes(picture) || (await pictureHead()) !== pngSignature)
      fail(`after the reload the picture ${picture} is gone or damaged`);
    await context.close();
    context = await launch();
    page = context.pages()[0] || (await context.newPage());
    watch(page);
    await page.goto(url);
    const again = await waitHub(page, 'in a new browser');
    if (again.record.diamond !== coins) fail(`in a new browser the coins are ${again.record.diamond}, not ${coins}`);
    if (problems.length) fail(problems.join('; '));
    console.log(`web smoke test: passed (first hub frame ${Math.round(firstHubMs)} ms, hub ${fps.toFixed(1)} fps ` +
                `(${busy.toFixed(1)} ms of game per frame), ` +
                `downloads ${(gzipBytes / 1048576).toFixed(2)} MB gzip, coins ${coins0} -> ${coins} and a picture kept over a reload ` +
                `and a new browser, ${((Date.now() - started) / 1000).toFixed(0)} s)`);
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => fail(e && e.stack ? e.stack.split('\n').slice(0, 3).join(' | ') : String(e)));
