// The module's interface with its host: what it imports (the host's five
// functions and nothing that acts: no WASI), what it exports, and that the
// package, the module and the header name one version.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { before, test } from 'node:test';
import { PACKAGE, kvpropst, source } from './support.mjs';

const module = new WebAssembly.Module(readFileSync(path.join(PACKAGE, 'kvpropst.wasm')));

before(() => kvpropst.ready());

test('the module imports the host\'s functions of src/platform/imports_host.h, and nothing else', () => {
  const imports = WebAssembly.Module.imports(module).map(({ module: from, name, kind }) => `${from}.${name} ${kind}`);
  assert.deepEqual(imports.sort(), [
    'kvpropst_host.close_date_locale function',
    'kvpropst_host.format_date function',
    'kvpropst_host.local_time function',
    'kvpropst_host.open_date_locale function',
    'kvpropst_host.unix_time function',
  ]);
});

test('the module exports every function of the C interface, the allocator and its own entry points', () => {
  const exported = new Set(WebAssembly.Module.exports(module).map(({ name }) => name));
  const header = readFileSync(path.join(source(), 'include/kvpropst.h'), 'utf8');
  const functions = [...header.matchAll(/KVX_API [^;]*?\bKVX_CALL\s+(Kvx\w+)\s*\(/g)].map((match) => match[1]);
  assert.ok(functions.length >= 17, `the header's functions: ${functions}`);
  for (const name of [...functions, 'malloc', 'free', 'memory', '_initialize', 'KvxHostMemorySource', 'KvxHostTableRows'])
    assert.ok(exported.has(name), `${name} is not exported`);
});

test('the package, the module and the header have one version', () => {
  const header = readFileSync(path.join(source(), 'include/kvpropst.h'), 'utf8');
  const version = header.match(/#define KVPROPST_VERSION "([^"]+)"/)[1];
  assert.equal(kvpropst.version(), version);
  assert.equal(JSON.parse(readFileSync(path.join(PACKAGE, 'package.json'), 'utf8')).version, version);
});

test('languages lists the catalogues, the build\'s first', () => {
  assert.deepEqual(kvpropst.languages(),
    ['it', 'en', 'de', 'fr', 'es', 'ja', 'zh-Hans', 'zh-Hant', 'ko', 'ru', 'pl', 'nl', 'pt-BR']);
});

// In a process of its own, with a module of its own.
function runModule(code) {
  return execFileSync(process.execPath, ['--input-type=module', '-e', code], { cwd: PACKAGE, encoding: 'utf8' });
}

test('a call before ready() finishes says so, and ready() loads once', () => {
  const out = runModule(`
    import * as k from './src/index.js';
    try { k.languages(); } catch (error) { console.log(error.message); }
    await Promise.all([k.ready(), k.ready()]);
    console.log(k.languages()[0]);`);
  assert.equal(out, 'kvpropst: the module is not loaded yet: await ready() first\nit\n');
});

test('ready() takes the module from elsewhere, and reports a missing one', () => {
  const out = runModule(`
    import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
    import * as k from './src/index.js';
    await k.ready('file:///nonexistent/kvpropst.wasm').catch((error) => console.log(error.code));
    await k.ready(readFileSync('kvpropst.wasm'));
    console.log(k.version());`);
  assert.equal(out, `ENOENT\n${kvpropst.version()}\n`);
});

test('the generated declarations are current', () => {
  execFileSync(process.execPath, [path.join(PACKAGE, 'tools/make_types.mjs'), '--check'], { stdio: 'inherit' });
});

test('the records left empty are the library\'s not-given records', async () => {
  const { loaded, memoryBytes } = await import('../src/module.js');
  const current = loaded();
  for (const [kind, init] of [['ShootingPrm', 'KvxInitShootingPrm'], ['ImageProp', 'KvxInitImageProp']]) {
    const at = current.at.record;
    memoryBytes(current).fill(0x5a, at, at + 1196);
    current.exports[init](at);
    const library = memoryBytes(current).slice(at, at + kvpropst.recordBytes(kind, {}).length);
    assert.deepEqual(kvpropst.recordBytes(kind, {}), library, kind);
  }
});
