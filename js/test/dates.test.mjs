// The shooting date from the host: fixed instants in UTC in three locales,
// the locale names a session takes, the time zones of the module and of a
// session, and the builder's date of an unknown shot in local time. The
// test command runs it with TZ=UTC.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { kvpropst, nativeBatch, random } from './support.mjs';

const SHOT_DATE = 2;

before(() => kvpropst.ready());

function shotDate(session, shotTime) {
  return session.imageRows({ ShotTime: shotTime }, { all: true })[SHOT_DATE];
}

describe('dates of fixed instants in UTC', () => {
  const instants = [
    [1700000000, { 'en-US': '11/14/23 10:13:20 PM', 'de-DE': '14.11.23 22:13:20', 'ja-JP': '2023/11/14 22:13:20' }],
    [0, { 'en-US': '1/1/70 12:00:00 AM', 'de-DE': '01.01.70 00:00:00', 'ja-JP': '1970/01/01 0:00:00' }],
    [951782400, { 'en-US': '2/29/00 12:00:00 AM', 'de-DE': '29.02.00 00:00:00', 'ja-JP': '2000/02/29 0:00:00' }],
    [0x7fffffff, { 'en-US': '1/19/38 3:14:07 AM', 'de-DE': '19.01.38 03:14:07', 'ja-JP': '2038/01/19 3:14:07' }],
  ];
  for (const locale of ['en-US', 'de-DE', 'ja-JP']) {
    test(locale, () => {
      const session = new kvpropst.Session({ language: 'en', dateLocale: locale, timeZone: 'UTC' });
      for (const [time, texts] of instants) {
        const row = shotDate(session, time);
        assert.equal(row.value, texts[locale], `${time}`);
        assert.deepEqual([row.nameId, row.valueId, row.unitId], [1053, 0, -1]);
      }
      session.close();
    });
  }

  test('the user\'s formats are the host\'s default locale', () => {
    const session = new kvpropst.Session();
    const host = new Intl.DateTimeFormat(undefined, { dateStyle: 'short', timeZone: 'UTC' }).format(1700000000e3);
    assert.ok(shotDate(session, 1700000000).value.startsWith(`${host} `));
    session.close();
  });

  test('a negative time has no date, as natively', () => {
    const session = new kvpropst.Session({ dateLocale: 'de-DE' });
    const native = nativeBatch('it', [{ kind: 'image', input: { ShotTime: -1 } }])[0].rows[SHOT_DATE];
    const row = shotDate(session, -1);
    assert.deepEqual([row.value, row.valueId], [native.value, native.value_id]);
    assert.equal(row.value, '');
    session.close();
  });
});

describe('date locales', () => {
  test('BCP 47 tags and the POSIX spellings of one locale give the same texts', () => {
    const texts = ['de-DE', 'de_DE', 'de_DE.UTF-8', 'de_DE.ISO-8859-1', 'de_DE@euro', 'de'].map((dateLocale) => {
      const session = new kvpropst.Session({ dateLocale, timeZone: 'UTC' });
      const value = shotDate(session, 1700000000).value;
      session.close();
      return value;
    });
    assert.deepEqual(texts, Array(texts.length).fill('14.11.23 22:13:20'));
  });

  test('"C" and "POSIX" give the C locale\'s formats, as natively; "" the user\'s', () => {
    const native = nativeBatch('it', [{ kind: 'image', input: { ShotTime: 1700000000 } }])[0].rows[SHOT_DATE].value;
    for (const dateLocale of ['C', 'POSIX', 'C.UTF-8']) {
      const session = new kvpropst.Session({ dateLocale, timeZone: 'UTC' });
      assert.equal(shotDate(session, 1700000000).value, native, dateLocale);
      assert.equal(native, '11/14/23 22:13:20');
      session.close();
    }
    const user = new kvpropst.Session({ timeZone: 'UTC' });
    const empty = new kvpropst.Session({ dateLocale: '', timeZone: 'UTC' });
    assert.equal(shotDate(empty, 1700000000).value, shotDate(user, 1700000000).value);
    user.close();
    empty.close();
  });

  for (const dateLocale of ['xx-XX', 'x', 'de DE', 'de/../DE', 'de_DE.', 'de@', 'a'.repeat(70)]) {
    test(`refused: ${JSON.stringify(dateLocale)}`, () => {
      assert.throws(() => new kvpropst.Session({ dateLocale }), (error) => error instanceof RangeError && [-4, undefined].includes(error.code));
    });
  }

  test('a language the library lacks, and options of the wrong type', () => {
    assert.throws(() => new kvpropst.Session({ language: 'tr' }), { name: 'RangeError', code: -3 });
    assert.throws(() => new kvpropst.Session({ language: 3 }), TypeError);
    assert.throws(() => new kvpropst.Session({ timeZone: 'Mars/Olympus' }), RangeError);
  });
});

