// The package as npm packs it: its files and sizes, installed from the
// .tgz alone into a fresh folder and used from there; and its declarations,
// which tsc checks with an example program.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';
import { PACKAGE, kvpropst } from './support.mjs';

const MODULE_LIMIT = 512 * 1024;
const PACKAGE_LIMIT = 200 * 1024;
const npm = (args, cwd) => execFileSync('npm', args, { cwd, encoding: 'utf8', env: { ...process.env, npm_config_update_notifier: 'false' } });

let work;
let packed;
before(async () => {
  await kvpropst.ready();
  work = mkdtempSync(path.join(tmpdir(), 'kvpropst-package-'));
  [packed] = JSON.parse(npm(['pack', '--json', '--pack-destination', work], PACKAGE));
});
after(() => rmSync(work, { recursive: true, force: true }));

test('npm pack gives kvpropst-<version>.tgz with the module, the JavaScript, the declarations, the README and the licence', () => {
  assert.equal(packed.filename, `kvpropst-${kvpropst.version()}.tgz`);
  const files = packed.files.map((file) => file.path).sort();
  const sources = files.filter((file) => file.startsWith('src/'));
  assert.deepEqual(files.filter((file) => !file.startsWith('src/') && !file.startsWith('types/')),
    ['LICENSE', 'README.md', 'kvpropst.wasm', 'package.json']);
  assert.ok(sources.includes('src/index.js') && sources.includes('src/records_table.js'), sources.join(' '));
  assert.deepEqual(files.filter((file) => file.startsWith('types/')), ['types/index.d.ts', 'types/records.d.ts']);
  assert.match(readFileSync(path.join(PACKAGE, 'LICENSE'), 'utf8'), /MIT License/);
});

test('the module and the package are within their sizes', (t) => {
  const module = statSync(path.join(PACKAGE, 'kvpropst.wasm')).size;
  const tgz = statSync(path.join(work, packed.filename)).size;
  const gzipped = gzipSync(readFileSync(path.join(PACKAGE, 'kvpropst.wasm')), { level: 9 }).length;
  t.diagnostic(`kvpropst.wasm ${module} bytes (${gzipped} gzipped); ${packed.filename} ${tgz} bytes`);
  assert.ok(module <= MODULE_LIMIT, `kvpropst.wasm is ${module} bytes`);
  assert.ok(tgz <= PACKAGE_LIMIT, `${packed.filename} is ${tgz} bytes`);
});

test('the .tgz installs offline into a fresh folder, and Node imports it from there', () => {
  const app = path.join(work, 'app');
  execFileSync('mkdir', [app]);
  writeFileSync(path.join(app, 'package.json'), JSON.stringify({ name: 'app', private: true, type: 'module' }));
  npm(['install', '--offline', '--no-audit', '--no-fund', path.join(work, packed.filename)], app);
  writeFileSync(path.join(app, 'app.mjs'), `
import * as kvpropst from 'kvpropst';
await kvpropst.ready();
const session = new kvpropst.Session({ language: 'en' });
for (const row of session.shootingRows({ ShutterSpeedCode: 120, WhiteBalance: 1, Beep: 1 }))
  console.log(row.index, row.name, row.value, row.valueId);
session.close();
console.log(kvpropst.version(), kvpropst.languages().join(' '));
`);
  const out = execFileSync(process.execPath, ['app.mjs'], { cwd: app, encoding: 'utf8' });
  assert.equal(out, [
    '1 Tv (Shutter speed) 1/250 2153',
    '3 AF mode Single 2304',
    '4 Flash exposure compensation +3 2400',
    '5 Exposure compensation +3 2400',
    '6 Auto exposure bracketing -3  0  3 2500',
    '7 Metering mode Centre-weighted metering 2600',
    '8 White balance Daylight 2701',
    '11 Flash Off 2800',
    '12 Image size Large 2900',
    '34 Drive mode Single shooting 3600',
    '37 Beep ON 3701',
    `${kvpropst.version()} it en de fr es ja zh-Hans zh-Hant ko ru pl nl pt-BR`,
    '',
  ].join('\n'));
  assert.ok(!statSync(path.join(app, 'node_modules/kvpropst/kvpropst.wasm')).isDirectory());
});

test('tsc --noEmit accepts the declarations and an example, and refuses what they forbid', () => {
  execFileSync(path.join(PACKAGE, 'node_modules/.bin/tsc'), ['-p', path.join(PACKAGE, 'tsconfig.json')], { stdio: 'inherit' });
});
