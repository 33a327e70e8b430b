// The page: a record from a sample, a paste or a file shown in both display
// tables of a session, and a stream built into an image record whose fields
// say where they came from. Plain DOM, no framework: three panels need none.
import * as kvpropst from '../src/index.js';

const $ = (id) => document.getElementById(id);
const state = { session: null, shooting: null, image: null };

await kvpropst.ready();

// --- Display tables --------------------------------------------------------

function cell(row, className, text) {
  const td = row.insertCell();
  td.className = className;
  td.textContent = text;
}

function showRows(table, rows) {
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const row of rows) {
    const tr = body.insertRow();
    tr.dataset.index = row.index;
    tr.dataset.ids = `${row.nameId} ${row.valueId} ${row.unitId}`;
    cell(tr, 'index', String(row.index));
    cell(tr, 'name', row.name);
    cell(tr, 'value', row.value);
    cell(tr, 'unit', row.unit);
  }
}

function render() {
  showRows($('shooting'), state.session.shootingRows(state.shooting));
  showRows($('image'), state.session.imageRows(state.image));
}

function openSession() {
  state.session?.close();
  state.session = new kvpropst.Session({
    language: $('language').value,
    dateLocale: $('date-locale').value || undefined,
    timeZone: $('time-zone').value || undefined,
  });
}

// --- The record panel ------------------------------------------------------

function report(element, error) {
  element.textContent = error ? error.message : '';
  element.hidden = !error;
}

// The kind a pasted record is of: a build names its shot record; a field
// that only ImageProp has makes an image record.
const imageOnly = new Set(Object.keys(kvpropst.recordObject('ImageProp', new Uint8Array(1196))));
for (const name of Object.keys(kvpropst.recordObject('ShootingPrm', new Uint8Array(332)))) imageOnly.delete(name);

function guessKind(json) {
  if (typeof json !== 'object' || json === null) return null;
  if ('shotRecord' in json) return 'build';
  return Object.keys(json).some((name) => imageOnly.has(name)) ? 'image' : 'shooting';
}

function parse(text) {
  try {
    return JSON.parse(text);
  } catch (error) {
    throw new SyntaxError(`malformed JSON: ${error.message}`);
  }
}

// Shows the record in the text area as its kind asks; an error names the field.
function showRecord() {
  try {
    const json = parse($('record').value);
    const kind = $('kind').value;
    if (kind === 'shooting') state.shooting = kvpropst.recordBytes('ShootingPrm', json);
    else if (kind === 'image') state.image = kvpropst.recordBytes('ImageProp', json);
    else state.image = kvpropst.makeImagePropBytes(kvpropst.builderInputs(json));
    render();
    report($('error'), null);
  } catch (error) {
    report($('error'), error);
  }
}

async function loadSample(name) {
  const response = await fetch(`samples/${name}`);
  const text = await response.text();
  $('record').value = text;
  $('kind').value = guessKind(JSON.parse(text));
  showRecord();
}

async function showFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  try {
    if (bytes.length === 332) state.shooting = kvpropst.recordBytes('ShootingPrm', bytes);
    else if (bytes.length === 1196) state.image = kvpropst.recordBytes('ImageProp', bytes);
    else throw new RangeError(`${file.name}: a record file has 332 bytes (ShootingPrm) or 1196 (ImageProp), not ${bytes.length}`);
    const kind = bytes.length === 332 ? 'ShootingPrm' : 'ImageProp';
    $('kind').value = bytes.length === 332 ? 'shooting' : 'image';
    $('record').value = JSON.stringify(kvpropst.recordObject(kind, bytes), jsonBytes, 2);
    render();
    report($('error'), null);
  } catch (error) {
    report($('error'), error);
  }
}

// A text field that is no UTF-8 stays bytes; JSON shows them as numbers.
function jsonBytes(key, value) {
  return value instanceof Uint8Array ? Array.from(value) : value;
}

// --- The builder panel -----------------------------------------------------

const hex = (bytes) => Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join(' ');

function parseHex(text) {
  const digits = text.replace(/\s+/g, '');
  const bad = digits.match(/[^0-9a-fA-F]/);
  if (bad) throw new SyntaxError(`stream: "${bad[0]}" is not a hexadecimal digit`);
  if (digits.length % 2) throw new SyntaxError('stream: odd number of hexadecimal digits');
  return Uint8Array.from(digits.match(/../g) ?? [], (pair) => parseInt(pair, 16));
}

// The entries of a stream as the builder walks them: an entry whose header
// or payload runs past the end ends them.
function entriesOf(stream) {
  const entries = [];
  const view = new DataView(stream.buffer, stream.byteOffset, stream.length);
  let at = 0;
  while (stream.length - at >= 6) {
    const length = view.getUint32(at + 2, true);
    if (length > stream.length - at - 6) break;
    entries.push({ offset: at, tag: view.getUint16(at, true), length, payload: stream.subarray(at + 6, at + 6 + length) });
    at += 6 + length;
  }
  return { entries, rest: stream.length - at };
}

function withoutEntry(stream, entry) {
  const kept = new Uint8Array(stream.length - 6 - entry.length);
  kept.set(stream.subarray(0, entry.offset));
  kept.set(stream.subarray(entry.offset + 6 + entry.length), entry.offset);
  return kept;
}

