// Links open through window.open in a new browsing context that cannot reach back into the
// game's page. The page's window.open is replaced by a recorder first: nothing leaves this machine.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

async function press(lumadex, [x, y]) {
  await lumadex.touch('touchStart', [{ x, y, id: 1 }]);
  const touched = (await lumadex.state()).frame;
  await lumadex.waitFor((s) => s.frame >= touched + 2, 'two frames with the finger down');
  await lumadex.touch('touchEnd', []);
}

test('the follow button of the credits opens its link with window.open and noopener', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.page.evaluate(() => {
      window.openedLinks = [];
      window.open = (...args) => {
        window.openedLinks.push(args);
        return null;
      };
    });
    const state = await lumadex.waitFor((s) => s.game !== null, 'the game');
    await press(lumadex, state.game.creditsButton);
    const shown = await lumadex.waitFor((s) => s.game.creditsVisible, 'the credits panel');
    await press(lumadex, shown.game.twitterButton);
    const opened = await lumadex.waitForPage(() => window.openedLinks.length > 0 && window.openedLinks, null, 'the opened link');
    assert.deepStrictEqual(opened, [['https://twitter.com/kolvenar', '_blank', 'noopener']]);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
