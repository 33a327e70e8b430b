// The builder's streams as bytes from the JSON form's lists of tagged
// entries (docs/json.md, "Builder inputs").
import { TYPES, store } from './records.js';
import { fieldError, float32, typedInteger } from './record_values.js';
import { payloads } from './records_table.js';

// The typed payload forms: a value, or a list of them, little-endian.
const PAYLOADS = Object.fromEntries(payloads.map(({ name, type }) => [name, type]));
const PAYLOAD_NAMES = ['Hex', ...Object.keys(PAYLOADS)].join(', ');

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
  const type = Object.hasOwn(PAYLOADS, key) ? PAYLOADS[key] : undefined;
  if (type === undefined) return false;
  const items = Array.isArray(value) ? value : [value];
  const size = TYPES[type].bytes;
  const bytes = new Uint8Array(items.length * size);
  const view = new DataView(bytes.buffer);
  items.forEach((item, k) => {
    const itemPath = Array.isArray(value) ? `${path}[${k}]` : path;
    store(view, type, k * size, type === 'f32' ? float32(item, itemPath) : typedInteger(item, itemPath, type));
  });
  parts.push(bytes);
  return true;
}

function entryBytes(entry, path) {
  if (!isObject(entry)) throw fieldError(TypeError, path, 'expected an object');
  if (!('Tag' in entry)) throw fieldError(TypeError, path, 'entry needs a "Tag"');
  const tag = typedInteger(entry.Tag, `${path}.Tag`, 'u16');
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
