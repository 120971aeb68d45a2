// The page as a phone keeps it: a first visit downloads at most 600 KB compressed and a repeat
// visit only what the service worker's check asks for; with the server gone a reload plays and
// keeps the records; a new build replaces the old one whole on the next start, and a build
// whose files are not all there replaces nothing.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { LumadexPage, PROFILES, PLAYER_PAGE_FOLDER, BUILT_TEST_PAGE } = require('./LumadexPage');
const { stamp } = require('../../web/BuildStamp');

const FIRST_VISIT_GOAL = 600 * 1000;
const [PHONE] = PROFILES;
const SCALE = PHONE.deviceScaleFactor;

// Three fingers on the live circles until the point, then lifted.
async function scorePoint(lumadex) {
  const state = await lumadex.waitFor((s) => s.game !== null && s.touchCount === 0, 'the game without fingers');
  await lumadex.touch('touchStart', state.game.live.map(([x, y], k) => ({ x: x / SCALE, y: y / SCALE, id: k + 1 })));
  await lumadex.waitFor((s) => s.game.score > state.game.score, 'a point');
  await lumadex.touch('touchEnd', []);
}

// The version in the names of the script and wasm that the page loaded, and the caches kept.
async function versions(lumadex) {
  return lumadex.page.evaluate(async () => ({
    loaded: [...new Set(performance.getEntriesByType('resource').map((e) => e.name)
      .filter((name) => /lumadex\.\w+\.(js|wasm)$/.test(name)).map((name) => name.match(/lumadex\.(\w+)\./)[1]))],
    caches: await caches.keys(),
  }));
}

test('a first visit downloads at most 600 KB compressed, a repeat visit only the worker check', async () => {
  const lumadex = await LumadexPage.open({ ...PHONE, installed: true, folder: PLAYER_PAGE_FOLDER, load: false });
  try {
    await lumadex.page.goto(lumadex.url);
    await lumadex.waitForServiceWorker();
    await lumadex.waitForPage(() => window.Module && Module.calledRun, null, 'the program running');
    const firstVisit = lumadex.server.bytesSent;
    console.log(`first visit: ${firstVisit} bytes compressed`);
    assert.ok(firstVisit <= FIRST_VISIT_GOAL, `${firstVisit} bytes`);

    await lumadex.page.reload();
    await lumadex.waitForPage(() => window.Module && Module.calledRun, null, 'the program running');
    const repeatVisit = lumadex.server.bytesSent - firstVisit;
    const worker = fs.statSync(path.join(PLAYER_PAGE_FOLDER, 'service-worker.js.br')).size;
    const page = fs.statSync(path.join(PLAYER_PAGE_FOLDER, 'index.html.br')).size;
    console.log(`repeat visit: ${repeatVisit} bytes compressed`);
    assert.ok(repeatVisit <= worker + page, `${repeatVisit} bytes`);
    assert.deepStrictEqual(lumadex.problems(), []);
  } finally {
    await lumadex.close();
  }
});

test('with the server gone a reload plays, and the records are still there', async () => {
  const lumadex = await LumadexPage.open({ ...PHONE, installed: true });
  try {
    await lumadex.waitForServiceWorker();
    await scorePoint(lumadex);
    await lumadex.page.keyboard.press('t');
    const over = await lumadex.waitFor((s) => s.game.time === 0 && s.store.highScores, 'game over with its record');
    await new Promise((resolve) => lumadex.server.close(resolve));
    lumadex.server.closeAllConnections();

    await lumadex.reload();
    const offline = await lumadex.waitFor((s) => s.game !== null, 'the game offline');
    assert.deepStrictEqual(offline.store.highScores, over.store.highScores);
    await scorePoint(lumadex);
    assert.deepStrictEqual(lumadex.problems().filter((line) => !/Failed to load resource/.test(line)), []);
  } finally {
    await lumadex.close();
  }
});

test('a new build replaces the old one whole on the next start; a build with a file missing replaces nothing', async () => {
  const served = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'lumadex-builds-')), 'page');
  const first = stamp(BUILT_TEST_PAGE, served, 'a');
  const lumadex = await LumadexPage.open({ ...PHONE, installed: true, folder: served });
  try {
    await lumadex.waitForServiceWorker();
    assert.deepStrictEqual(await versions(lumadex), { loaded: [first], caches: [`lumadex-${first}`] });

    const second = stamp(BUILT_TEST_PAGE, served, 'b');
    // The start that finds the new build still runs the old one, whose worker serves it.
    await lumadex.reload();
    assert.deepStrictEqual((await versions(lumadex)).loaded, [first]);
    await lumadex.waitForPage((name) => caches.keys().then((keys) => keys.join() === name), `lumadex-${second}`, 'the new build cached alone');
    await lumadex.reload();
    assert.deepStrictEqual(await versions(lumadex), { loaded: [second], caches: [`lumadex-${second}`] });
    await scorePoint(lumadex);

    // A third build published without its wasm: its worker cannot cache it all, so it never
    // takes over and the next start still runs the second build whole.
    const third = stamp(BUILT_TEST_PAGE, served, 'c');
    for (const file of fs.readdirSync(served).filter((f) => f.includes('.wasm'))) fs.rmSync(path.join(served, file));
    // The worker is refused only once it has asked for the missing wasm.
    let askedForWasm = false;
    lumadex.server.on('request', (request) => { askedForWasm ||= request.url.endsWith(`lumadex.${third}.wasm`); });
    await lumadex.reload();
    await lumadex.poll(() => askedForWasm, (asked) => asked, "the third build's worker asking for its wasm", 120000);
    await lumadex.waitForPage(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && !registration.installing && !registration.waiting;
    }, null, 'the third build refused');
    await lumadex.reload();
    assert.deepStrictEqual(await versions(lumadex), { loaded: [second], caches: [`lumadex-${second}`] });
    assert.notStrictEqual(third, second);
    await scorePoint(lumadex);
    assert.deepStrictEqual(lumadex.problems().filter((line) => !/Failed to load resource/.test(line)), []);
  } finally {
    await lumadex.close();
    fs.rmSync(path.dirname(served), { recursive: true, force: true });
  }
});
