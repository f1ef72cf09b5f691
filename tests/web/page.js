// What the browser scripts share: a static server for the built folder on 127.0.0.1, Debian's chromium
// started by playwright-core with software WebGL, and the page's probes (glowtown_state, glowtown_find:
// the same object records as the automation protocol's `find`, read from the running page).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves `site` on the first free port from GT_WEB_PORT (default 8761) on; `pages` maps extra names to
// other files (a test copy of the page beside the shipped one).
function serve(site, pages = {}) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const extra = Object.prototype.hasOwnProperty.call(pages, name) ? pages[name] : '';
    const file = extra || path.join(site, name === '/' ? 'index.html' : name);
    if (!(extra || file.startsWith(site + path.sep)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    let port = Number(process.env.GT_WEB_PORT || 8761);
    const last = port + 8;
    server.on('error', (e) => {
      if (e.code === 'EADDRINUSE' && port < last) server.listen(++port, '127.0.0.1');
      else reject(e);
    });
    server.listen(port, '127.0.0.1', () => resolve({ server, port }));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch (e) {
    return '';
  }
}

// Software WebGL (SwiftShader), and none of the browser's own network traffic.
function launch(playwright, profile, viewport) {
  return playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, viewport, hasTouch: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
  });
}

// Polls `fn` until it gives something truthy; calls `fail` (which must not return) past the time.
function waiter(fail, deadline) {
  return async function until(what, fn, timeoutMs = 20000, everyMs = 100) {
    const end = Math.min(Date.now() + timeoutMs, deadline);
    for (;;) {
      const last = await fn();
      if (last) return last;
      if (Date.now() > end) fail(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, everyMs));
    }
  };
}

const state = (page) => page.evaluate(() => {
  if (window.glowtownState !== 'running' || typeof Module === 'undefined' || !Module.ccall) return null;
  return JSON.parse(Module.ccall('glowtown_state', 'string', [], []));
});
const find = (page, name) => page.evaluate((n) => JSON.parse(Module.ccall('glowtown_find', 'string', ['string'], [n])), name);
const nextFrames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);
const activeObject = async (page, name) => {
  const o = await find(page, name);
  return o.found && o.activeInHierarchy ? o : null;
};

// The game's screen is the canvas's pixels, origin at the lower left, y up; the page's is CSS pixels.
async function toPage(page, screen) {
  const c = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, w: r.width, h: r.height, pw: Module.canvas.width, ph: Module.canvas.height };
  });
  return { x: c.left + (screen[0] * c.w) / c.pw, y: c.top + ((c.ph - screen[1]) * c.h) / c.ph };
}

// The bath's ball takes its tap once the fade is over: tapped (a touch) until it fills, then awaited until
// it is handed over. `until` is the script's waiter.
async function fillBall(page, until) {
  const ballOf = (b) => b.components && b.components.BathBall;
  await until('the ball to fill', async () => {
    const b = await find(page, 'Ball');
    if (ballOf(b) && (ballOf(b).isclick || ballOf(b).isdone)) return true;
    if (b.found && b.activeInHierarchy) {
      const p = await toPage(page, b.screen);
      await page.touchscreen.tap(p.x, p.y);
    }
    await nextFrames(page, 15);
    return false;
  }, 20000, 50);
  await until('the ball to be ready', async () => {
    const b = await find(page, 'Ball');
    return ballOf(b) && ballOf(b).isdone;
  });
}

module.exports = { serve, chromiumPath, launch, waiter, state, find, nextFrames, activeObject, toPage, fillBall };