const notGiven = kvpropst.recordObject('ImageProp', kvpropst.recordBytes('ImageProp', {}));
const same = (a, b) => JSON.stringify(a, jsonBytes) === JSON.stringify(b, jsonBytes);

// Where each field of the built record came from. Worked out here from the
// builder alone: a field that the stream's absence leaves as it is came
// from the other inputs (or holds its "not given" value); one that changes
// when an entry is taken out came from that entry.
function explainFields(inputs, slot) {
  const sources = (stream) => inputs.sources.map((source, k) => (k === slot ? stream : source));
  const built = kvpropst.makeImageProp(inputs);
  const without = kvpropst.makeImageProp({ ...inputs, sources: sources(null) });
  const stream = inputs.sources[slot];
  const { entries } = entriesOf(stream);
  const withoutEach = entries.map((entry) => kvpropst.makeImageProp({ ...inputs, sources: sources(withoutEntry(stream, entry)) }));
  return Object.keys(built).map((field) => {
    const value = built[field];
    let from;
    if (same(value, without[field])) from = same(value, notGiven[field]) ? 'not given' : 'the other inputs';
    else {
      const found = entries.filter((entry, k) => !same(value, withoutEach[k][field]));
      from = found.length
        ? found.map((entry) => `source${slot + 1} tag ${entry.tag} at ${entry.offset}`).join(', ')
        : `source${slot + 1}`;
    }
    return { field, value, from };
  });
}

function build() {
  try {
    const slot = Number($('slot').value);
    const stream = parseHex($('stream').value);
    const inputs = {
      shot: { ShotTime: 1700000000, SerialNumber: 1000123, OwnerName: 'Giulia Bianchi' },
      exposure: { Av: 5, Tv: 8, ExpComp: 0.3333, FlashValue: 1 },
      image: { Kind: 1, Width: 3072, Height: 2304 },
      modelName: $('model').value,
      fileName: 'IMG_0001.JPG',
      imageFileSize: 2457600,
      dirNumber: 100,
      fileNumber: 1,
      sources: [null, null, null, null].map((none, k) => (k === slot ? stream : none)),
    };
    const { entries, rest } = entriesOf(stream);
    const entryRows = $('entries').tBodies[0];
    entryRows.replaceChildren();
    for (const entry of entries) {
      const tr = entryRows.insertRow();
      for (const text of [entry.offset, entry.tag, entry.length, hex(entry.payload)]) cell(tr, '', String(text));
    }
    if (rest > 0) {
      const tr = entryRows.insertRow();
      cell(tr, '', String(stream.length - rest));
      const note = tr.insertCell();
      note.colSpan = 3;
      note.textContent = `no whole entry: the entries end here, ${rest} byte${rest === 1 ? '' : 's'} before the stream's end`;
    }
    const fieldRows = $('fields').tBodies[0];
    fieldRows.replaceChildren();
    for (const { field, value, from } of explainFields(inputs, slot)) {
      const tr = fieldRows.insertRow();
      tr.dataset.field = field;
      tr.className = from.startsWith('source') ? 'from-stream' : '';
      cell(tr, 'field', field);
      cell(tr, 'value', Array.isArray(value) ? value.join(', ') : JSON.stringify(value, jsonBytes));
      cell(tr, 'from', from);
    }
    state.image = kvpropst.makeImagePropBytes(inputs);
    render();
    report($('build-error'), null);
  } catch (error) {
    report($('build-error'), error);
  }
}

// --- Start -----------------------------------------------------------------

$('version').textContent = kvpropst.version();
for (const language of kvpropst.languages()) $('language').add(new Option(language, language));
openSession();

for (const id of ['language', 'date-locale', 'time-zone']) {
  $(id).addEventListener('change', () => {
    openSession();
    render();
  });
}
$('sample').addEventListener('change', () => $('sample').value && loadSample($('sample').value));
$('show').addEventListener('click', showRecord);
$('record').addEventListener('input', () => {
  try {
    $('kind').value = guessKind(JSON.parse($('record').value)) ?? $('kind').value;
  } catch {
    // not JSON yet: Show says why
  }
});
$('file').addEventListener('change', async () => {
  const [file] = $('file').files;
  if (file) await showFile(file);
  $('file').value = ''; // so that the same file chosen again is shown again
});
const drop = $('drop');
drop.addEventListener('dragover', (event) => {
  event.preventDefault();
  drop.classList.add('over');
});
drop.addEventListener('dragleave', () => drop.classList.remove('over'));
drop.addEventListener('drop', (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  if (event.dataTransfer.files[0]) showFile(event.dataTransfer.files[0]);
});
$('build').addEventListener('click', build);

// The samples: the shooting record and the still picture's build, whose
// first stream the builder panel starts from.
const still = await (await fetch('samples/still.json')).json();
const firstStream = kvpropst.streamBytes(still.source1, 'source1');
$('stream').value = entriesOf(firstStream).entries
  .map((entry) => `${hex(firstStream.subarray(entry.offset, entry.offset + 6))}  ${hex(entry.payload)}`)
  .join('\n');
$('record').value = JSON.stringify(still, null, 2);
$('sample').value = 'still.json';
$('kind').value = 'build';
state.image = kvpropst.makeImagePropBytes(kvpropst.builderInputs(still));
state.shooting = kvpropst.recordBytes('ShootingPrm', await (await fetch('samples/shooting.json')).json());
render();
document.body.dataset.ready = 'true';
