// Real multi-touch: CDP touch points reach the stage as touch events, one per finger, with ids
// that stay with their finger and positions in canvas pixels.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { LumadexPage } = require('./LumadexPage');

test('three fingers at once, a move, a fourth finger, lifts and a cancel arrive with their ids', async () => {
  const lumadex = await LumadexPage.open({ width: 400, height: 600, deviceScaleFactor: 2 });
  try {
    const fingers = [{ x: 50, y: 60, id: 11 }, { x: 200, y: 300, id: 12 }, { x: 350, y: 500, id: 13 }];
    await lumadex.touch('touchStart', fingers);
    const moved = [fingers[0], { x: 210, y: 320, id: 12 }, fingers[2]];
    await lumadex.touch('touchMove', moved);
    await lumadex.touch('touchStart', [...moved, { x: 100, y: 100, id: 14 }]);
    await lumadex.touch('touchEnd', [moved[0], moved[2], { x: 100, y: 100, id: 14 }]);
    await lumadex.touch('touchEnd', [moved[0], moved[2]]);
    await lumadex.touch('touchCancel', []); // the last two fingers end by a cancel
    const { touches } = await lumadex.waitFor((s) => s.touches.filter((t) => t.kind === 'end').length === 4, 'four lifts');

    const begins = touches.filter((t) => t.kind === 'begin');
    assert.deepStrictEqual(begins.map((t) => [t.x, t.y]), [[100, 120], [400, 600], [700, 1000], [200, 200]]);
    const ids = begins.map((t) => t.id);
    assert.strictEqual(new Set(ids).size, 4, `ids ${ids} are not distinct`);
    assert.deepStrictEqual(touches.filter((t) => t.kind === 'move').map((t) => [t.id, t.x, t.y]), [[ids[1], 420, 640]]);
    assert.deepStrictEqual(touches.filter((t) => t.kind === 'end').map((t) => t.id).sort(), [...ids].sort());
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('on a computer the mouse button is a finger, and so are the keys Z and X at the pointer', async () => {
  const lumadex = await LumadexPage.open({ width: 400, height: 600, deviceScaleFactor: 2 });
  try {
    await lumadex.page.mouse.move(100, 150);
    await lumadex.page.mouse.down();
    await lumadex.page.keyboard.down('z');
    await lumadex.page.mouse.move(300, 450);
    await lumadex.page.keyboard.down('x');
    await lumadex.page.mouse.up();
    await lumadex.page.keyboard.up('z');
    await lumadex.page.keyboard.up('x');
    const { touches } = await lumadex.waitFor((s) => s.touches.filter((t) => t.kind === 'end').length === 3, 'three lifts');
    const begins = touches.filter((t) => t.kind === 'begin');
    assert.deepStrictEqual(begins.map((t) => [t.x, t.y]), [[200, 300], [200, 300], [600, 900]]);
    assert.strictEqual(new Set(begins.map((t) => t.id)).size, 3);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});
