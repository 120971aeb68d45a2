// What every browser test shares: a static server for the built test page on 127.0.0.1, Debian's
// chromium through playwright-core (headless, software WebGL, touch), and the page's test query.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { after } = require('node:test');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/StaticServer');

const PAGE_FOLDER = process.env.LUMADEX_WEB_PAGE || path.join(__dirname, '../../build/web/test-page');
// The page served to players, beside the test page.
const PLAYER_PAGE_FOLDER = path.join(PAGE_FOLDER, '../page');
// What the build wrote, from which web/BuildStamp.js makes the served test page.
const BUILT_TEST_PAGE = path.join(PAGE_FOLDER, '../out/test-page');

// Phones and a tablet, in CSS pixels at their device pixel ratio.
const PROFILES = [
  { name: 'phone-390x844@3', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'phone-412x915@2.625', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: 'phone-360x800@3', width: 360, height: 800, deviceScaleFactor: 3 },
  { name: 'tablet-820x1180@2', width: 820, height: 1180, deviceScaleFactor: 2 },
];

const LAUNCH_ARGS = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox'];

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH: run scripts/install-deps');
}

// One browser per test file (with and without WebGL), each page in a fresh context of its own:
// launching Chromium costs more than most tests.
const browsers = new Map();

function sharedBrowser(launch, webgl) {
  if (!browsers.has(webgl)) browsers.set(webgl, chromium.launch(launch));
  return browsers.get(webgl);
}

after(async () => {
  for (const browser of browsers.values()) await (await browser).close();
});

class LumadexPage {
  // Opens the page in a phone-sized touch viewport (in a browser without WebGL when `webgl` is
  // false); console errors and page errors are kept. `installed` opens it in a browser profile
  // of its own as a phone's browser is, not in a private window (where nothing installs), and
  // `folder` serves another page folder. `load` false only starts the browser. `coldBrowser`
  // launches a browser of its own instead of the test file's, for timing a start from scratch.
  static async open({ width = 540, height = 960, deviceScaleFactor = 1, locale = 'en-US', webgl = true,
    installed = false, folder = PAGE_FOLDER, load = true, userAgent = undefined, coldBrowser = false } = {}) {
    const server = await serve(folder);
    const options = { viewport: { width, height }, deviceScaleFactor, hasTouch: true, isMobile: true, locale, userAgent };
    const launch = { executablePath: chromiumPath(), headless: true, args: [...LAUNCH_ARGS, ...(webgl ? [] : ['--disable-webgl'])] };
    let context;
    let profile = null;
    if (installed) {
      profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lumadex-profile-'));
      context = await chromium.launchPersistentContext(profile, { ...launch, ...options });
    } else {
      context = await (await (coldBrowser ? chromium.launch(launch) : sharedBrowser(launch, webgl))).newContext(options);
    }
    const page = context.pages()[0] || await context.newPage();
    const lumadex = new LumadexPage(server, context, page, profile);
    lumadex.ownsBrowser = coldBrowser && !installed;
    try {
      // Without WebGL no frame is ever drawn: the page is only navigated to.
      if (load) await (webgl ? lumadex.load() : page.goto(lumadex.url));
    } catch (error) {
      await lumadex.close();
      throw error;
    }
    return lumadex;
  }

  constructor(server, context, page, profile) {
    this.server = server;
    this.context = context;
    this.page = page;
    this.profile = profile;
    this._url = `http://127.0.0.1:${server.address().port}/`;
    this.errors = [];
    this.logs = [];
    page.on('console', (message) => {
      (message.type() === 'error' ? this.errors : this.logs).push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  // Console errors, and lines of the game's debug output that say something failed.
  problems() {
    const failures = /uncaught error|no GPU context|does not compile|does not link|needs more than this GPU offers/;
    return [...this.errors, ...this.logs.filter((line) => failures.test(line))];
  }

  get url() {
    return this._url;
  }

  // Navigates (again) and waits for the first drawn frame; returns milliseconds from the start
  // of the navigation to that frame.
  async load() {
    const started = Date.now();
    await this.page.goto(this.url);
    await this.waitFor((state) => state.frame >= 1, 'a first frame');
    return Date.now() - started;
  }

  async reload() {
    this.cdpSession = null;
    return this.load();
  }

  // The test query's answer, or null before the program runs.
  async state() {
    return this.page.evaluate(() => {
      if (!window.Module || !Module.calledRun || !Module._lumadex_test_state) return null;
      return JSON.parse(Module.ccall('lumadex_test_state', 'string', [], []));
    });
  }

  async save(key, value) {
    return this.page.evaluate(([k, v]) => Module.ccall('lumadex_test_save', 'number', ['string', 'string'], [k, v]), [key, JSON.stringify(value)]);
  }

  // Polls the state until `test` holds; fails naming `what` after the timeout, which only keeps a
  // broken page from hanging the run: a loaded machine must never reach it.
  async waitFor(test, what, timeout = 120000) {
    return this.poll(() => this.state(), (state) => state && test(state), what, timeout);
  }

  // Polls `pageFunction` (awaited in the page, given `arg`) until its answer is truthy.
  async waitForPage(pageFunction, arg, what, timeout = 120000) {
    return this.poll(() => this.page.evaluate(pageFunction, arg), (answer) => answer, what, timeout);
  }

  async poll(read, test, what, timeout) {
    const until = Date.now() + timeout;
    let answer = null;
    while (Date.now() < until) {
      answer = await read();
      if (test(answer)) return answer;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`timed out waiting for ${what}; last answer: ${JSON.stringify(answer)}`);
  }

  // Sends one CDP touch event; points are {x, y, id} in CSS pixels.
  async touch(type, points) {
    await (await this.cdp()).send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  // Writes a screenshot of the page to `file` and returns what the browser decodes of it: the
  // fraction of pixels brighter than dark grey and how many distinct colours it has.
  async screenshot(file) {
    const png = await this.page.screenshot({ path: file });
    return this.page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let lit = 0;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4) {
        if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) > 64) lit++;
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      return { width: image.width, height: image.height, lit: lit / (pixels.length / 4), colours: colours.size };
    }, png.toString('base64'));
  }

  // A CDP session of the page, for what playwright has no call for.
  async cdp() {
    if (!this.cdpSession) this.cdpSession = await this.page.context().newCDPSession(this.page);
    return this.cdpSession;
  }

  // Waits until the service worker controls the page.
  async waitForServiceWorker() {
    await this.waitForPage(() => navigator.serviceWorker.controller !== null, null, 'the service worker in control');
  }

  async close() {
    await (this.ownsBrowser ? this.context.browser().close() : this.context.close());
    if (this.profile) fs.rmSync(this.profile, { recursive: true, force: true });
    if (this.server.listening) await new Promise((resolve) => this.server.close(resolve));
  }
}

module.exports = { LumadexPage, PROFILES, PAGE_FOLDER, PLAYER_PAGE_FOLDER, BUILT_TEST_PAGE };
