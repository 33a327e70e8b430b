// The records of kvpropst.h in their two forms beside the bytes: the JSON
// form of docs/json.md (plain objects with the header's field names), and
// the record files of the kvpropst tool (the header's layout, little-endian,
// which is also the record in the module's memory). Every field comes from
// records_table.js.
import { RECORDS } from './records_table.js';

const RANGES = {
  u8: [0, 0xff],
  u16: [0, 0xffff],
  u32: [0, 0xffffffff],
  i32: [-0x80000000, 0x7fffffff],
};
const FLOAT_MAX = 3.4028234663852886e38;
const NONE16 = 0xffff;

const utf8 = new TextEncoder();
const strictUtf8 = new TextDecoder('utf-8', { fatal: true });

/** An error naming a field: `path` is the field, "" for the whole value. */
export function fieldError(Kind, path, what) {
  const error = new Kind(path ? `${path}: ${what}` : what);
  error.path = path;
  return error;
}

function quoted(value) {
  return typeof value === 'string' ? JSON.stringify(value) : String(value);
}

/** An integer of the JSON form, a number or a text "0x...", within low to high. */
export function integer(value, path, low, high) {
  let number;
  if (typeof value === 'number') {
    if (!Number.isInteger(value)) throw fieldError(TypeError, path, 'expected an integer');
    number = value;
  } else if (typeof value === 'bigint') {
    number = value;
  } else if (typeof value === 'string') {
    if (value.length < 3 || (value[1] !== 'x' && value[1] !== 'X') || value[0] !== '0')
      throw fieldError(TypeError, path, 'expected an integer or a text "0x..."');
    const digits = value.slice(2);
    if (!/^[0-9a-fA-F]+$/.test(digits))
      throw fieldError(TypeError, path, `${quoted(value)} is not a hexadecimal number`);
    number = BigInt(value);
  } else {
    throw fieldError(TypeError, path, 'expected an integer');
  }
  if (number < low || number > high)
    throw fieldError(RangeError, path, `value ${value} is out of range (${low} to ${high})`);
  return Number(number);
}

/** A number for a 32-bit float field. */
export function float32(value, path) {
  if (typeof value !== 'number') throw fieldError(TypeError, path, 'expected a number');
  if (!Number.isFinite(value) || Math.abs(value) > FLOAT_MAX)
    throw fieldError(RangeError, path, `value ${value} is out of range of a 32-bit float`);
  return value;
}

/** The bytes of a text for a field of `room` bytes, its terminating zero included. */
export function textBytes(value, path, room) {
  let data;
  if (typeof value === 'string') {
    if (!value.isWellFormed())
      throw fieldError(RangeError, path, 'text has a lone surrogate, which UTF-8 cannot hold');
    data = utf8.encode(value);
  } else if (value instanceof Uint8Array) {
    data = value;
  } else {
    throw fieldError(TypeError, path, 'expected a text');
  }
  if (data.includes(0)) throw fieldError(RangeError, path, 'text holds a zero character');
  if (data.length >= room)
    throw fieldError(RangeError, path, `text of ${data.length} bytes is too long (at most ${room - 1})`);
  return data;
}

// A record's fields made ready for reading and writing.
function compile(kind) {
  const table = RECORDS[kind];
  // The library's own not-given values come with the module (useLibraryDefaults).
  const defaults = table.init === undefined ? new Uint8Array(table.size) : null;
  const view = defaults && new DataView(defaults.buffer);
  // Writers by field name: a plain object, whose lookups cost less than a Map's.
  const writers = Object.create(null);
  const special = new Map();
  for (const field of table.fields) {
    const count = field.count ?? 1;
    if (field.notGiven !== undefined) {
      for (let k = 0; k < count; ++k)
        store(view, field.type, field.offset + k * width(field.type), field.notGiven);
    }
    if (field.form === 'special') special.set(field.name, field);
    else if (field.form !== 'reserved') writers[field.name] = writerOf(field);
  }
  return { kind, size: table.size, defaults, writers, special, check: CHECKS[kind], extra: EXTRA_NAMES[kind] };
}

