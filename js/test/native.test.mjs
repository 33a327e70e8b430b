// The module against the native library of the same run: every row of both
// tables, with its ids, in every language the library carries, for a table
// of records (the samples, nothing given, every field at its edges, random
// records of a fixed seed), the shooting date's text aside; and the
// builder's records byte for byte.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  edgeTexts,
  kvpropst,
  nativeBatch,
  nativeBuildBytes,
  nativeBuilder,
  plainFields,
  random,
  randomValue,
  rangeOf,
  sample,
} from './support.mjs';

const SHOT_DATE = 2; // KVX_IMAGE_ROW_SHOT_DATE: its text is the host's
const NONE16 = 0xffff;

// Each field alone at its edges, the others not given.
function edgeRecords(kind, fix) {
  const records = [];
  for (const field of plainFields(kind)) {
    const values =
      field.type === 'char'
        ? edgeTexts(field.count)
        : field.count > 1
          ? [[], Array(field.count).fill(rangeOf(field.type)[0]), Array(field.count).fill(rangeOf(field.type)[1])]
          : rangeOf(field.type);
    for (const value of values) records.push(fix({ [field.name]: value }));
  }
  return records;
}

function randomRecord(rand, kind, fix) {
  const record = {};
  for (const field of plainFields(kind)) if (rand.below(3) !== 0) record[field.name] = randomValue(rand, field);
  return fix(record, rand);
}

// The rules of ShootingPrm's JSON form: a focal length needs its units, a
// function number is 1 to 13 or none.
function fixShooting(record, rand) {
  const focal = ['FocalLength', 'LensFocalEnd1', 'LensFocalEnd2'].some((name) => (record[name] ?? NONE16) !== NONE16);
  if (focal && !record.FocalUnitsPerMm) record.FocalUnitsPerMm = rand ? rand.between(1, 1000) : 1;
  const last = record.LastCustomFuncNumber;
  if (last !== undefined && last !== NONE16 && !(last >= 1 && last <= 13)) record.LastCustomFuncNumber = 1 + (last % 13);
  if (rand && rand.below(2) === 0)
    record.CustomFunc = Array.from({ length: rand.below(14) }, () => ({
      Number: rand.below(5) === 0 ? NONE16 : rand.between(1, 13),
      Setting: rand.below(8),
    }));
  return record;
}

const keep = (record) => record;

function shootingRecords() {
  const rand = random(20260104);
  return [
    sample('shooting.json'),
    {},
    ...edgeRecords('ShootingPrm', (record) => fixShooting(record)),
    { CustomFunc: [{ Number: 1, Setting: 0 }, { Number: 13, Setting: NONE16 }, { Number: NONE16 }] },
    ...Array.from({ length: 200 }, () => randomRecord(rand, 'ShootingPrm', fixShooting)),
  ];
}

function imageRecords() {
  const rand = random(42);
  const built = ['still.json', 'movie.json'].map((name) => kvpropst.makeImageProp(kvpropst.builderInputs(sample(name))));
  return [
    ...built,
    {},
    ...edgeRecords('ImageProp', keep),
    ...Array.from({ length: 200 }, () => randomRecord(rand, 'ImageProp', keep)),
  ];
}

const nativeRow = (row) => ({
  index: row.index,
  name: row.name,
  value: row.value,
  unit: row.unit,
  nameId: row.name_id,
  valueId: row.value_id,
  unitId: row.unit_id,
});

function withoutDateText(row) {
  return row.index === SHOT_DATE ? { ...row, value: '(date)' } : row;
}

before(async () => {
  await kvpropst.ready();
  kvpropst.setTimeZone('UTC');
});

describe('rows equal the native library\'s', () => {
  const tables = [
    ['shooting', shootingRecords, (session, record) => session.shootingRows(record, { all: true })],
    ['image', imageRecords, (session, record) => session.imageRows(record, { all: true })],
  ];
  for (const [table, records, rowsOf] of tables) {
    test(`${table} table, every language`, () => {
      const inputs = records();
      for (const language of kvpropst.languages()) {
        const answers = nativeBatch(language, inputs.map((input) => ({ kind: table, input })));
        const session = new kvpropst.Session({ language });
        inputs.forEach((input, k) => {
          assert.ok(answers[k].rows, `native ${table} record ${k}: ${answers[k].error}`);
          const expected = answers[k].rows.map(nativeRow).map(withoutDateText);
          const got = rowsOf(session, input).map(withoutDateText);
          assert.deepEqual(got, expected, `${language}, ${table} record ${k}: ${JSON.stringify(input)}`);
        });
        session.close();
      }
    });
  }
});

