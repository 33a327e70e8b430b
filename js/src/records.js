// The records of kvpropst.h in their two forms beside the bytes: the JSON
// form of docs/json.md (plain objects with the header's field names), and
// the record files of the kvpropst tool (the header's layout, little-endian,
// which is also the record in the module's memory). Every field, range,
// "not given" value and rule between fields comes from common/records.json,
// which describes them for the tool and the Python package too, through
// records_table.js and the writers and readers of records_codec.js.
import { codecs as CODECS } from './records_codec.js';
import { records as RECORDS, types as TYPES } from './records_table.js';
import { checkedList, fieldError, quoted } from './record_values.js';

export { RECORDS, TYPES };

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

// A record made ready for reading and writing: its size, its bytes with
// nothing given, the writer, check and reader of records_codec.js, what its
// JSON form reads in a form of its own, and the names of its JSON form.
function compile(kind) {
  const table = RECORDS[kind];
  const defaults = new Uint8Array(table.size);
  const view = new DataView(defaults.buffer);
  for (const field of table.fields) {
    if (isRecordType(field.type)) {
      for (let k = 0; k < field.count; ++k)
        defaults.set(compiled(field.type).defaults, field.offset + k * RECORDS[field.type].size);
    } else if (field.type !== 'char') {
      for (let k = 0; k < field.count; ++k) store(view, field.type, field.offset + k * TYPES[field.type].bytes, field.notGiven);
    }
  }
  const { write, check, read } = CODECS[kind];
  const special = SPECIAL[kind];
  const names = new Set(table.fields.filter((field) => !field.reserved).map((field) => field.name));
  for (const name of special?.names ?? []) names.add(name);
  return { size: table.size, defaults, write, check, read, special, names, lastKeys: [], lastPlainKeys: 0 };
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

// An error of a field of the record at `path`, named from there.
function nested(error, path) {
  if (error.path === undefined) return error;
  return fieldError(error.constructor, error.path ? `${path}.${error.path}` : path, messageOf(error));
}

// How many of `keys` name plain fields, where every key is a name of the
// record's JSON form, else -1: at once where they are the last keys found
// so, as those of objects of one shape are.
function plainKeys(record, keys) {
  const last = record.lastKeys;
  if (keys.length === last.length) {
    let k = 0;
    while (k < keys.length && keys[k] === last[k]) ++k;
    if (k === keys.length) return record.lastPlainKeys;
  }
  let plain = 0;
  for (const key of keys) {
    if (!record.names.has(key)) return -1;
    if (!record.special?.names.has(key)) ++plain;
  }
  record.lastKeys = keys;
  record.lastPlainKeys = plain;
  return plain;
}

// Whether the writer wrote `value` whole: its own enumerable keys are
// names of the record, and the writer, which reads every field the object
// has, its prototype's too, found as many plain fields and threw nothing.
// Objects of another prototype, whose fields would be read through it, are
// not tried.
function writtenAtOnce(record, value, bytes, at) {
  const prototype = Object.getPrototypeOf(value);
  if (prototype !== Object.prototype && prototype !== null) return false;
  const plain = plainKeys(record, Object.keys(value));
  if (plain < 0) return false;
  try {
    return record.write(bytes, at, value) === plain;
  } catch {
    return false; // the keys one by one tell which error comes first
  }
}

// Writes the plain fields of `value`, its own enumerable keys, over the
// record with nothing given; a bad value or an unknown key throws, the first
// of them in the order of the keys.
function writeFields(record, kind, value, bytes, at) {
  bytes.set(record.defaults, at);
  if (writtenAtOnce(record, value, bytes, at)) return;
  bytes.set(record.defaults, at);
  for (const name of Object.keys(value)) {
    const one = Object.create(null);
    one[name] = value[name];
    if (record.write(bytes, at, one) === 0 && !record.special?.names.has(name))
      throw fieldError(TypeError, name, `unknown field ${quoted(name)} of ${kind}`);
  }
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

function readFunctions(bytes, at, entries, path, capacity) {
  checkedList(entries, path, capacity);
  const entry = compiled(CUSTOM_FUNCTIONS.type);
  for (let k = 0; k < entries.length; ++k) {
    if (!isPlainObject(entries[k])) throw fieldError(TypeError, `${path}[${k}]`, 'expected an object');
    if (k < CUSTOM_FUNCTIONS.count) {
      writeEntry(entry, bytes, at + CUSTOM_FUNCTIONS.offset + k * ENTRY.size, entries[k], path, k);
    } else {
      // The last entry, whose fields are the pair's.
      const last = entry.defaults.slice();
      writeEntry(entry, last, 0, entries[k], path, k);
      LAST_PAIR.forEach((field, f) => {
        const from = ENTRY_FIELDS[f].offset;
        bytes.set(last.subarray(from, from + TYPES[field.type].bytes), at + field.offset);
      });
    }
  }
}

// One entry, over an entry with nothing given: its unknown keys are errors
// before its values, which it takes in the order of its fields.
function writeEntry(entry, bytes, at, value, path, k) {
  if (writtenAtOnce(entry, value, bytes, at)) return;
  bytes.set(entry.defaults, at);
  for (const key of Object.keys(value))
    if (!entry.names.has(key))
      throw fieldError(TypeError, `${path}[${k}]`, `unknown field ${quoted(key)}`);
  const own = Object.create(null);
  for (const { name } of ENTRY_FIELDS) if (Object.hasOwn(value, name)) own[name] = value[name];
  try {
    entry.write(bytes, at, own);
  } catch (error) {
    throw nested(error, `${path}[${k}]`);
  }
}

// What the JSON form reads in a form of its own, after the plain fields:
// its names, and the reader.
const SPECIAL = {
  ShootingPrm: {
    names: new Set([CUSTOM_FUNCTIONS.name, 'CustomFunctions']),
    read(bytes, at, object) {
      const listed = CUSTOM_FUNCTIONS.name in object;
      const all = 'CustomFunctions' in object;
      if (listed && all) throw fieldError(TypeError, '', 'give either CustomFunc or CustomFunctions, not both');
      if (all) {
        if (LAST_PAIR[0].name in object || LAST_PAIR[1].name in object)
          throw fieldError(TypeError, 'CustomFunctions', 'includes the last entry; leave out LastCustomFunc*');
        readFunctions(bytes, at, object.CustomFunctions, 'CustomFunctions', CUSTOM_FUNCTIONS.count + 1);
      }
      if (listed) readFunctions(bytes, at, object[CUSTOM_FUNCTIONS.name], CUSTOM_FUNCTIONS.name, CUSTOM_FUNCTIONS.count);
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
  writeRecord(kind, value, bytes, 0, path);
  return bytes;
}

/** recordBytes written into `bytes` at `at` (the module's memory). */
export function writeRecord(kind, value, bytes, at, path = '') {
  const record = compiled(kind);
  if (value instanceof Uint8Array) {
    if (value.length !== record.size)
      throw fieldError(RangeError, path, `${kind} needs ${record.size} bytes, not ${value.length}`);
    bytes.set(value, at);
    return;
  }
  if (!isPlainObject(value))
    throw fieldError(TypeError, path, `expected a ${kind} object or its bytes (Uint8Array)`);
  try {
    writeFields(record, kind, value, bytes, at);
    record.special?.read(bytes, at, value);
    record.check?.(bytes, at);
  } catch (error) {
    throw path ? nested(error, path) : error;
  }
}

function messageOf(error) {
  return error.path ? error.message.slice(error.path.length + 2) : error.message;
}

/**
 * The JSON form of a record's bytes: every field but the reserved ones.
 * Texts are strings, or a Uint8Array where their bytes are not UTF-8.
 */
export function recordObject(kind, bytes) {
  const record = compiled(kind);
  if (!(bytes instanceof Uint8Array) || bytes.length < record.size)
    throw new RangeError(`${kind} needs ${record.size} bytes`);
  return record.read(bytes, 0);
}

/** The size in bytes of a record of `kind`. */
export function recordSize(kind) {
  return compiled(kind).size;
}