/** Takes the not-given values of a record whose table names the library's call for them. */
export function useLibraryDefaults(kind, bytes) {
  compiled(kind).defaults = bytes.slice();
}

/** The records whose not-given values the library stores, with its call for each. */
export const LIBRARY_DEFAULTS = Object.entries(RECORDS)
  .filter(([, table]) => table.init !== undefined)
  .map(([kind, table]) => ({ kind, init: table.init, size: table.size }));

const compiledRecords = new Map();
function compiled(kind) {
  let record = compiledRecords.get(kind);
  if (record === undefined) {
    if (!Object.hasOwn(RECORDS, kind)) throw new TypeError(`no record ${quoted(kind)}`);
    record = compile(kind);
    compiledRecords.set(kind, record);
  }
  return record;
}

function width(type) {
  return type === 'u8' ? 1 : type === 'u16' ? 2 : 4;
}

function store(view, type, offset, value) {
  switch (type) {
    case 'u8':
      view.setUint8(offset, value);
      break;
    case 'u16':
      view.setUint16(offset, value, true);
      break;
    case 'u32':
      view.setUint32(offset, value, true);
      break;
    case 'i32':
      view.setInt32(offset, value, true);
      break;
    case 'f32':
      view.setFloat32(offset, value, true);
      break;
  }
}

function load(view, type, offset) {
  switch (type) {
    case 'u8':
      return view.getUint8(offset);
    case 'u16':
      return view.getUint16(offset, true);
    case 'u32':
      return view.getUint32(offset, true);
    case 'i32':
      return view.getInt32(offset, true);
    case 'f32':
      return view.getFloat32(offset, true);
  }
  return undefined;
}

// Writes a text into its field, zero after it to the field's end. ASCII, the
// common case, goes byte by byte; anything else through textBytes.
function storeText(bytes, offset, size, value, path) {
  if (typeof value === 'string') {
    let k = 0;
    for (const room = Math.min(value.length, size - 1); k < room; ++k) {
      const c = value.charCodeAt(k);
      if (c >= 0x80 || c === 0) break;
      bytes[offset + k] = c;
    }
    if (k === value.length) {
      bytes.fill(0, offset + k, offset + size);
      return;
    }
  }
  const data = textBytes(value, path, size);
  bytes.set(data, offset);
  bytes.fill(0, offset + data.length, offset + size);
}

// The writer of a field's value: (bytes, view, value) stores it or throws
// naming the field. Plain numbers in range, the common case, take the
// shortest way.
function writerOf(field) {
  const { name: path, offset, type } = field;
  if (type === 'text') return (bytes, view, value) => storeText(bytes, offset, field.size, value, path);
  if (type === 'f32') return (bytes, view, value) => view.setFloat32(offset, float32(value, path), true);
  const [low, high] = RANGES[type];
  const number = (value, where) =>
    typeof value === 'number' && value >= low && value <= high && Number.isInteger(value)
      ? value
      : integer(value, where, low, high);
  if (field.count === undefined) {
    if (type === 'u8') return (bytes, view, value) => (bytes[offset] = number(value, path));
    if (type === 'u16')
      return (bytes, view, value) => {
        const v = number(value, path);
        bytes[offset] = v & 0xff;
        bytes[offset + 1] = v >> 8;
      };
    return (bytes, view, value) => store(view, type, offset, number(value, path));
  }
  const step = width(type);
  return (bytes, view, value) => {
    if (!Array.isArray(value)) throw fieldError(TypeError, path, 'expected a list');
    if (value.length > field.count)
      throw fieldError(RangeError, path, `list of ${value.length} entries is too long (at most ${field.count})`);
    for (let k = 0; k < value.length; ++k) store(view, type, offset + k * step, number(value[k], `${path}[${k}]`));
  };
}

function isPlainObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !ArrayBuffer.isView(value);
}

