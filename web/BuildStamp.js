// Makes the folder that is served from the one the build wrote (lumadex.js, lumadex.wasm):
// the script and wasm under names that carry the build's version, the page pointing at them,
// the service worker that caches exactly this version, the manifest and icons, and a gzip and
// a Brotli copy of every file that compresses. The folder is written aside and then put in
// place, so that it never holds two versions.
//   node web/BuildStamp.js <built folder> <served folder>
//   node web/BuildStamp.js --size <served folder>   (prints what a first visit downloads)
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const SOURCES = __dirname;
const ICONS = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.webmanifest']);

function version(built) {
  const hash = crypto.createHash('sha256');
  for (const file of [path.join(built, 'lumadex.js'), path.join(built, 'lumadex.wasm'),
    ...['index.html', 'service-worker.js', 'manifest.webmanifest'].map((f) => path.join(SOURCES, f)),
    ...ICONS.map((f) => path.join(SOURCES, 'icons', f))]) {
    hash.update(fs.readFileSync(file));
  }
  return hash.digest('hex').slice(0, 12);
}

function fill(template, values) {
  return template.replace(/\{\{(\w+)\}\}/g, (whole, key) => {
    if (!(key in values)) throw new Error(`no value for ${whole}`);
    return values[key];
  });
}

function writeCompressed(file) {
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

// Returns the version; `salt` makes a different version of the same build (for tests).
function stamp(built, served, salt = '') {
  const v = version(built) + salt;
  const names = { version: v, script: `lumadex.${v}.js`, wasm: `lumadex.${v}.wasm` };
  const staging = `${served}.new`;
  fs.rmSync(staging, { recursive: true, force: true });
  fs.mkdirSync(path.join(staging, 'icons'), { recursive: true });
  fs.copyFileSync(path.join(built, 'lumadex.js'), path.join(staging, names.script));
  fs.copyFileSync(path.join(built, 'lumadex.wasm'), path.join(staging, names.wasm));
  for (const file of ['index.html', 'service-worker.js', 'manifest.webmanifest']) {
    fs.writeFileSync(path.join(staging, file), fill(fs.readFileSync(path.join(SOURCES, file), 'utf8'), names));
  }
  for (const icon of ICONS) fs.copyFileSync(path.join(SOURCES, 'icons', icon), path.join(staging, 'icons', icon));
  for (const file of fs.readdirSync(staging)) {
    if (COMPRESSED.has(path.extname(file))) writeCompressed(path.join(staging, file));
  }
  const old = `${served}.old`;
  fs.rmSync(old, { recursive: true, force: true });
  if (fs.existsSync(served)) fs.renameSync(served, old);
  fs.renameSync(staging, served);
  fs.rmSync(old, { recursive: true, force: true });
  return v;
}

// The files a first visit fetches: the page, its script and wasm, the worker and the manifest.
function firstVisitFiles(served) {
  return fs.readdirSync(served).filter((f) => COMPRESSED.has(path.extname(f)));
}

function firstVisitBytes(served, encoding) {
  return firstVisitFiles(served).reduce((sum, f) => sum + fs.statSync(path.join(served, `${f}.${encoding}`)).size, 0);
}

module.exports = { stamp, firstVisitBytes };

if (require.main === module) {
  const args = process.argv.slice(2);
  try {
    if (args[0] === '--size' && args.length === 2) {
      const br = firstVisitBytes(args[1], 'br');
      const gz = firstVisitBytes(args[1], 'gz');
      console.log(`build-web: ${args[1]}: a first visit downloads ${(br / 1000).toFixed(0)} KB with Brotli ` +
        `(${(gz / 1000).toFixed(0)} KB with gzip): page, script, wasm, service worker and manifest`);
    } else if (args.length === 2) {
      console.log(`${args[1]}: version ${stamp(args[0], args[1])}`);
    } else {
      console.error('usage: node web/BuildStamp.js <built folder> <served folder> | --size <served folder>');
      process.exit(2);
    }
  } catch (error) {
    console.error(`BuildStamp: ${error.message}`);
    process.exit(1);
  }
}