describe('time zones', () => {
  test('a session\'s zone, the module\'s zone and the host\'s own', () => {
    const tokyo = new kvpropst.Session({ dateLocale: 'de-DE', timeZone: 'Asia/Tokyo' });
    const plain = new kvpropst.Session({ dateLocale: 'de-DE' });
    assert.equal(shotDate(tokyo, 1700000000).value, '15.11.23 07:13:20');
    assert.equal(shotDate(plain, 1700000000).value, '14.11.23 22:13:20'); // TZ=UTC
    kvpropst.setTimeZone('America/New_York');
    assert.equal(kvpropst.timeZone(), 'America/New_York');
    assert.equal(shotDate(plain, 1700000000).value, '14.11.23 17:13:20');
    assert.equal(shotDate(tokyo, 1700000000).value, '15.11.23 07:13:20');
    kvpropst.setTimeZone(undefined);
    assert.equal(shotDate(plain, 1700000000).value, '14.11.23 22:13:20');
    assert.throws(() => kvpropst.setTimeZone('Nowhere/Else'), RangeError);
    tokyo.close();
    plain.close();
  });

  test('daylight-saving time begins and ends as the zone\'s rules say', () => {
    const rome = new kvpropst.Session({ dateLocale: 'de-DE', timeZone: 'Europe/Rome' });
    const cases = [
      [1711846799, '31.03.24 01:59:59'], // the last second of winter time
      [1711846800, '31.03.24 03:00:00'],
      [1729990799, '27.10.24 02:59:59'], // summer time's last second
      [1729990800, '27.10.24 02:00:00'],
      [0, '01.01.70 01:00:00'],
      [176126400, '01.08.75 14:00:00'], // Italy's summer time of 1975, by other rules than today's
    ];
    for (const [time, text] of cases) assert.equal(shotDate(rome, time).value, text, `${time}`);
    rome.close();
  });
});

test('local time is the C library\'s in zones of every kind of rule', () => {
  // Fields of the C locale's "%m/%d/%y %H:%M:%S" and of de-DE's "dd.MM.yy HH:mm:ss".
  const native = (text) => text.replace(/^(\d\d)\/(\d\d)\/(\d\d) /, '$2.$1.$3 ');
  const rand = random(1066);
  const times = Array.from({ length: 300 }, () => rand.between(0, 0x7fffffff));
  // Around the changes of 2024 in Europe, the US and the south, every quarter hour.
  for (const start of [1711846800, 1729990800, 1710054000, 1730613600, 1712415600, 1728144000])
    for (let k = -8; k <= 8; ++k) times.push(start + k * 900 - 1, start + k * 900);
  for (const zone of ['Europe/Rome', 'America/New_York', 'Australia/Lord_Howe', 'Asia/Kathmandu', 'America/Sao_Paulo', 'Pacific/Apia']) {
    const answers = nativeBatch('en', times.map((ShotTime) => ({ kind: 'image', input: { ShotTime } })), zone);
    const session = new kvpropst.Session({ dateLocale: 'de-DE', timeZone: zone });
    times.forEach((time, k) => assert.equal(shotDate(session, time).value, native(answers[k].rows[SHOT_DATE].value), `${zone} ${time}`));
    session.close();
  }
});

test('the builder\'s date of an unknown shot is 31 December 2035, 23:00 in the module\'s zone', () => {
  kvpropst.setTimeZone('Asia/Kolkata');
  const prop = kvpropst.makeImageProp({ shot: { ShotTime: 5 }, modelName: 'Kx-40', image: { Kind: 2 }, time1: -1 });
  assert.equal(prop.ShotTime, Date.UTC(2035, 11, 31, 23) / 1000 - 5.5 * 3600);
  // Worked out once, as natively: a later zone does not change it.
  kvpropst.setTimeZone('UTC');
  const again = kvpropst.makeImageProp({ shot: { ShotTime: 5 }, modelName: 'Kx-40', image: { Kind: 2 }, time2: -1 });
  assert.equal(again.ShotTime, prop.ShotTime);
  kvpropst.setTimeZone(undefined);
});