// The custom-function entries of ShootingPrm: CustomFunc[0..12] with the
// last pair LastCustomFuncNumber/LastCustomFuncSetting, or all fourteen as
// CustomFunctions.
const CUSTOM_FUNCTIONS = RECORDS.ShootingPrm.fields.find((field) => field.name === 'CustomFunc');
const FUNCTIONS = CUSTOM_FUNCTIONS.count;
const offsetOf = (kind, name) => RECORDS[kind].fields.find((field) => field.name === name).offset;
const LAST_FUNCTION_OFFSET = offsetOf('ShootingPrm', 'LastCustomFuncNumber');
const LAST_SETTING_OFFSET = offsetOf('ShootingPrm', 'LastCustomFuncSetting');

// A custom function's number; `path` is the field's name, or a function that
// makes it, called only for an error.
function functionNumber(value, path) {
  const name = () => (typeof path === 'function' ? path() : path);
  const number = small16(value) ?? integer(value, name(), 0, NONE16);
  if (number !== NONE16 && !(number >= 1 && number <= FUNCTIONS))
    throw fieldError(RangeError, name(), `value ${number} is out of range (1 to ${FUNCTIONS}, or 65535 for no function)`);
  return number;
}

function readFunctions(view, entries, path, capacity) {
  if (!Array.isArray(entries)) throw fieldError(TypeError, path, 'expected a list');
  if (entries.length > capacity)
    throw fieldError(RangeError, path, `list of ${entries.length} entries is too long (at most ${capacity})`);
  const { offset, stride } = CUSTOM_FUNCTIONS;
  for (let k = 0; k < entries.length; ++k) {
    const entry = entries[k];
    if (!isPlainObject(entry)) throw fieldError(TypeError, `${path}[${k}]`, 'expected an object');
    let number = NONE16;
    let setting = 0;
    for (const key in entry) {
      if (!Object.hasOwn(entry, key)) continue;
      if (key === 'Number') number = functionNumber(entry[key], () => `${path}[${k}].Number`);
      else if (key === 'Setting') setting = small16(entry[key]) ?? integer(entry[key], `${path}[${k}].Setting`, 0, NONE16);
      else throw fieldError(TypeError, `${path}[${k}]`, `unknown field ${quoted(key)}`);
    }
    const at = k < FUNCTIONS ? offset + k * stride : LAST_FUNCTION_OFFSET;
    const settingAt = k < FUNCTIONS ? at + 2 : LAST_SETTING_OFFSET;
    view.setUint16(at, number, true);
    view.setUint16(settingAt, setting, true);
  }
}

// A 16-bit value given as a plain number, or undefined for anything else.
function small16(value) {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= NONE16 ? value : undefined;
}

// What a record's dict form checks beyond each field.
const FOCAL_OFFSETS = ['FocalLength', 'LensFocalEnd1', 'LensFocalEnd2'].map((name) => offsetOf('ShootingPrm', name));
const UNITS_OFFSET = offsetOf('ShootingPrm', 'FocalUnitsPerMm');
const CHECKS = {
  ShootingPrm(object, view) {
    const listed = 'CustomFunc' in object;
    const all = 'CustomFunctions' in object;
    if (listed && all) throw fieldError(TypeError, '', 'give either CustomFunc or CustomFunctions, not both');
    if (all) {
      if ('LastCustomFuncNumber' in object || 'LastCustomFuncSetting' in object)
        throw fieldError(TypeError, 'CustomFunctions', 'includes the last entry; leave out LastCustomFunc*');
      readFunctions(view, object.CustomFunctions, 'CustomFunctions', FUNCTIONS + 1);
    }
    if (listed) readFunctions(view, object.CustomFunc, 'CustomFunc', FUNCTIONS);
    functionNumber(view.getUint16(LAST_FUNCTION_OFFSET, true), 'LastCustomFuncNumber');
    const given = FOCAL_OFFSETS.some((offset) => view.getUint16(offset, true) !== NONE16);
    if (given && view.getUint16(UNITS_OFFSET, true) === 0)
      throw fieldError(RangeError, 'FocalUnitsPerMm', 'must not be 0 when a focal length is given');
  },
  MovieRecord(object, view) {
    if (view.getUint8(offsetOf('MovieRecord', 'Kind')) !== 0 && view.getUint16(offsetOf('MovieRecord', 'FrameRate'), true) === 0)
      throw fieldError(RangeError, 'FrameRate', 'must not be 0 when Kind is not 0');
  },
};

