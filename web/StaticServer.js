// Serves the built page's folder over HTTP: its own files only (the page, the script and the
// wasm with the types browsers need), nothing above it, never cached. Used by scripts/serve-web
// and by the browser tests.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Resolves to the listening server; port 0 takes a free one.
function serve(folder, host = '127.0.0.1', port = 0) {
  if (!fs.existsSync(path.join(folder, 'lumadex.wasm'))) {
    return Promise.reject(new Error(`${folder} holds no built page: run scripts/build-web`));
  }
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const type = TYPES[path.extname(name)];
    const file = path.join(folder, name);
    if (!type || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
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
