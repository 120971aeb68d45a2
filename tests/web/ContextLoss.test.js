// A WebGL context lost on purpose (WEBGL_lose_context) stops the frames with the GPU context
// disposed; once the browser restores it the engine takes up a new GPU context and the frames
// go on.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

test('a lost WebGL context is recovered and the frames go on', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.waitFor((s) => s.frame >= 5, 'five frames');
    await lumadex.page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    const lost = await lumadex.waitFor((s) => s.gpu.disposed, 'the disposed context');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.strictEqual((await lumadex.state()).frame, lost.frame, 'frames ran on a lost context');

    await lumadex.page.evaluate(() => window.loseContext.restoreContext());
    const restored = await lumadex.waitFor((s) => !s.gpu.disposed && s.frame >= lost.frame + 10, 'ten frames after the restore');
    assert.match(restored.gpu.driver, /WebGL/);
    assert.ok(lumadex.logs.some((line) => line.includes('WebGL context restored')), lumadex.logs.join('\n'));
    assert.deepStrictEqual(lumadex.errors, []);
  } finally {
    await lumadex.close();
  }
});
