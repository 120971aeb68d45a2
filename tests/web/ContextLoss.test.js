// A WebGL context lost on purpose (WEBGL_lose_context) stops the frames with the GPU context
// disposed; once the browser restores it the engine takes up a new GPU context, its textures,
// meshes and programs come back, and the game goes on being drawn and played.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const os = require('node:os');
const path = require('node:path');
const { LumadexPage } = require('./LumadexPage');

test('a lost WebGL context is recovered and the game goes on', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.waitFor((s) => s.frame >= 5, 'five frames');
    await lumadex.page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    const lost = await lumadex.waitFor((s) => s.gpu.disposed, 'the disposed context');
    const later = await lumadex.waitFor((s) => s.animationFrames >= lost.animationFrames + 10, 'ten animation frames while lost');
    assert.strictEqual(later.frame, lost.frame, 'frames ran on a lost context');

    await lumadex.page.evaluate(() => window.loseContext.restoreContext());
    const restored = await lumadex.waitFor((s) => !s.gpu.disposed && s.frame >= lost.frame + 10, 'ten frames after the restore');
    assert.match(restored.gpu.driver, /WebGL/);
    const picture = await lumadex.screenshot(path.join(os.tmpdir(), 'lumadex-after-context-loss.png'));
    assert.ok(picture.lit > 0.01 && picture.colours > 100, `nothing drawn after the restore: ${JSON.stringify(picture)}`);
    const fingers = restored.game.live.map(([x, y], k) => ({ x, y, id: k + 1 }));
    await lumadex.touch('touchStart', fingers);
    // Held on, the fingers may score again where new live circles fall under them.
    await lumadex.waitFor((s) => s.game.score > restored.game.score, 'a point after the restore');
    await lumadex.touch('touchEnd', []);
    assert.ok(lumadex.logs.some((line) => line.includes('WebGL context restored')), lumadex.logs.join('\n'));
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
