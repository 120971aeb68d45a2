// The start-up figure: from navigation to the first drawn frame, the game's page against the
// floor, an empty WebGL page that clears and presents (tests/web/floor), each loaded fresh in a
// browser launched for it (the GPU process's start included), interleaved, medians printed. A
// figure, not a check: the goal (at most 1.5 times the floor) is read from the log.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { LumadexPage, PROFILES } = require('./LumadexPage');

const RUNS = Number(process.env.LUMADEX_STARTUP_RUNS || 5);
const FLOOR = path.join(__dirname, 'floor');
const [PHONE] = PROFILES;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstFrame(folder, read) {
  const lumadex = await LumadexPage.open({ ...PHONE, ...(folder ? { folder } : {}), load: false, coldBrowser: true });
  try {
    await lumadex.page.goto(lumadex.url);
    const ms = await lumadex.waitForPage(read, null, 'the first frame');
    assert.deepStrictEqual(lumadex.problems(), []);
    return ms;
  } finally {
    await lumadex.close();
  }
}

test('navigation to the first drawn frame, the game against the WebGL floor', async () => {
  const game = [];
  const floor = [];
  for (let run = 0; run < RUNS; ++run) {
    floor.push(await firstFrame(FLOOR, () => window.firstFrameMs));
    game.push(await firstFrame(undefined, () => {
      if (!window.Module || !Module.calledRun) return null;
      const ms = JSON.parse(Module.ccall('lumadex_test_state', 'string', [], [])).firstFrameMs;
      return ms > 0 ? ms : null;
    }));
  }
  const ratio = median(game) / median(floor);
  console.log(`start-up: ${median(game).toFixed(0)} ms for the game, ${median(floor).toFixed(0)} ms for the WebGL floor, ` +
    `${ratio.toFixed(2)} times (goal: at most 1.5; medians of ${RUNS} runs at ${PHONE.name})`);
  assert.ok(game.every((ms) => ms > 0) && floor.every((ms) => ms > 0));
});
