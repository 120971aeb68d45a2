// The page loads in the browser, draws frames on WebGL and says nothing on its console that is
// an error; the start-up time (navigation to the first drawn frame) is printed.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

test('the page starts on WebGL, fills the window at the pixel ratio and logs no error', async () => {
  const lumadex = await LumadexPage.open({ width: 400, height: 700, deviceScaleFactor: 2 });
  try {
    const state = await lumadex.waitFor((s) => s.frame >= 10, 'ten frames');
    console.log(`start-up: ${await lumadex.reload()} ms from navigation to the first drawn frame`);
    assert.match(state.gpu.driver, /WebGL/);
    assert.strictEqual(state.gpu.disposed, false);
    assert.deepStrictEqual([state.width, state.height], [800, 1400]);
    assert.strictEqual(state.active, true);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('a window that lost the focus deactivates the game at 4 frames a second, and the focus brings it back', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.waitFor((s) => s.game !== null, 'the game');
    await lumadex.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await lumadex.waitFor((s) => !s.active && s.frameRate === 4, 'the inactive frame rate');
    await lumadex.page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await lumadex.waitFor((s) => s.active && s.frameRate === 30, 'the active frame rate');
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('the texts follow the language part of navigator.language', async () => {
  for (const [locale, start] of [['de-AT', 'Berühre die 3 Kreise'], ['fr-CA', 'Touche les 3 cercles!'], ['pt-BR', 'Toque todos os 3']]) {
    const lumadex = await LumadexPage.open({ locale });
    try {
      await lumadex.waitFor((s) => s.game !== null && s.game.status.includes(start), `the ${locale} start text`);
      assert.deepStrictEqual(lumadex.problems(), []);
    } finally {
      await lumadex.close();
    }
  }
});

test('a browser without WebGL gets a message on the page instead of a black screen', async () => {
  const lumadex = await LumadexPage.open({ webgl: false });
  try {
    await lumadex.waitForPage(() => {
      const message = document.getElementById('message');
      return message.textContent === 'Lumadex needs a browser with WebGL.' && getComputedStyle(message).display !== 'none';
    }, null, 'the WebGL message');
    assert.ok(lumadex.logs.some((line) => line.startsWith('no WebGL in this browser')), lumadex.logs.join('\n'));
  } finally {
    await lumadex.close();
  }
});
