// The page in a real browser: Debian's Chromium, driven by playwright-core,
// against the page's own server on 127.0.0.1, started and stopped here. The
// screenshots of the tables are kept in KVPROPST_ARTEFACTS.
import assert from 'node:assert/strict';
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { serve } from '../demo/serve.mjs';
import { PACKAGE, kvpropst, nativeBatch, sample, setting } from './support.mjs';

const SHOT_DATE = 2;
// Polled on a timer: polling on animation frames never ended here.
const POLL = { polling: 100 };

// Users' browsers may be elsewhere than Debian's: CHROMIUM names one, else
// the first chromium on the PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not here
    }
  }
  throw new Error('no chromium on the PATH (Debian: apt install chromium; or set CHROMIUM)');
}

let server;
let url;
let browser;
let page;
let artefacts;
const pageErrors = [];

before(async () => {
  await kvpropst.ready();
  artefacts = setting('KVPROPST_ARTEFACTS');
  mkdirSync(artefacts, { recursive: true });
  ({ server, url } = await serve(PACKAGE, 0));
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Chromium's own sandbox, but for root, whom it refuses to run under it.
    chromiumSandbox: process.getuid?.() !== 0,
    // No connections of its own: this machine's network is closed.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = await browser.newPage({ viewport: { width: 1400, height: 1000 }, locale: 'en-US', timezoneId: 'UTC' });
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
});

async function tableRows(id) {
  return page.$$eval(`#${id} tbody tr`, (rows) =>
    rows.map((tr) => {
      const [index, name, value, unit] = [...tr.cells].map((td) => td.textContent);
      const [nameId, valueId, unitId] = tr.dataset.ids.split(' ').map(Number);
      return { index: Number(index), name, value, unit, nameId, valueId, unitId };
    }),
  );
}

// The native library's rows with a text, in `language`, the shooting date's text aside.
function nativeRows(language, kind, input) {
  const [answer] = nativeBatch(language, [{ kind, input }]);
  return answer.rows
    .filter((row) => row.name || row.value || row.unit)
    .map((row) => ({ index: row.index, name: row.name, value: row.value, unit: row.unit,
      nameId: row.name_id, valueId: row.value_id, unitId: row.unit_id }));
}
const dateAside = (rows) => rows.map((row) => (row.index === SHOT_DATE ? { ...row, value: '(date)' } : row));

test('the page loads with both tables of the samples, in the library\'s language', async () => {
  assert.equal(await page.textContent('#version'), kvpropst.version());
  assert.deepEqual(await page.$$eval('#language option', (options) => options.map((o) => o.value)), kvpropst.languages());
  assert.deepEqual(await tableRows('shooting'), nativeRows('it', 'shooting', sample('shooting.json')));
  assert.deepEqual(dateAside(await tableRows('image')), dateAside(nativeRows('it', 'build', sample('still.json'))));
  assert.deepEqual(pageErrors, []);
});

test('switching the language shows that catalogue\'s texts, as the native library gives them', async () => {
  for (const language of ['de', 'ja', 'en']) {
    await page.selectOption('#language', language);
    assert.deepEqual(await tableRows('shooting'), nativeRows(language, 'shooting', sample('shooting.json')), language);
    assert.deepEqual(dateAside(await tableRows('image')), dateAside(nativeRows(language, 'build', sample('still.json'))), language);
  }
});

test('the date locale and time zone change the shooting date', async () => {
  await page.selectOption('#date-locale', 'de-DE');
  await page.selectOption('#time-zone', 'Asia/Tokyo');
  const rows = await tableRows('image');
  assert.equal(rows.find((row) => row.index === SHOT_DATE).value, '15.11.23 07:13:20');
  await page.selectOption('#time-zone', 'UTC');
  assert.equal((await tableRows('image')).find((row) => row.index === SHOT_DATE).value, '14.11.23 22:13:20');
});

test('the tables look as the tool shows them: screenshots in the build tree', async () => {
  await page.selectOption('#language', 'ja');
  await page.selectOption('#date-locale', 'ja-JP');
  for (const id of ['shooting', 'image']) {
    const file = path.join(artefacts, `page-${id}-ja.png`);
    await page.locator(`#${id}-panel`).screenshot({ path: file });
  }
  await page.selectOption('#language', 'en');
  await page.selectOption('#date-locale', 'en-GB');
  await page.locator('#shooting-panel').screenshot({ path: path.join(artefacts, 'page-shooting-en.png') });
  await page.screenshot({ path: path.join(artefacts, 'page.png'), fullPage: true });
});

