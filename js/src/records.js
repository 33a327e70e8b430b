// The records of kvpropst.h in their two forms beside the bytes: the JSON
// form of docs/json.md (plain objects with the header's field names), and
// the record files of the kvpropst tool (the header's layout, little-endian,
// which is also the record in the module's memory). Every field, range,
// "not given" value and rule between fields comes from records_table.js,
// which common/records.json describes for the tool and the Python package
// too.
import { records as RECORDS, types as TYPES } from './records_table.js';

export { RECORDS, TYPES };

const FLOAT_MAX = 3.4028234663852886e38;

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

/** An integer of type `type` (u8, u16, u32, i32), in the narrower `values` where given. */
export function typedInteger(value, path, type, values = null) {
  const { min, max } = TYPES[type];
  const number =
    typeof value === 'number' && value >= min && value <= max && Number.isInteger(value)
      ? value
      : integer(value, path, min, max);
  if (values !== null && !(number >= values.min && number <= values.max) && number !== values.or)
    throw fieldError(RangeError, path,
      `value ${number} is out of range (${values.min} to ${values.max}, or ${values.or} for ${values.orMeans})`);
  return number;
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

const isRecordType = (type) => Object.hasOwn(RECORDS, type);

/** Stores a number of type `type` (u8 u16 u32 i32 f32) at `offset`, little-endian. */
export function store(view, type, offset, value) {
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

// The writer of a field's value: (bytes, view, value, base, path) stores it
// at `base` + its offset, or throws naming the field. Plain numbers in
// range, the common case, take the shortest way.
function writerOf(field) {
  const { offset, type, count, values } = field;
  if (type === 'char') return (bytes, view, value, base, path) => storeText(bytes, base + offset, count, value, path);
  if (type === 'f32') return (bytes, view, value, base, path) => view.setFloat32(base + offset, float32(value, path), true);
  if (count === 1) {
    if (type === 'u8')
      return (bytes, view, value, base, path) => (bytes[base + offset] = typedInteger(value, path, type, values));
    if (type === 'u16')
      return (bytes, view, value, base, path) => {
        const v = typedInteger(value, path, type, values);
        bytes[base + offset] = v & 0xff;
        bytes[base + offset + 1] = v >> 8;
      };
    return (bytes, view, value, base, path) => store(view, type, base + offset, typedInteger(value, path, type, values));
  }
  const step = TYPES[type].bytes;
  return (bytes, view, value, base, path) => {
    if (!Array.isArray(value)) throw fieldError(TypeError, path, 'expected a list');
    if (value.length > count)
      throw fieldError(RangeError, path, `list of ${value.length} entries is too long (at most ${count})`);
    for (let k = 0; k < value.length; ++k)
      store(view, type, base + offset + k * step, typedInteger(value[k], `${path}[${k}]`, type, values));
  };
}

// A record's rules between fields: `field` must not be 0 while any field of
// `whenGiven` holds other than its not-given value.
function checkOf(record, check) {
  const fieldNamed = (name) => record.fields.find((field) => field.name === name);
  const target = fieldNamed(check.field);
  const given = check.whenGiven.map(fieldNamed);
  return (view) => {
    if (load(view, target.type, target.offset) !== 0) return;
    if (given.some((field) => load(view, field.type, field.offset) !== field.notGiven))
      throw fieldError(RangeError, check.field, check.message);
  };
}

// A record's fields made ready for reading and writing.
function compile(kind) {
  const table = RECORDS[kind];
  const defaults = new Uint8Array(table.size);
  const view = new DataView(defaults.buffer);
  // Writers by field name: a plain object, whose lookups cost less than a Map's.
  const writers = Object.create(null);
  for (const field of table.fields) {
    if (isRecordType(field.type)) {
      for (let k = 0; k < field.count; ++k)
        defaults.set(compiled(field.type).defaults, field.offset + k * RECORDS[field.type].size);
    } else if (field.type !== 'char') {
      for (let k = 0; k < field.count; ++k) store(view, field.type, field.offset + k * TYPES[field.type].bytes, field.notGiven);
    }
    if (!field.reserved && !isRecordType(field.type)) writers[field.name] = writerOf(field);
  }
  const checks = table.checks.map((check) => checkOf(table, check));
  return { size: table.size, defaults, writers, checks, special: SPECIAL[kind] };
}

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

function isPlainObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !ArrayBuffer.isView(value);
}

// The custom-function entries of ShootingPrm in the JSON form: CustomFunc,
// up to its 13 entries, with the last pair in LastCustomFuncNumber and
// LastCustomFuncSetting, or CustomFunctions, all fourteen: CustomFunc's,
// then that pair. Each entry is an object of KvxCustomFuncEntry's fields.
const SHOOTING = RECORDS.ShootingPrm;
const CUSTOM_FUNCTIONS = SHOOTING.fields.find((field) => isRecordType(field.type));
const LAST_PAIR = ['LastCustomFuncNumber', 'LastCustomFuncSetting'].map((name) => SHOOTING.fields.find((field) => field.name === name));
const ENTRY = RECORDS[CUSTOM_FUNCTIONS.type];
const ENTRY_FIELDS = ENTRY.fields.filter((field) => !field.reserved);

function readFunctions(bytes, view, entries, path, capacity) {
  if (!Array.isArray(entries)) throw fieldError(TypeError, path, 'expected a list');
  if (entries.length > capacity)
    throw fieldError(RangeError, path, `list of ${entries.length} entries is too long (at most ${capacity})`);
  const { writers } = compiled(CUSTOM_FUNCTIONS.type);
  const record = compiled('ShootingPrm');
  for (let k = 0; k < entries.length; ++k) {
    const entry = entries[k];
    if (!isPlainObject(entry)) throw fieldError(TypeError, `${path}[${k}]`, 'expected an object');
    for (const key of Object.keys(entry))
      if (!ENTRY_FIELDS.some((field) => field.name === key))
        throw fieldError(TypeError, `${path}[${k}]`, `unknown field ${quoted(key)}`);
    ENTRY_FIELDS.forEach((field, f) => {
      const value = Object.hasOwn(entry, field.name) ? entry[field.name] : field.notGiven;
      const where = `${path}[${k}].${field.name}`;
      if (k < CUSTOM_FUNCTIONS.count) writers[field.name](bytes, view, value, CUSTOM_FUNCTIONS.offset + k * ENTRY.size, where);
      else record.writers[LAST_PAIR[f].name](bytes, view, value, 0, where);
    });
  }
}

// What the JSON form reads in a form of its own, after the plain fields.
const SPECIAL = {
  ShootingPrm: {
    names: new Set([CUSTOM_FUNCTIONS.name, 'CustomFunctions']),
    read(bytes, view, object) {
      const listed = CUSTOM_FUNCTIONS.name in object;
      const all = 'CustomFunctions' in object;
      if (listed && all) throw fieldError(TypeError, '', 'give either CustomFunc or CustomFunctions, not both');
      if (all) {
        if (LAST_PAIR.some((field) => field.name in object))
          throw fieldError(TypeError, 'CustomFunctions', 'includes the last entry; leave out LastCustomFunc*');
        readFunctions(bytes, view, object.CustomFunctions, 'CustomFunctions', CUSTOM_FUNCTIONS.count + 1);
      }
      if (listed) readFunctions(bytes, view, object[CUSTOM_FUNCTIONS.name], CUSTOM_FUNCTIONS.name, CUSTOM_FUNCTIONS.count);
    },
  },
};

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
  target.set(record.defaults);
  const view = new DataView(target.buffer, target.byteOffset, record.size);
  try {
    for (const name of Object.keys(value)) {
      const write = record.writers[name];
      if (write !== undefined) write(target, view, value[name], 0, name);
      else if (!record.special?.names.has(name))
        throw fieldError(TypeError, name, `unknown field ${quoted(name)} of ${kind}`);
    }
    record.special?.read(target, view, value);
    for (const check of record.checks) check(view);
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
    if (field.reserved) continue;
    if (field.type === 'char') {
      object[field.name] = textOf(bytes.subarray(field.offset, field.offset + field.count));
    } else if (isRecordType(field.type)) {
      const size = RECORDS[field.type].size;
      object[field.name] = Array.from({ length: field.count }, (_, k) =>
        recordObject(field.type, bytes.subarray(field.offset + k * size)));
    } else if (field.count > 1) {
      const step = TYPES[field.type].bytes;
      object[field.name] = Array.from({ length: field.count }, (_, k) => load(view, field.type, field.offset + k * step));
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
