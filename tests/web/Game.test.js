// The game itself in the browser, played with real touch events: three fingers on the three live
// circles score a point, the countdown runs out (the T key leaves five seconds) into game over,
// the record is kept in localStorage, and a touch after the restart wait starts the next game.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { LumadexPage } = require('./LumadexPage');

const SCREENSHOT = process.env.LUMADEX_WEB_SCREENSHOT || path.join(__dirname, '../../build/web/game-screenshot.png');

const SCALE = 2; // device pixels per CSS pixel

// The live circles where CDP places fingers: CSS pixels, ids from `firstId` on.
function fingersOnLiveCircles(state, firstId) {
  return state.game.live.map(([x, y], k) => ({ x: x / SCALE, y: y / SCALE, id: firstId + k }));
}

// Three fingers on the live circles until the point, lifted at once; returns the score a frame
// after the lift. Every frame the fingers stay down scores again if the new live circles happen
// to lie under them, so the fingers never wait on anything slow (a screenshot on a loaded
// machine), and the points counted are the ones the game reports once the fingers are up.
async function scoreOnce(lumadex, state, firstId) {
  const score = state.game.score;
  await lumadex.touch('touchStart', fingersOnLiveCircles(state, firstId));
  await lumadex.waitFor((s) => s.game.score > score, `point ${score + 1}`);
  await lumadex.touch('touchEnd', []);
  const lifted = (await lumadex.state()).frame;
  return (await lumadex.waitFor((s) => s.frame > lifted && s.touchCount === 0, 'a frame after the lift')).game.score;
}

test('a fourth finger shows the three-finger message until it lifts', async () => {
  const lumadex = await LumadexPage.open({ width: 360, height: 640, deviceScaleFactor: SCALE });
  try {
    await lumadex.waitFor((s) => s.game !== null, 'the game');
    // Three fingers low on the screen, between the mode selector's arrows, away from the live
    // circles and the buttons.
    const three = [{ x: 120, y: 610, id: 1 }, { x: 180, y: 610, id: 2 }, { x: 240, y: 610, id: 3 }];
    await lumadex.touch('touchStart', three);
    const touched = (await lumadex.state()).frame;
    const withThree = await lumadex.waitFor((s) => s.frame >= touched + 2, 'two frames with three fingers');
    await lumadex.touch('touchStart', [...three, { x: 180, y: 500, id: 4 }]);
    await lumadex.waitFor((s) => s.game.status.includes('Only 3 fingers allowed!'), 'the three-finger message');
    await lumadex.touch('touchEnd', three);
    await lumadex.waitFor((s) => !s.game.status.includes('Only 3 fingers allowed!'), 'the message gone with the fourth finger');
    assert.ok(!withThree.game.status.includes('Only 3 fingers allowed!'), withThree.game.status);
    assert.strictEqual((await lumadex.state()).game.score, 0);
    await lumadex.touch('touchEnd', []);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('three fingers on the live circles score, and a game runs to game over and restarts', async () => {
  const lumadex = await LumadexPage.open({ width: 360, height: 640, deviceScaleFactor: SCALE });
  try {
    let state = await lumadex.waitFor((s) => s.game !== null, 'the game');
    assert.strictEqual(state.game.score, 0);

    await scoreOnce(lumadex, state, 1);
    const points = await scoreOnce(lumadex, await lumadex.state(), 10);
    assert.ok(points >= 2, `${points} points`);
    // The running game as a phone shows it: circles, connections and the countdown bar glow.
    const picture = await lumadex.screenshot(SCREENSHOT);
    console.log(`screenshot of the running game: ${SCREENSHOT}`);
    assert.deepStrictEqual([picture.width, picture.height], [720, 1280]);
    assert.ok(picture.lit > 0.02 && picture.colours > 500, JSON.stringify(picture));

    await lumadex.page.keyboard.press('t');
    state = await lumadex.waitFor((s) => s.game.time === 0, 'game over five seconds after the T key');
    assert.strictEqual(state.game.score, points);
    // The record of the game, one remaining time per point, kept in localStorage.
    const record = state.store.highScores.scoretables[0][0];
    assert.strictEqual(record.remainingTimeList.length, points, JSON.stringify(state.store));
    const item = JSON.parse(await lumadex.page.evaluate(() => localStorage.getItem('lumadex.data')));
    assert.deepStrictEqual(item, state.store);

    await lumadex.waitFor((s) => s.game.restartTimeout === 0, 'the end of the restart wait');
    // The finger stays down until a frame has seen it.
    await lumadex.touch('touchStart', [{ x: 20, y: 320, id: 20 }]);
    state = await lumadex.waitFor((s) => s.game.time > 0, 'the next game');
    await lumadex.touch('touchEnd', []);
    assert.strictEqual(state.game.score, 0);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('a running game that loses the focus pauses, keeps its picture meanwhile and waits after the return', async () => {
  const lumadex = await LumadexPage.open({ width: 360, height: 640, deviceScaleFactor: SCALE });
  try {
    let state = await lumadex.waitFor((s) => s.game !== null, 'the game');
    await lumadex.touch('touchStart', fingersOnLiveCircles(state, 1));
    await lumadex.waitFor((s) => s.game.score === 1, 'the first point');
    await lumadex.touch('touchEnd', []);

    await lumadex.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    state = await lumadex.waitFor((s) => !s.active && s.game.paused, 'paused in the background');
    const away = state.frame;
    await lumadex.waitFor((s) => s.frame >= away + 2, 'two frames in the background');
    const picture = await lumadex.screenshot(path.join(path.dirname(SCREENSHOT), 'away-screenshot.png'));
    assert.ok(picture.lit > 0.005 && picture.colours > 50, `a dark frame instead of the picture: ${JSON.stringify(picture)}`);

    await lumadex.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    state = await lumadex.waitFor((s) => s.active, 'active again');
    const time = state.game.time;
    const back = state.frame;
    state = await lumadex.waitFor((s) => s.frame >= back + 5, 'five frames after the return');
    assert.strictEqual(state.game.paused, true);
    assert.strictEqual(state.game.time, time, 'the countdown ran on by itself');
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