// Names of the dict form that no field of the table has.
const EXTRA_NAMES = { ShootingPrm: new Set(['CustomFunctions']) };

/**
 * The bytes of a record of `kind` from its JSON form (fields left out take
 * their "not given" value, else 0) or from its bytes (a Uint8Array of the
 * record's size). `path`, when given, names the record in errors.
 */
export function recordBytes(kind, value, path = '') {
  const bytes = new Uint8Array(compiled(kind).size);
  writeRecord(kind, value, bytes, path);
  return bytes;
}

/** recordBytes written into `target`, the record's size of bytes (the module's memory). */
export function writeRecord(kind, value, target, path = '') {
  const record = compiled(kind);
  if (value instanceof Uint8Array) {
    if (value.length !== record.size)
      throw fieldError(RangeError, path, `${kind} needs ${record.size} bytes, not ${value.length}`);
    target.set(value);
    return;
  }
  if (!isPlainObject(value))
    throw fieldError(TypeError, path, `expected a ${kind} object or its bytes (Uint8Array)`);
  if (record.defaults === null)
    throw new Error(`kvpropst: ${kind}'s not-given values come with the module: await ready() first`);
  target.set(record.defaults);
  const view = new DataView(target.buffer, target.byteOffset, record.size);
  try {
    for (const name of Object.keys(value)) {
      const write = record.writers[name];
      if (write !== undefined) write(target, view, value[name]);
      else if (!record.special.has(name) && !record.extra?.has(name))
        throw fieldError(TypeError, name, `unknown field ${quoted(name)} of ${kind}`);
    }
    record.check?.(value, view);
  } catch (error) {
    if (path && error.path !== undefined)
      throw fieldError(error.constructor, error.path ? `${path}.${error.path}` : path, messageOf(error));
    throw error;
  }
}

function messageOf(error) {
  return error.path ? error.message.slice(error.path.length + 2) : error.message;
}

function textOf(bytes) {
  const end = bytes.indexOf(0);
  const data = end < 0 ? bytes : bytes.subarray(0, end);
  try {
    return strictUtf8.decode(data);
  } catch {
    return data.slice(); // not UTF-8: the bytes as they are, which recordBytes takes back
  }
}

/**
 * The JSON form of a record's bytes: every field but the reserved ones.
 * Texts are strings, or a Uint8Array where their bytes are not UTF-8.
 */
export function recordObject(kind, bytes) {
  const record = compiled(kind);
  if (!(bytes instanceof Uint8Array) || bytes.length < record.size)
    throw new RangeError(`${kind} needs ${record.size} bytes`);
  const view = new DataView(bytes.buffer, bytes.byteOffset, record.size);
  const object = {};
  for (const field of RECORDS[kind].fields) {
    if (field.form === 'reserved') continue;
    if (field.type === 'text') {
      object[field.name] = textOf(bytes.subarray(field.offset, field.offset + field.size));
    } else if (field.type in RECORDS) {
      object[field.name] = Array.from({ length: field.count }, (_, k) =>
        recordObject(field.type, bytes.subarray(field.offset + k * field.stride)),
      );
    } else if (field.count !== undefined) {
      object[field.name] = Array.from({ length: field.count }, (_, k) =>
        load(view, field.type, field.offset + k * width(field.type)),
      );
    } else {
      object[field.name] = load(view, field.type, field.offset);
    }
  }
  return object;
}

/** The size in bytes of a record of `kind`. */
export function recordSize(kind) {
  return compiled(kind).size;
}
