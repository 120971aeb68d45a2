// The page as a phone installs it, at each phone profile and a tablet's: the manifest parses
// with the game's name, portrait standalone display, colours and icons, Chromium finds nothing
// that keeps it from installing, the service worker controls the page after one load, the
// margins of a notch reach the game as the stage's safe insets in device pixels, and the
// running page is kept as a screenshot per profile (look at them).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { LumadexPage, PROFILES, PAGE_FOLDER } = require('./LumadexPage');

const SCREENSHOTS = process.env.LUMADEX_WEB_SCREENSHOTS || path.join(PAGE_FOLDER, '../screenshots');

// CSS pixels, as a phone with a notch and a home indicator reports them in portrait.
const NOTCH = { top: 47, right: 0, bottom: 34, left: 0 };

async function checkManifest(lumadex) {
  const cdp = await lumadex.cdp();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepStrictEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.strictEqual(data.name, 'Lumadex');
  assert.strictEqual(data.short_name, 'Lumadex');
  assert.strictEqual(data.display, 'standalone');
  assert.strictEqual(data.orientation, 'portrait');
  assert.strictEqual(data.theme_color, '#000005');
  assert.strictEqual(data.background_color, '#000005');
  const icons = data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
  assert.deepStrictEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
  for (const icon of data.icons) {
    const response = await lumadex.page.request.get(new URL(icon.src, lumadex.url).href);
    assert.strictEqual(response.headers()['content-type'], 'image/png', icon.src);
  }
  assert.deepStrictEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
}

async function checkMetaTags(lumadex) {
  const meta = await lumadex.page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    theme: document.querySelector('meta[name=theme-color]').content,
    statusBar: document.querySelector('meta[name=apple-mobile-web-app-status-bar-style]').content,
    touchIcon: document.querySelector('link[rel=apple-touch-icon]').href,
  }));
  assert.match(meta.viewport, /viewport-fit=cover/);
  assert.strictEqual(meta.theme, '#000005');
  assert.strictEqual(meta.statusBar, 'black-translucent');
  assert.match(meta.touchIcon, /icons\/icon-192\.png$/);
}

for (const profile of PROFILES) {
  test(`${profile.name}: installable, controlled by the service worker, safe insets delivered, screenshot kept`, async () => {
    const lumadex = await LumadexPage.open({ ...profile, installed: true });
    try {
      await lumadex.waitFor((s) => s.game !== null, 'the game');
      await checkManifest(lumadex);
      await checkMetaTags(lumadex);
      await lumadex.waitForServiceWorker();

      await (await lumadex.cdp()).send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH });
      await lumadex.page.evaluate(() => window.dispatchEvent(new Event('resize')));
      const scale = profile.deviceScaleFactor;
      const state = await lumadex.waitFor((s) => s.safeInsets.top > 0, 'the safe insets');
      for (const side of ['top', 'right', 'bottom', 'left']) {
        assert.ok(Math.abs(state.safeInsets[side] - NOTCH[side] * scale) <= 1, `${side}: ${JSON.stringify(state.safeInsets)}`);
      }
      assert.deepStrictEqual([state.width, state.height], [Math.round(profile.width * scale), Math.round(profile.height * scale)]);

      fs.mkdirSync(SCREENSHOTS, { recursive: true });
      const file = path.join(SCREENSHOTS, `${profile.name}.png`);
      const picture = await lumadex.screenshot(file);
      console.log(`screenshot: ${file}`);
      assert.ok(picture.lit > 0.01 && picture.colours > 100, JSON.stringify(picture));
      assert.deepStrictEqual(lumadex.problems(), []);
    } finally {
      await lumadex.close();
    }
  });
}
