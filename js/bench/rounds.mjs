// The display rounds of one picture three ways, in one run: natively (the
// shared library, bench/rounds.c's own main), inside the module (the same
// rounds compiled into it, one call from JavaScript for many rounds), and
// from JavaScript (a record object to row objects through a Session: the
// same record each round, or another of a series).
//   node bench/rounds.mjs NATIVE_ROUNDS BENCH_MODULE    (js/bench/run.sh runs it)
// Each figure is the median of 11 runs, in nanoseconds a round.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as kvpropst from '../src/index.js';
import { loaded, memoryBytes } from '../src/module.js';

const [nativeRounds, benchModule] = process.argv.slice(2);
if (!nativeRounds || !benchModule) {
  console.error('usage: node bench/rounds.mjs NATIVE_ROUNDS BENCH_MODULE (js/bench/run.sh)');
  process.exit(2);
}
const samples = fileURLToPath(new URL('../demo/samples/', import.meta.url));
const sample = (name) => JSON.parse(readFileSync(path.join(samples, name), 'utf8'));

await kvpropst.ready(readFileSync(benchModule));
const zone = kvpropst.timeZone() ?? Intl.DateTimeFormat().resolvedOptions().timeZone;
const shooting = sample('shooting.json');
const image = kvpropst.makeImageProp(kvpropst.builderInputs(sample('still.json')));
const records = {
  shooting: { object: shooting, bytes: kvpropst.recordBytes('ShootingPrm', shooting) },
  image: { object: image, bytes: kvpropst.recordBytes('ImageProp', image) },
};
// Images of a series: the same record 61 seconds later each, more of them
// than the host keeps date texts of, so that each round formats its time.
const SERIES = 16384;
const series = Array.from({ length: SERIES }, (_, k) => JSON.parse(JSON.stringify({ ...image, ShotTime: image.ShotTime + 61 * k })));
// Pictures of a day, each another: other exposures, focal lengths, file
// names and sizes, a minute later, so that most rows with a text the
// library writes differ from the round before.
const pick = (list, k) => list[k % list.length];
const pictures = {
  shooting: Array.from({ length: SERIES }, (_, k) => JSON.parse(JSON.stringify({
    ...shooting,
    ShutterSpeedCode: pick([120, 112, 104, 128], k),
    ApertureCode: pick([48, 40, 56, 32], k),
    FocalLength: 7000 + 100 * (k % 141),
    LensFocalEnd1: pick([21000, 18000], k >> 2),
    OwnerName: pick(['Giulia Bianchi', 'Marco Rossi'], k >> 3),
    BodyNumber: 0x1a2b002a + k,
  }))),
  image: Array.from({ length: SERIES }, (_, k) => JSON.parse(JSON.stringify({
    ...image,
    FileName: `IMG_${String(k % 10000).padStart(4, '0')}.JPG`,
    ShotTime: image.ShotTime + 61 * k,
    TvString: pick(['1/250', '1/125', '1/60', '1/500'], k),
    AvString: pick(['5.6', '4.0', '8.0', '2.8'], k),
    Iso: pick([17, 20, 23, 26], k >> 1),
    FocalWhole: 7 + (k % 15),
    FocalTenths: k % 10,
    FileSize: 2457600 + 4096 * (k % 512),
    FileNumber: k % 10000,
  }))),
};
let next = 0;

function median(run, rounds) {
  run(rounds); // warm
  const times = [];
  for (let k = 0; k < 11; ++k) {
    const start = process.hrtime.bigint();
    run(rounds);
    times.push(Number(process.hrtime.bigint() - start) / rounds);
  }
  return times.sort((a, b) => a - b)[5];
}

const work = mkdtempSync(path.join(tmpdir(), 'kvpropst-bench-'));
function native(round, bytes, rounds) {
  const file = path.join(work, `record-${round}`);
  writeFileSync(file, bytes);
  return Number(execFileSync(nativeRounds, [String(round), file, String(rounds)], { encoding: 'utf8' }));
}

function inModule(round, bytes, rounds) {
  const current = loaded();
  const at = current.exports.malloc(bytes.length);
  memoryBytes(current).set(bytes, at);
  const time = median((n) => current.exports.KvxBenchRounds(round, at, n), rounds);
  current.exports.free(at);
  return time;
}

const session = new kvpropst.Session();
const fromJs = {
  shooting: (n) => {
    for (let k = 0; k < n; ++k) session.shootingRows(records.shooting.object);
  },
  image: (n) => {
    for (let k = 0; k < n; ++k) session.imageRows(records.image.object);
  },
  'image, a new date each round': (n) => {
    for (let k = 0; k < n; ++k) session.imageRows(series[next++ & (SERIES - 1)]);
  },
  'shooting, another picture each round': (n) => {
    for (let k = 0; k < n; ++k) session.shootingRows(pictures.shooting[next++ & (SERIES - 1)]);
  },
  'image, another picture each round': (n) => {
    for (let k = 0; k < n; ++k) session.imageRows(pictures.image[next++ & (SERIES - 1)]);
  },
  'shooting from bytes': (n) => {
    for (let k = 0; k < n; ++k) session.shootingRows(records.shooting.bytes);
  },
};

const rounds = 20000;
const lines = [];
const show = (name, ns, base, goal) => {
  const ratio = base ? (ns / base).toFixed(2) : '';
  lines.push(`${name.padEnd(46)} ${ns.toFixed(0).padStart(8)} ${ratio.padStart(8)} ${goal ? `${goal}`.padStart(6) : ''}`);
};
lines.push(`time zone ${zone}; ns a round, ratio to the native round, goal`);
for (const [table, classic, sessionRound] of [['shooting', 0, 2], ['image', 1, 3]]) {
  const { bytes } = records[table];
  const nativeClassic = native(classic, bytes, rounds);
  const nativeSession = native(sessionRound, bytes, rounds);
  show(`native ${table}, nine functions`, nativeClassic);
  show(`  inside the module`, inModule(classic, bytes, rounds), nativeClassic, 2);
  show(`native ${table}, session (Set, GetRows)`, nativeSession);
  show(`  inside the module`, inModule(sessionRound, bytes, rounds), nativeSession, 2);
  show(`  from JavaScript: object to rows`, median(fromJs[table], rounds), nativeSession, 4);
  if (table === 'shooting') show(`  from JavaScript: bytes to rows`, median(fromJs['shooting from bytes'], rounds), nativeSession);
  else show(`  from JavaScript, a new date each round`, median(fromJs['image, a new date each round'], rounds), nativeSession);
  show(`  from JavaScript, another picture each round`, median(fromJs[`${table}, another picture each round`], rounds), nativeSession);
}
session.close();
rmSync(work, { recursive: true, force: true });
console.log(lines.join('\n'));
