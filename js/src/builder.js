// The builder, KvxMakeImageProp, with its streams as bytes: the module
// reads them from its own memory through its memory PropSource. Its
// arguments, their widths and which are required come from the records'
// table (builderInputs), by the parameter names the tool's JSON form uses.
import { loaded, memoryBytes } from './module.js';
import { recordBytes, recordObject, recordSize, writeRecord } from './records.js';
import { fieldError, textBytes, typedInteger } from './record_values.js';
import { builderInputs as ARGUMENTS } from './records_table.js';
import { streamBytes } from './streams.js';

const PROP_SOURCE_SIZE = 32; // PropSource on wasm32
const STREAM_SIZE = 12; // KvxHostStream

// The arguments as makeImageProp takes them: a record's by the record's
// role ("shotRecord" is `shot`), the four streams together as `sources`.
const RECORDS = ARGUMENTS.filter((argument) => argument.record).map((argument) => ({
  ...argument,
  input: argument.name.replace(/Record$/, ''),
}));
const TEXTS = ARGUMENTS.filter((argument) => argument.type === 'char');
const NUMBERS = ARGUMENTS.filter((argument) => argument.type !== undefined && argument.type !== 'char');
const STREAMS = ARGUMENTS.filter((argument) => argument.stream).map((argument) => argument.name);
const KNOWN = new Set([...RECORDS.map((argument) => argument.input), ...TEXTS.map((argument) => argument.name),
  ...NUMBERS.map((argument) => argument.name), 'sources']);

const given = (value) => value !== undefined && value !== null;

function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value) && !ArrayBuffer.isView(value);
}

/**
 * Runs KvxMakeImageProp and returns the ImageProp record it filled, in the
 * JSON form (recordBytes('ImageProp', ...) gives its bytes). The record
 * starts all zero.
 *
 * inputs: shot (required), exposure, image, movie: records in the JSON form
 * or as bytes, null or left out for a null pointer; modelName (required),
 * altFileName, fileName, fileName2: texts (null: a null pointer); time1,
 * time2, dirNumber, fileNumber (signed 32 bits), imageFileSize,
 * movieFileSize (unsigned 32 bits), 0 when left out; sources: up to four
 * streams, each a Uint8Array of tagged entries or null.
 */
export function makeImageProp(inputs) {
  return recordObject('ImageProp', makeImagePropBytes(inputs));
}

/** makeImageProp's record as its bytes. */
export function makeImagePropBytes(inputs) {
  if (!isObject(inputs)) throw new TypeError('makeImageProp takes an object of inputs');
  for (const key of Object.keys(inputs))
    if (!KNOWN.has(key)) throw fieldError(TypeError, key, `unknown input ${JSON.stringify(key)}`);
  for (const { input, required } of RECORDS)
    if (required && !given(inputs[input])) throw fieldError(TypeError, input, `the ${input} record must be given`);
  for (const { name, required } of TEXTS)
    if (required && !given(inputs[name])) throw fieldError(TypeError, name, `${name} must be given`);
  const sources = inputs.sources ?? [];
  if (!Array.isArray(sources) || sources.length > STREAMS.length)
    throw fieldError(TypeError, 'sources', `expected a list of up to ${STREAMS.length} streams`);
  sources.forEach((source, k) => {
    if (given(source) && !(source instanceof Uint8Array))
      throw fieldError(TypeError, `sources[${k}]`, 'expected a Uint8Array or null');
  });
  const texts = TEXTS.map(({ name, count }) => (given(inputs[name]) ? textBytes(inputs[name], name, count) : null));
  const numbers = NUMBERS.map(({ name, type }) => typedInteger(inputs[name] ?? 0, name, type));

  const current = loaded();
  const { exports } = current;
  // One block for the call: records, texts, sources and their streams,
  // the stream bytes and the result.
  const sizes = [
    ...RECORDS.map(({ record }) => recordSize(record)),
    ...texts.map((text) => (text === null ? 0 : text.length + 1)),
    STREAMS.length * (PROP_SOURCE_SIZE + STREAM_SIZE),
    ...sources.map((source) => (given(source) ? source.length : 0)),
    recordSize('ImageProp'),
  ];
  const total = sizes.reduce((sum, size) => sum + ((size + 7) & ~7), 0);
  const block = exports.malloc(total);
  if (block === 0) throw new RangeError('no memory in the module for the build');
  try {
    let at = block;
    const take = (size) => {
      const address = at;
      at += (size + 7) & ~7;
      return address;
    };
    const bytes = () => memoryBytes(current);
    const addresses = {};
    for (const { name, input, record } of RECORDS) {
      const address = take(recordSize(record));
      addresses[name] = 0;
      if (!given(inputs[input])) continue;
      writeRecord(record, inputs[input], bytes(), address, input);
      addresses[name] = address;
    }
    TEXTS.forEach(({ name }, k) => {
      addresses[name] = 0;
      if (texts[k] === null) return;
      const address = take(texts[k].length + 1);
      bytes().set(texts[k], address);
      bytes()[address + texts[k].length] = 0;
      addresses[name] = address;
    });
    NUMBERS.forEach(({ name }, k) => (addresses[name] = numbers[k]));
    const sourceBlock = take(STREAMS.length * (PROP_SOURCE_SIZE + STREAM_SIZE));
    STREAMS.forEach((name, k) => {
      const source = sources[k];
      addresses[name] = 0;
      if (!given(source)) return;
      const data = take(source.length);
      bytes().set(source, data);
      addresses[name] = sourceBlock + k * PROP_SOURCE_SIZE;
      exports.KvxHostMemorySource(addresses[name], sourceBlock + STREAMS.length * PROP_SOURCE_SIZE + k * STREAM_SIZE,
        data, source.length);
    });
    const out = take(recordSize('ImageProp'));
    bytes().fill(0, out, out + recordSize('ImageProp'));
    // The call's arguments in the table's order, which is the call's.
    const result = exports.KvxMakeImageProp(...ARGUMENTS.map(({ name }) => addresses[name]), out);
    if (result !== 0) throw new Error(`KvxMakeImageProp failed (${result})`);
    return bytes().slice(out, out + recordSize('ImageProp'));
  } finally {
    exports.free(block);
  }
}

/**
 * The inputs of makeImageProp from a build in the tool's JSON form
 * (shotRecord, exposureRecord, ..., source1 to source4 as lists of
 * entries): errors name the JSON form's fields.
 */
export function builderInputs(json) {
  if (!isObject(json)) throw fieldError(TypeError, '', 'expected a build description (an object)');
  const inputs = { sources: STREAMS.map(() => null) };
  for (const key of Object.keys(json)) {
    const value = json[key];
    const record = RECORDS.find((argument) => argument.name === key);
    if (record !== undefined) {
      if (value === null && record.required) throw fieldError(TypeError, key, `${key} must be given`);
      if (value !== null) {
        if (!isObject(value)) throw fieldError(TypeError, key, 'expected an object');
        inputs[record.input] = recordBytes(record.record, value, key);
      }
    } else if (STREAMS.includes(key)) {
      if (value !== null) inputs.sources[STREAMS.indexOf(key)] = streamBytes(value, key);
    } else if (TEXTS.some(({ name }) => name === key) || NUMBERS.some(({ name }) => name === key)) {
      inputs[key] = value;
    } else {
      throw fieldError(TypeError, '', `unknown field ${JSON.stringify(key)}`);
    }
  }
  for (const { name, required } of ARGUMENTS)
    if (required && !(name in json)) throw fieldError(TypeError, '', `missing field ${JSON.stringify(name)}`);
  return inputs;
}
