// Sound through Web Audio: the game's WAV clips are read into samples at start, and the audio
// context starts at the first touch, as browsers allow it only after one.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

test('the clips are kept, and the first touch starts the audio with every clip in a buffer', async () => {
  const lumadex = await LumadexPage.open();
  try {
    await lumadex.waitFor((s) => s.game !== null, 'the game');
    const audio = () => lumadex.page.evaluate(() => {
      const a = Module.lumadexAudio;
      return {
        clips: a.clips.map((c) => ({ seconds: c.samples.length / c.channels / c.rate, channels: c.channels })),
        state: a.context ? a.context.state : 'none',
        buffers: a.buffers.map((b) => b.duration),
      };
    });
    const before = await audio();
    assert.strictEqual(before.state, 'none');
    assert.strictEqual(before.clips.length, 4);
    for (const clip of before.clips) assert.ok(clip.seconds > 0.05 && clip.seconds < 10, JSON.stringify(clip));

    await lumadex.touch('touchStart', [{ x: 270, y: 900, id: 1 }]);
    await lumadex.touch('touchEnd', []);
    await lumadex.waitForPage(() => Module.lumadexAudio.context && Module.lumadexAudio.context.state === 'running', null, 'the running audio');
    const after = await audio();
    assert.deepStrictEqual(after.buffers.map((d) => d.toFixed(3)), before.clips.map((c) => c.seconds.toFixed(3)));
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