// A stream of entries the builder may read: its tags and some others, of
// lengths around those it needs, sometimes cut off at the end.
function randomStream(rand) {
  const parts = [];
  const entries = rand.below(12);
  for (let k = 0; k < entries; ++k) {
    const tag = rand.below(4) === 0 ? rand.below(0x10000) : rand.below(40);
    const length = rand.below(5) === 0 ? rand.below(64) : rand.below(13);
    const entry = new Uint8Array(6 + length);
    const view = new DataView(entry.buffer);
    view.setUint16(0, tag, true);
    view.setUint32(2, length, true);
    for (let i = 6; i < entry.length; ++i) entry[i] = rand.below(6) === 0 ? 0xff : rand.below(rand.pick([4, 40, 256]));
    parts.push(entry);
  }
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return rand.below(8) === 0 ? whole.subarray(0, rand.below(whole.length + 1)) : whole;
}

function randomBuild(rand) {
  const maybe = (make) => (rand.below(3) === 0 ? null : make());
  return {
    shot: { ShotTime: rand.pick([0, -1, 1700000000, rand.between(0, 0x7fffffff)]), SerialNumber: rand.between(-1, 99999), OwnerName: rand.pick(['', 'Giulia Bianchi']) },
    exposure: maybe(() => ({
      Av: rand.pick([-1, 0, 1, 5, 8.5, rand.next() * 12]),
      Tv: rand.pick([100, -2, 0, 8, 11.3, rand.next() * 14 - 4]),
      ExpComp: rand.pick([100, 0, 0.3333, -1.6667, rand.next() * 6 - 3]),
      FlashValue: rand.pick([-1, 0, 1]),
      SelfTimer: rand.below(3),
      MacroFlag: rand.pick([0, 1, 255]),
    })),
    image: maybe(() => ({ Kind: rand.pick([0, 1, 2, 5, rand.below(256)]), Width: rand.below(5000), Height: rand.below(4000) })),
    movie: maybe(() => {
      const kind = rand.pick([0, 10, rand.below(256)]);
      return { Kind: kind, Width: rand.below(2000), Height: rand.below(2000), FrameRate: kind === 0 ? rand.below(61) : rand.between(1, 60), FrameCount: rand.below(0x10000) };
    }),
    modelName: rand.pick(['Zentrovar T4', 'Mirel Zentrovar Kx-40', 'Zentrovar 620  ', '']),
    altFileName: maybe(() => 'IMG_0001.JPG'),
    fileName: maybe(() => 'IMG_0042.JPG'),
    fileName2: maybe(() => 'MVI_0007.AVI'),
    time1: rand.pick([0, -1, 1600000000]),
    time2: rand.pick([0, -1, 1500000000]),
    imageFileSize: rand.between(0, 0xffffffff),
    movieFileSize: rand.between(0, 0xffffffff),
    dirNumber: rand.between(-5, 1000),
    fileNumber: rand.between(-5, 70000),
    sources: [0, 1, 2, 3].map(() => (rand.below(5) === 0 ? null : randomStream(rand))),
  };
}

describe('the builder\'s records equal the native builder\'s', () => {
  let builder;
  before(() => {
    builder = nativeBuilder();
  });
  after(() => builder.remove());

  test('the samples and the fixtures of the tool\'s tests', () => {
    const builds = ['still.json', 'movie.json'].map((name) => kvpropst.builderInputs(sample(name)));
    const expected = builder.records(builds.map(nativeBuildBytes));
    builds.forEach((inputs, k) => assert.deepEqual(kvpropst.makeImagePropBytes(inputs), expected[k], `build ${k}`));
  });

  test('3000 random builds, streams and inputs', () => {
    const rand = random(7);
    const builds = Array.from({ length: 3000 }, () => randomBuild(rand));
    const expected = builder.records(builds.map(nativeBuildBytes));
    assert.equal(expected.length, builds.length);
    builds.forEach((inputs, k) => {
      const got = kvpropst.makeImagePropBytes(inputs);
      if (Buffer.compare(got, expected[k]) !== 0) {
        const at = got.findIndex((byte, i) => byte !== expected[k][i]);
        assert.fail(`build ${k} differs from byte ${at}: ${JSON.stringify(kvpropst.recordObject('ImageProp', got))} ` +
          `against ${JSON.stringify(kvpropst.recordObject('ImageProp', expected[k]))}`);
      }
    });
  });
});
