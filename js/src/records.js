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
  const plain = new Map();
  const special = new Map();
  for (const field of table.fields) {
    const count = field.count ?? 1;
    if (field.notGiven !== undefined) {
      for (let k = 0; k < count; ++k)
        store(view, field.type, field.offset + k * width(field.type), field.notGiven);
    }
    if (field.form === 'special') special.set(field.name, field);
    else if (field.form !== 'reserved') plain.set(field.name, field);
  }
  return { kind, size: table.size, defaults, plain, special };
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

function storeField(bytes, view, field, value, path) {
  if (field.type === 'text') {
    const data = textBytes(value, path, field.size);
    bytes.fill(0, field.offset, field.offset + field.size);
    bytes.set(data, field.offset);
  } else if (field.count !== undefined) {
    if (!Array.isArray(value)) throw fieldError(TypeError, path, 'expected a list');
    if (value.length > field.count)
      throw fieldError(RangeError, path, `list of ${value.length} entries is too long (at most ${field.count})`);
    const [low, high] = RANGES[field.type];
    const step = width(field.type);
    for (let k = 0; k < value.length; ++k)
      store(view, field.type, field.offset + k * step, integer(value[k], `${path}[${k}]`, low, high));
  } else if (field.type === 'f32') {
    store(view, 'f32', field.offset, float32(value, path));
  } else {
    const [low, high] = RANGES[field.type];
    store(view, field.type, field.offset, integer(value, path, low, high));
  }
}

function isPlainObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !ArrayBuffer.isView(value);
}

// The custom-function entries of ShootingPrm: CustomFunc[0..12] with the
// last pair LastCustomFuncNumber/LastCustomFuncSetting, or all fourteen as
// CustomFunctions.
const FUNCTIONS = RECORDS.ShootingPrm.fields.find((f) => f.name === 'CustomFunc').count;

function functionNumber(value, path) {
  const number = integer(value, path, 0, NONE16);
  if (number !== NONE16 && !(number >= 1 && number <= FUNCTIONS))
    throw fieldError(RangeError, path, `value ${number} is out of range (1 to ${FUNCTIONS}, or 65535 for no function)`);
  return number;
}

function readFunctions(view, entries, path, capacity) {
  if (!Array.isArray(entries)) throw fieldError(TypeError, path, 'expected a list');
  if (entries.length > capacity)
    throw fieldError(RangeError, path, `list of ${entries.length} entries is too long (at most ${capacity})`);
  const custom = compiled('ShootingPrm').special.get('CustomFunc');
  const last = compiled('ShootingPrm').plain;
  for (let k = 0; k < entries.length; ++k) {
    const item = `${path}[${k}]`;
    const entry = entries[k];
    if (!isPlainObject(entry)) throw fieldError(TypeError, item, 'expected an object');
    let number = NONE16;
    let setting = 0;
    for (const key of Object.keys(entry)) {
      if (key === 'Number') number = functionNumber(entry[key], `${item}.Number`);
      else if (key === 'Setting') setting = integer(entry[key], `${item}.Setting`, 0, NONE16);
      else throw fieldError(TypeError, item, `unknown field ${quoted(key)}`);
    }
    if (k < FUNCTIONS) {
      view.setUint16(custom.offset + k * custom.stride, number, true);
      view.setUint16(custom.offset + k * custom.stride + 2, setting, true);
    } else {
      view.setUint16(last.get('LastCustomFuncNumber').offset, number, true);
      view.setUint16(last.get('LastCustomFuncSetting').offset, setting, true);
    }
  }
}

// What a record's dict form checks beyond each field.
const CHECKS = {
  ShootingPrm(object, view, plain) {
    if ('CustomFunc' in object && 'CustomFunctions' in object)
      throw fieldError(TypeError, '', 'give either CustomFunc or CustomFunctions, not both');
    if ('CustomFunctions' in object) {
      if ('LastCustomFuncNumber' in object || 'LastCustomFuncSetting' in object)
        throw fieldError(TypeError, 'CustomFunctions', 'includes the last entry; leave out LastCustomFunc*');
      readFunctions(view, object.CustomFunctions, 'CustomFunctions', FUNCTIONS + 1);
    }
    if ('CustomFunc' in object) readFunctions(view, object.CustomFunc, 'CustomFunc', FUNCTIONS);
    functionNumber(view.getUint16(plain.get('LastCustomFuncNumber').offset, true), 'LastCustomFuncNumber');
    const given = ['FocalLength', 'LensFocalEnd1', 'LensFocalEnd2'].some(
      (name) => view.getUint16(plain.get(name).offset, true) !== NONE16,
    );
    if (given && view.getUint16(plain.get('FocalUnitsPerMm').offset, true) === 0)
      throw fieldError(RangeError, 'FocalUnitsPerMm', 'must not be 0 when a focal length is given');
  },
  MovieRecord(object, view, plain) {
    if (view.getUint8(plain.get('Kind').offset) !== 0 && view.getUint16(plain.get('FrameRate').offset, true) === 0)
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
      const field = record.plain.get(name);
      if (field !== undefined) storeField(target, view, field, value[name], name);
      else if (!record.special.has(name) && !EXTRA_NAMES[kind]?.has(name))
        throw fieldError(TypeError, name, `unknown field ${quoted(name)} of ${kind}`);
    }
    CHECKS[kind]?.(value, view, record.plain);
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
