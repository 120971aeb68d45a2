// Serves the built page's folder over HTTP: its own files only (the page, the versioned script
// and wasm, the service worker, the manifest and icons), nothing outside it. A browser that
// accepts Brotli or gzip gets the compressed copy made at build time. The versioned files never
// change, so they are cached for a year; the rest is revalidated on every use (an ETag answers
// with 304 when unchanged). Used by scripts/serve-web and by the browser tests.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
const VERSIONED = /\.[0-9a-f]{12}[^./]*\.(js|wasm)$/;
const ENCODINGS = [['br', 'br'], ['gzip', 'gz']];

// The file of `folder` that the URL path names, or null when there is none.
function fileOf(folder, pathname) {
  const name = pathname.endsWith('/') ? `${pathname}index.html` : pathname;
  const file = path.join(folder, path.normalize(decodeURIComponent(name)));
  if (!file.startsWith(folder + path.sep) || !TYPES[path.extname(file)]) return null;
  return fs.statSync(file, { throwIfNoEntry: false })?.isFile() ? file : null;
}

// The compressed copy that the request accepts, or the file itself.
function encodedOf(file, acceptEncoding) {
  const accepted = String(acceptEncoding || '').split(',').map((e) => e.trim().split(';')[0]);
  for (const [encoding, suffix] of ENCODINGS) {
    if (accepted.includes(encoding) && fs.existsSync(`${file}.${suffix}`)) return { encoding, body: `${file}.${suffix}` };
  }
  return { encoding: null, body: file };
}

// Resolves to the listening server; port 0 takes a free one. `server.folder` may be changed
// while it runs; `server.bytesSent` counts the bytes of the bodies it sent.
function serve(folder, host = '127.0.0.1', port = 0) {
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    return Promise.reject(new Error(`${folder} holds no built page: run scripts/build-web`));
  }
  const server = http.createServer((request, response) => {
    const file = fileOf(path.resolve(server.folder), new URL(request.url, 'http://localhost').pathname);
    if (!file || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(file ? 405 : 404).end();
      return;
    }
    const { encoding, body } = encodedOf(file, request.headers['accept-encoding']);
    const stat = fs.statSync(body);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)],
      'Cache-Control': VERSIONED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      ...(encoding ? { 'Content-Encoding': encoding } : {}),
    };
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': stat.size });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    server.bytesSent += stat.size;
    fs.createReadStream(body).pipe(response);
  });
  server.folder = folder;
  server.bytesSent = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, host, port] = process.argv.slice(2);
  serve(folder, host, Number(port)).then(
    (server) => console.log(`serving ${folder} on http://${host}:${server.address().port}/ (Ctrl+C stops)`),
    (error) => {
      console.error(`serve-web: ${error.message}`);
      process.exit(1);
    });
}
