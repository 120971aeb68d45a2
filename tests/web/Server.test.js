// scripts/serve-web's server without a browser: each file in the encoding asked for (Brotli,
// gzip or none) with its Content-Encoding and the bytes of the file, the versioned files cached
// for a year and the rest revalidated, 304 for an unchanged ETag, nothing outside the folder.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { PLAYER_PAGE_FOLDER } = require('./LumadexPage');
const { serve } = require('../../web/StaticServer');

function get(server, pathname, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port: server.address().port, path: pathname, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const DECODERS = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (bytes) => bytes };

test('every file in each encoding, with its cache lifetime and ETag', async () => {
  const server = await serve(PLAYER_PAGE_FOLDER);
  try {
    const files = fs.readdirSync(PLAYER_PAGE_FOLDER).filter((f) => !/\.(br|gz)$/.test(f) && f !== 'icons');
    assert.strictEqual(files.filter((f) => /^lumadex\.[0-9a-f]{12}\.(js|wasm)$/.test(f)).length, 2, files.join());
    for (const file of [...files, 'icons/icon-512.png']) {
      const original = fs.readFileSync(path.join(PLAYER_PAGE_FOLDER, file));
      const compresses = !file.endsWith('.png');
      for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['', 'identity']]) {
        const response = await get(server, `/${file}`, { 'Accept-Encoding': accept });
        const sent = compresses ? encoding : 'identity';
        assert.strictEqual(response.status, 200, file);
        assert.strictEqual(response.headers['content-encoding'] || 'identity', sent, `${file} for "${accept}"`);
        assert.ok(DECODERS[sent](response.body).equals(original), `${file} in ${sent}`);
        const versioned = /^lumadex\./.test(file);
        assert.strictEqual(response.headers['cache-control'], versioned ? 'public, max-age=31536000, immutable' : 'no-cache', file);
        const again = await get(server, `/${file}`, { 'Accept-Encoding': accept, 'If-None-Match': response.headers.etag });
        assert.deepStrictEqual([again.status, again.body.length], [304, 0], file);
      }
    }
    const page = await get(server, '/', { 'Accept-Encoding': 'br' });
    assert.ok(zlib.brotliDecompressSync(page.body).equals(fs.readFileSync(path.join(PLAYER_PAGE_FOLDER, 'index.html'))));
    for (const missing of ['/%2e%2e/test-page/index.html', '/icons/%2e%2e%2f%2e%2e/test-page/index.html', '/nothing.js', '/index.html.br', '/icons']) {
      assert.strictEqual((await get(server, missing)).status, 404, missing);
    }
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
});
