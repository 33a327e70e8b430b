// The builder's streams as bytes, and the tool's JSON form of its inputs
// (docs/json.md, "Builder inputs") as the inputs of makeImageProp.
import { fieldError, float32, integer, recordBytes } from './records.js';

const PAYLOADS = {
  U8: { bytes: 1, low: 0, high: 0xff, put: (view, at, v) => view.setUint8(at, v) },
  U16: { bytes: 2, low: 0, high: 0xffff, put: (view, at, v) => view.setUint16(at, v, true) },
  U32: { bytes: 4, low: 0, high: 0xffffffff, put: (view, at, v) => view.setUint32(at, v, true) },
  I32: { bytes: 4, low: -0x80000000, high: 0x7fffffff, put: (view, at, v) => view.setInt32(at, v, true) },
  F32: { bytes: 4, put: (view, at, v) => view.setFloat32(at, v, true) },
};
const PAYLOAD_NAMES = 'Hex, U8, U16, U32, I32, F32';

function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !ArrayBuffer.isView(value);
}

// Appends the bytes of one payload form to `parts`; false for a key that is none.
function appendPayload(parts, key, value, path) {
  if (key === 'Hex') {
    if (typeof value !== 'string') throw fieldError(TypeError, path, 'expected a text of hexadecimal bytes');
    const digits = value.replace(/\s+/g, '');
    const bad = digits.match(/[^0-9a-fA-F]/);
    if (bad) throw fieldError(TypeError, path, `${JSON.stringify(bad[0])} is not a hexadecimal digit`);
    if (digits.length % 2) throw fieldError(RangeError, path, 'odd number of hexadecimal digits');
    const bytes = new Uint8Array(digits.length / 2);
    for (let k = 0; k < bytes.length; ++k) bytes[k] = parseInt(digits.substr(2 * k, 2), 16);
    parts.push(bytes);
    return true;
  }
  const payload = Object.hasOwn(PAYLOADS, key) ? PAYLOADS[key] : undefined;
  if (payload === undefined) return false;
  const items = Array.isArray(value) ? value : [value];
  const bytes = new Uint8Array(items.length * payload.bytes);
  const view = new DataView(bytes.buffer);
  items.forEach((item, k) => {
    const itemPath = Array.isArray(value) ? `${path}[${k}]` : path;
    const number = key === 'F32' ? float32(item, itemPath) : integer(item, itemPath, payload.low, payload.high);
    payload.put(view, k * payload.bytes, number);
  });
  parts.push(bytes);
  return true;
}

function entryBytes(entry, path) {
  if (!isObject(entry)) throw fieldError(TypeError, path, 'expected an object');
  if (!('Tag' in entry)) throw fieldError(TypeError, path, 'entry needs a "Tag"');
  const tag = integer(entry.Tag, `${path}.Tag`, 0, 0xffff);
  const parts = [];
  let havePayload = false;
  for (const key of Object.keys(entry)) {
    if (key === 'Tag') continue;
    if (havePayload) throw fieldError(TypeError, path, `entry has more than one payload (${JSON.stringify(key)})`);
    havePayload = true;
    if (key === 'Values') {
      const values = entry.Values;
      if (!Array.isArray(values)) throw fieldError(TypeError, `${path}.Values`, 'expected a list');
      values.forEach((item, k) => {
        const itemPath = `${path}.Values[${k}]`;
        if (!isObject(item)) throw fieldError(TypeError, itemPath, 'expected an object');
        const keys = Object.keys(item);
        if (keys.length !== 1) throw fieldError(TypeError, itemPath, `expected one of ${PAYLOAD_NAMES}`);
        if (!appendPayload(parts, keys[0], item[keys[0]], `${itemPath}.${keys[0]}`))
          throw fieldError(TypeError, itemPath, `unknown field ${JSON.stringify(keys[0])}`);
      });
    } else if (!appendPayload(parts, key, entry[key], `${path}.${key}`)) {
      throw fieldError(TypeError, path, `unknown field ${JSON.stringify(key)}`);
    }
  }
  const length = parts.reduce((sum, part) => sum + part.length, 0);
  const bytes = new Uint8Array(6 + length);
  const view = new DataView(bytes.buffer);
  view.setUint16(0, tag, true);
  view.setUint32(2, length, true);
  let at = 6;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

/**
 * A stream's bytes from the JSON form's list of tagged entries ({Tag, and
 * one of Hex, U8, U16, U32, I32, F32 or Values}); a Uint8Array is taken as
 * it is. `path` names the stream in errors.
 */
export function streamBytes(entries, path = 'stream') {
  if (entries instanceof Uint8Array) return entries;
  if (!Array.isArray(entries)) throw fieldError(TypeError, path, 'expected a list or bytes');
  const parts = entries.map((entry, k) => entryBytes(entry, `${path}[${k}]`));
  const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

const JSON_RECORDS = {
  shotRecord: ['shot', 'ShotRecord'],
  exposureRecord: ['exposure', 'ExposureRecord'],
  imageRecord: ['image', 'ImageRecord'],
  movieRecord: ['movie', 'MovieRecord'],
};
const JSON_SOURCES = ['source1', 'source2', 'source3', 'source4'];
const JSON_ARGUMENTS = [
  'modelName',
  'altFileName',
  'fileName',
  'fileName2',
  'time1',
  'time2',
  'imageFileSize',
  'movieFileSize',
  'dirNumber',
  'fileNumber',
];

/**
 * The inputs of makeImageProp from the tool's JSON form of a build
 * (shotRecord, exposureRecord, ..., source1 to source4 as lists of
 * entries): errors name the JSON form's fields.
 */
export function builderInputs(json) {
  if (!isObject(json)) throw fieldError(TypeError, '', 'expected a build description (an object)');
  const inputs = { sources: [null, null, null, null] };
  for (const key of Object.keys(json)) {
    const value = json[key];
    if (Object.hasOwn(JSON_RECORDS, key)) {
      const [name, kind] = JSON_RECORDS[key];
      if (value === null && key === 'shotRecord') throw fieldError(TypeError, key, 'shotRecord must be given');
      if (value !== null) {
        if (!isObject(value)) throw fieldError(TypeError, key, 'expected an object');
        inputs[name] = recordBytes(kind, value, key);
      }
    } else if (JSON_SOURCES.includes(key)) {
      if (value !== null) inputs.sources[JSON_SOURCES.indexOf(key)] = streamBytes(value, key);
    } else if (JSON_ARGUMENTS.includes(key)) {
      inputs[key] = value;
    } else {
      throw fieldError(TypeError, '', `unknown field ${JSON.stringify(key)}`);
    }
  }
  for (const required of ['shotRecord', 'modelName'])
    if (!(required in json)) throw fieldError(TypeError, '', `missing field ${JSON.stringify(required)}`);
  return inputs;
}
