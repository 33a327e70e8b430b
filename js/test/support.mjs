// What the package's tests share: the package, the native programs of the
// same run, records made from the field table, and a seeded random source.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as kvpropst from '../src/index.js';
import { records as RECORDS } from '../src/records_table.js';

export { kvpropst, RECORDS };

export const PACKAGE = fileURLToPath(new URL('..', import.meta.url));

/** A variable the test command sets; the test fails without it. */
export function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: tools/test.sh's wasm leg sets it`);
  return value;
}

/** The source tree: its samples and headers. */
export const source = () => setting('KVPROPST_SOURCE');

export function sample(name) {
  return JSON.parse(readFileSync(path.join(source(), 'tools/kvpropst/samples', name), 'utf8'));
}

/** The native tool's batch answers to `requests` ({kind, input}), in `language`, every row. */
export function nativeBatch(language, requests, zone = 'UTC') {
  const input = requests.map((request) => JSON.stringify(request)).join('\n') + '\n';
  const run = spawnSync(setting('KVPROPST_TOOL'), ['batch', '--all', '--language', language, '--jobs', '2', '-'], {
    input,
    encoding: 'utf8',
    maxBuffer: 1 << 30,
    env: { ...process.env, TZ: zone, LC_ALL: 'C.UTF-8' },
  });
  if (run.status !== 0 && run.status !== 1) throw new Error(`kvpropst batch failed: ${run.stderr}`);
  return run.stdout.trimEnd().split('\n').map((line) => JSON.parse(line));
}

/** The native builder: a program of the test's own against the native library. */
export function nativeBuilder() {
  const work = mkdtempSync(path.join(tmpdir(), 'kvpropst-builder-'));
  const program = path.join(work, 'builder_records');
  const library = setting('KVPROPST_NATIVE_LIBRARY');
  execFileSync('cc', ['-std=c99', '-O1', '-Wall', '-Werror', '-I', path.join(source(), 'include'),
    fileURLToPath(new URL('native/builder_records.c', import.meta.url)), '-o', program, library,
    `-Wl,-rpath,${path.dirname(library)}`]);
  return {
    /** The records of `builds`, each as recordBuilds writes it, with TZ=`zone`. */
    records(builds, zone = 'UTC') {
      const input = Buffer.concat(builds.map((build) => Buffer.from(build)));
      const run = spawnSync(program, [], { input, maxBuffer: 1 << 30, env: { ...process.env, TZ: zone } });
      if (run.status !== 0) throw new Error(`builder_records failed (${run.status}): ${run.stderr}`);
      const size = RECORDS.ImageProp.size;
      return Array.from({ length: run.stdout.length / size }, (_, k) =>
        new Uint8Array(run.stdout.subarray(k * size, (k + 1) * size)));
    },
    remove() {
      rmSync(work, { recursive: true, force: true });
    },
  };
}

/** A build's inputs (makeImagePropBytes's) in builder_records.c's form. */
export function nativeBuildBytes(inputs) {
  const parts = [];
  const u16 = (value) => parts.push(Uint8Array.of(value & 0xff, value >> 8));
  const u32 = (value) => {
    const bytes = new Uint8Array(4);
    new DataView(bytes.buffer).setUint32(0, value >>> 0, true);
    parts.push(bytes);
  };
  const text = (value) => {
    const bytes = typeof value === 'string' ? new TextEncoder().encode(value) : value;
    u16(bytes.length);
    parts.push(bytes);
  };
  const record = (kind, value) => parts.push(kvpropst.recordBytes(kind, value));
  const given = (value) => value !== undefined && value !== null;
  const names = ['altFileName', 'fileName', 'fileName2'];
  let mask = 0;
  ['exposure', 'image', 'movie'].forEach((name, k) => (mask |= given(inputs[name]) ? 1 << k : 0));
  names.forEach((name, k) => (mask |= given(inputs[name]) ? 8 << k : 0));
  parts.push(Uint8Array.of(mask));
  record('ShotRecord', inputs.shot);
  if (given(inputs.exposure)) record('ExposureRecord', inputs.exposure);
  if (given(inputs.image)) record('ImageRecord', inputs.image);
  if (given(inputs.movie)) record('MovieRecord', inputs.movie);
  text(inputs.modelName);
  for (const name of names) if (given(inputs[name])) text(inputs[name]);
  for (const name of ['time1', 'time2', 'imageFileSize', 'movieFileSize', 'dirNumber', 'fileNumber'])
    u32(Number(inputs[name] ?? 0));
  for (let k = 0; k < 4; ++k) {
    const stream = inputs.sources?.[k];
    u32(given(stream) ? stream.length : -1);
    if (given(stream)) parts.push(stream);
  }
  return Buffer.concat(parts.map((part) => Buffer.from(part)));
}

/** A seeded source of random numbers (mulberry32), the same sequence on every run. */
export function random(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  return {
    next,
    below,
    pick: (list) => list[below(list.length)],
    between: (low, high) => low + Math.floor(next() * (high - low + 1)),
  };
}

const RANGES = { u8: [0, 0xff], u16: [0, 0xffff], u32: [0, 0xffffffff], i32: [-0x80000000, 0x7fffffff] };
export const rangeOf = (type) => RANGES[type];

// Texts of a field's whole room: ASCII, and Japanese of whole characters.
export function edgeTexts(size) {
  const room = size - 1;
  return ['', 'x'.repeat(room), '写真'.repeat(Math.floor(room / 6)) + 'z'.repeat(room % 6)];
}

const SAMPLE_TEXTS = ['Giulia Bianchi', 'IMG_0042.JPG', 'Zentrovar T4', 'Mirel Zentrovar Kx-40', '山田 花子', 'Zentrovar 620  ', 'Ærø – ½'];

/** The fields of a record that the JSON form sets one by one: not reserved, no records of their own. */
export const plainFields = (kind) =>
  RECORDS[kind].fields.filter((field) => !field.reserved && !Object.hasOwn(RECORDS, field.type));

/** A value a record's field may take: often a small key, sometimes anything in range. */
export function randomValue(rand, field) {
  if (field.type === 'char') {
    const text = rand.pick(SAMPLE_TEXTS);
    return rand.below(3) === 0 ? '' : text.slice(0, field.count - 1);
  }
  const [low, high] = RANGES[field.type];
  const one = () => {
    const choice = rand.below(10);
    if (choice < 5) return rand.between(Math.max(low, 0), Math.min(high, 40));
    if (choice < 7) return field.notGiven;
    if (choice < 8) return rand.pick([low, high, 0x3000 + rand.below(8), 0x7fff, 0x1000 + rand.below(16)].filter((v) => v >= low && v <= high));
    return rand.between(low, high);
  };
  return field.count > 1 ? Array.from({ length: rand.below(field.count + 1) }, one) : one();
}
