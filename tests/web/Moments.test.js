// What the page does while a game is played on a phone: full screen on the first touch in the
// browser, the screen kept awake from the first point to game over, a short vibration on each
// point while the sound is on, and at game over a share button that hands the score to Web
// Share; without Web Share no button. The browser's calls are recorded by stand-ins.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage, PROFILES } = require('./LumadexPage');

const [PHONE] = PROFILES;
const SCALE = PHONE.deviceScaleFactor;
const PHONE_BROWSER = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Mobile Safari/537.36';

// Records vibrations, wake locks and shares in window.recorded; `share` false takes Web Share away.
function recordBrowserCalls(share) {
  const recorded = { vibrations: [], locks: [], shares: [] };
  window.recorded = recorded;
  navigator.vibrate = (pattern) => { recorded.vibrations.push(pattern); return true; };
  Object.defineProperty(navigator, 'wakeLock', { value: { request: async (type) => {
    const lock = new EventTarget();
    lock.type = type;
    lock.released = false;
    lock.release = async () => { lock.released = true; lock.dispatchEvent(new Event('release')); };
    recorded.locks.push(lock);
    return lock;
  } } });
  if (share) {
    navigator.share = async (data) => { recorded.shares.push(data); };
  } else {
    delete Navigator.prototype.share;
    delete navigator.share;
  }
}

async function open(share) {
  const lumadex = await LumadexPage.open({ ...PHONE, userAgent: PHONE_BROWSER, load: false });
  await lumadex.page.addInitScript(recordBrowserCalls, share);
  await lumadex.load();
  return lumadex;
}

const recorded = (lumadex) => lumadex.page.evaluate(() => ({
  vibrations: recorded.vibrations.length,
  locks: recorded.locks.map((lock) => lock.released),
  shares: recorded.shares,
  shareShown: getComputedStyle(document.getElementById('share')).display !== 'none',
  fullScreen: document.fullscreenElement !== null,
}));

// The page's own listeners see a tap at once, the game's buttons only on a frame.
async function tap(lumadex, x, y, id) {
  await lumadex.touch('touchStart', [{ x, y, id }]);
  await lumadex.touch('touchEnd', []);
}

async function press(lumadex, x, y, id, what) {
  await lumadex.touch('touchStart', [{ x, y, id }]);
  await lumadex.waitFor(what, 'the button pressed');
  await lumadex.touch('touchEnd', []);
}

// Three fingers on the live circles until a point, then lifted; returns the state a frame after
// the lift. The fingers may score again on the way (new live circles under them), so callers
// count the points the game reports.
async function scorePoint(lumadex) {
  const state = await lumadex.waitFor((s) => s.game !== null && s.touchCount === 0, 'the game without fingers');
  await lumadex.touch('touchStart', state.game.live.map(([x, y], k) => ({ x: x / SCALE, y: y / SCALE, id: 10 + k })));
  await lumadex.waitFor((s) => s.game.score > state.game.score, 'a point');
  await lumadex.touch('touchEnd', []);
  const lifted = (await lumadex.state()).frame;
  return lumadex.waitFor((s) => s.frame > lifted && s.touchCount === 0, 'a frame after the lift');
}

test('full screen on the first touch, awake from the first point to game over, a vibration a point with the sound, a share at game over', async () => {
  const lumadex = await open(true);
  try {
    await lumadex.waitFor((s) => s.game !== null, 'the game');
    // Low on the screen, clear of the circles and the buttons.
    await tap(lumadex, PHONE.width / 2, PHONE.height - 20, 1);
    await lumadex.waitForPage(() => document.fullscreenElement !== null, null, 'full screen');
    assert.deepStrictEqual(await recorded(lumadex), { vibrations: 0, locks: [], shares: [], shareShown: false, fullScreen: true });

    const { game } = await scorePoint(lumadex);
    await lumadex.waitForPage(() => recorded.locks.length === 1, null, 'a wake lock');
    assert.deepStrictEqual(await recorded(lumadex), { vibrations: game.score, locks: [false], shares: [], shareShown: false, fullScreen: true });

    await press(lumadex, game.soundButton[0] / SCALE, game.soundButton[1] / SCALE, 2, (s) => !s.game.soundOn);
    const silent = await scorePoint(lumadex);
    assert.ok(silent.game.score > game.score);
    assert.strictEqual((await recorded(lumadex)).vibrations, game.score, 'a vibration without the sound');

    await lumadex.page.keyboard.press('t');
    await lumadex.waitFor((s) => s.game.time === 0, 'game over');
    await lumadex.waitForPage(() => getComputedStyle(document.getElementById('share')).display !== 'none', null, 'the share button');
    assert.deepStrictEqual((await recorded(lumadex)).locks, [true]);
    await lumadex.page.tap('#share');
    // The browser turns the tap into a click after the touch events are through.
    await lumadex.waitForPage(() => recorded.shares.length > 0, null, 'the share');
    const after = await recorded(lumadex);
    assert.strictEqual(after.shares.length, 1);
    assert.match(after.shares[0].text, new RegExp(`^Lumadex: ${silent.game.score} \\(Easy\\)$`));
    assert.strictEqual(after.shares[0].url, lumadex.url);
    assert.strictEqual(after.shareShown, false);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('without Web Share no share button at game over', async () => {
  const lumadex = await open(false);
  try {
    await scorePoint(lumadex);
    await lumadex.page.keyboard.press('t');
    const over = await lumadex.waitFor((s) => s.game.time === 0, 'game over');
    await lumadex.waitFor((s) => s.frame > over.frame + 2, 'frames after game over');
    assert.strictEqual((await recorded(lumadex)).shareShown, false);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