test('a pasted bad record shows the error naming the field, and a good one the rows', async () => {
  await page.selectOption('#language', 'en');
  await page.fill('#record', '{"ModelName": "Zentrovar T4", "Beep": 256}');
  await page.click('#show');
  assert.equal(await page.textContent('#error'), 'Beep: value 256 is out of range (0 to 255)');
  await page.fill('#record', '{"shotRecord": {"ShotTime": 1700000000}, "modelName": "Kx-40", "source1": [{"Tag": 19, "U16": 70000}]}');
  assert.equal(await page.inputValue('#kind'), 'build');
  await page.click('#show');
  assert.equal(await page.textContent('#error'), 'source1[0].U16: value 70000 is out of range (0 to 65535)');
  await page.fill('#record', '{"ModelName": "Zentrovar T4", "Beep": 1');
  await page.click('#show');
  assert.match(await page.textContent('#error'), /^malformed JSON: /);
  await page.fill('#record', '{"Iso": 200, "FileName": "IMG_0007.JPG"}');
  assert.equal(await page.inputValue('#kind'), 'image');
  await page.click('#show');
  assert.equal(await page.textContent('#error'), '');
  assert.deepEqual(await tableRows('image'), nativeRows('en', 'image', { Iso: 200, FileName: 'IMG_0007.JPG' }));
});

test('a dropped record file shows its table', async () => {
  const work = mkdtempSync(path.join(tmpdir(), 'kvpropst-page-'));
  try {
    await page.selectOption('#language', 'en');
    const file = path.join(work, 'prm.bin');
    const record = { ModelName: 'Zentrovar T4', ShutterSpeedCode: 120, WhiteBalance: 1 };
    writeFileSync(file, kvpropst.recordBytes('ShootingPrm', record));
    await page.setInputFiles('#file', file);
    await page.waitForFunction(() => document.querySelector('#kind').value === 'shooting' && document.querySelector('#record').value.includes('Zentrovar T4'), undefined, POLL);
    assert.deepEqual(await tableRows('shooting'), nativeRows('en', 'shooting', record));
    writeFileSync(file, new Uint8Array(100));
    await page.setInputFiles('#file', file);
    await page.waitForFunction(() => document.querySelector('#error').textContent !== '', undefined, POLL);
    assert.match(await page.textContent('#error'), /332 bytes \(ShootingPrm\) or 1196 \(ImageProp\), not 100/);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('the builder panel builds the stream and says which entry gave which field', async () => {
  // Tag 19, exposure mode 1; tag 20, a lens of 21.0 and 7.0 mm in tenths; tag 6, white balance 1.
  await page.fill('#stream', '13 00 02 00 00 00 01 00  14 00 06 00 00 00 d2 00 46 00 0a 00  06 00 02 00 00 00 01 00 ff');
  await page.click('#build');
  assert.equal(await page.textContent('#build-error'), '');
  const fields = Object.fromEntries(await page.$$eval('#fields tbody tr', (rows) =>
    rows.map((tr) => [tr.dataset.field, [tr.cells[1].textContent, tr.cells[2].textContent]])));
  assert.deepEqual(fields.ShootingMode, ['1', 'source1 tag 19 at 0']);
  assert.deepEqual(fields.LensToWhole, ['21', 'source1 tag 20 at 8']);
  assert.deepEqual(fields.WhiteBalance, ['1', 'source1 tag 6 at 20']);
  assert.deepEqual(fields.ModelName, ['"Zentrovar T4"', 'the other inputs']);
  assert.deepEqual(fields.FlashType, ['65535', 'not given']);
  const entries = await page.$$eval('#entries tbody tr', (rows) => rows.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepEqual(entries, [
    ['0', '19', '2', '01 00'],
    ['8', '20', '6', 'd2 00 46 00 0a 00'],
    ['20', '6', '2', '01 00'],
    ['28', 'no whole entry: the entries end here, 1 byte before the stream\'s end'],
  ]);
  await page.locator('#builder-panel').screenshot({ path: path.join(artefacts, 'page-builder.png') });
  await page.fill('#stream', '13 0');
  await page.click('#build');
  assert.equal(await page.textContent('#build-error'), 'stream: odd number of hexadecimal digits');
  assert.deepEqual(pageErrors, []);
});
