// The store "data" lives in localStorage in the JSON form of the desktop's store file, and
// survives a reload; an item that is not JSON is copied aside and the store opens empty.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

test('saved values survive a reload and keep the desktop store form', async () => {
  const lumadex = await LumadexPage.open();
  try {
    assert.strictEqual(await lumadex.save('isSoundOn', false), 1);
    assert.strictEqual(await lumadex.save('best', { Easy: [12, 7.5], ratio: null }), 1);
    const item = await lumadex.page.evaluate(() => localStorage.getItem('lumadex.data'));
    assert.deepStrictEqual(JSON.parse(item), { isSoundOn: false, best: { Easy: [12, 7.5], ratio: null } });
    await lumadex.reload();
    const { store } = await lumadex.state();
    assert.deepStrictEqual(store, { isSoundOn: false, best: { Easy: [12, 7.5], ratio: null } });
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('sound switched off with its button stays off after a reload', async () => {
  const lumadex = await LumadexPage.open();
  try {
    const state = await lumadex.waitFor((s) => s.game !== null, 'the game');
    assert.strictEqual(state.game.soundOn, true);
    const [x, y] = state.game.soundButton;
    await lumadex.touch('touchStart', [{ x, y, id: 1 }]);
    await lumadex.waitFor((s) => !s.game.soundOn, 'the sound switched off');
    await lumadex.touch('touchEnd', []);
    await lumadex.reload();
    const reloaded = await lumadex.waitFor((s) => s.game !== null, 'the game after the reload');
    assert.strictEqual(reloaded.game.soundOn, false);
    assert.strictEqual(reloaded.store.settings.isSoundOn, false);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('an unreadable item is copied aside, the store opens empty and saves again', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.page.evaluate(() => localStorage.setItem('lumadex.data', '{"isSoundOn": fal'));
    await lumadex.reload();
    assert.deepStrictEqual((await lumadex.state()).store, {});
    const aside = await lumadex.page.evaluate(() => localStorage.getItem('lumadex.data.corrupt-1'));
    assert.strictEqual(aside, '{"isSoundOn": fal');
    assert.ok(lumadex.logs.some((line) => line.includes('copied aside to lumadex.data.corrupt-1')), lumadex.logs.join('\n'));
    assert.strictEqual(await lumadex.save('isSoundOn', true), 1);
    assert.strictEqual(await lumadex.page.evaluate(() => JSON.parse(localStorage.getItem('lumadex.data')).isSoundOn), true);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
