// Sessions side by side: each keeps its language and its tables, a closed
// one refuses calls, and forgotten ones are closed when collected.
import assert from 'node:assert/strict';
import { setImmediate as tick } from 'node:timers/promises';
import { before, test } from 'node:test';
import { loaded } from '../src/module.js';
import { kvpropst, nativeBatch, sample } from './support.mjs';

before(() => kvpropst.ready());

test('sessions in several languages, used in turn, each give their own language\'s rows', () => {
  const record = sample('shooting.json');
  const still = kvpropst.makeImageProp(kvpropst.builderInputs(sample('still.json')));
  const languages = kvpropst.languages();
  const expected = new Map(languages.map((language) => {
    const [shooting, image] = nativeBatch(language, [{ kind: 'shooting', input: record }, { kind: 'image', input: still }]);
    return [language, { shooting: shooting.rows.map((row) => row.value), image: image.rows.map((row) => row.name) }];
  }));
  const sessions = languages.map((language) => new kvpropst.Session({ language }));
  for (let round = 0; round < 3; ++round) {
    for (const session of round % 2 ? [...sessions].reverse() : sessions) {
      const { shooting, image } = expected.get(session.language);
      assert.deepEqual(session.shootingRows(record, { all: true }).map((row) => row.value), shooting, session.language);
      assert.deepEqual(session.imageRows(still, { all: true }).map((row) => row.name), image, session.language);
    }
  }
  // Setting one table leaves the other; rows are frozen, and a later call
  // leaves those of an earlier one as they were.
  const [it, en] = sessions;
  const rows = en.shootingRows(record);
  const copy = structuredClone(rows);
  it.shootingRows(null);
  en.imageRows(null);
  en.shootingRows({ ModelName: 'Other', OwnerName: 'Someone else', LensFocalEnd1: 100, FocalUnitsPerMm: 10 });
  assert.deepEqual(rows, copy);
  assert.ok(rows.every(Object.isFrozen));
  assert.throws(() => {
    rows[0].value = 'changed';
  }, TypeError);
  assert.deepEqual(en.shootingRows(record), rows);
  for (const session of sessions) session.close();
});

test('a row is given again while its ids and texts are the same, and made anew when a text differs', () => {
  const session = new kvpropst.Session({ language: 'en' });
  const other = new kvpropst.Session({ language: 'en' });
  const owner = (rows) => rows.find((row) => row.index === 35);
  const first = session.shootingRows({ OwnerName: 'Anna', Beep: 1 });
  assert.equal(owner(first).value, 'Anna');
  // The same length, another text; then another session of the language.
  assert.equal(owner(session.shootingRows({ OwnerName: 'Anne', Beep: 1 })).value, 'Anne');
  const before = other.shootingRows({ OwnerName: 'Anna', Beep: 1 });
  assert.deepEqual(before, first);
  const again = session.shootingRows({ OwnerName: 'Anna', Beep: 1 });
  assert.notEqual(again, before);
  assert.ok(again.every((row, k) => row === before[k]));
  // Texts the library wrote, of the same ids and lengths, in another zone.
  const still = kvpropst.makeImageProp(kvpropst.builderInputs(sample('still.json')));
  const dateOf = (zone) => new kvpropst.Session({ language: 'en', dateLocale: 'de-DE', timeZone: zone })
    .imageRows(still).find((row) => row.index === 2).value;
  assert.deepEqual([dateOf('UTC'), dateOf('Europe/Rome'), dateOf('UTC')], ['14.11.23 22:13:20', '14.11.23 23:13:20', '14.11.23 22:13:20']);
  session.close();
  other.close();
});

test('a null record leaves every row without value; without all, only rows with a text come', () => {
  const session = new kvpropst.Session({ language: 'en' });
  assert.deepEqual(session.shootingRows(null), []);
  assert.equal(session.shootingRows(null, { all: true }).length, 38);
  assert.equal(session.imageRows(null, { all: true }).length, 52);
  assert.deepEqual(session.imageRows({}).map((row) => row.index), [31, 50]);
  assert.equal(session.language, 'en');
  session.close();
  assert.equal(new kvpropst.Session().language, 'it');
});

test('a closed session refuses calls; closing twice does nothing', () => {
  const session = new kvpropst.Session();
  session.close();
  session.close();
  assert.equal(session.closed, true);
  assert.throws(() => session.shootingRows({}), /the session is closed/);
  assert.throws(() => session.imageRows(null), /the session is closed/);
});

test('forgotten sessions are closed when collected', async () => {
  assert.equal(typeof globalThis.gc, 'function', 'run with node --expose-gc');
  const memory = () => loaded().memory.buffer.byteLength;
  // Each forgotten session holds a block of the module and a date locale of
  // the host; 10 rounds of 2000 would grow the module by 30 MiB.
  const grow = async () => {
    for (let k = 0; k < 2000; ++k) new kvpropst.Session({ dateLocale: 'de-DE' }).shootingRows({});
    globalThis.gc();
    await tick();
    await tick();
  };
  await grow();
  const before = memory();
  for (let round = 0; round < 10; ++round) await grow();
  assert.ok(memory() - before < 4 << 20, `the module's memory grew by ${memory() - before} bytes`);
});
