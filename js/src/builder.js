// The builder, KvxMakeImageProp, with its streams as bytes: the module
// reads them from its own memory through its memory PropSource.
import { loaded, memoryBytes } from './module.js';
import { fieldError, integer, recordObject, recordSize, textBytes, writeRecord } from './records.js';

const PROP_SOURCE_SIZE = 32; // PropSource on wasm32
const STREAM_SIZE = 12; // KvxHostStream
const I32 = [-0x80000000, 0x7fffffff];
const U32 = [0, 0xffffffff];
const MODEL_ROOM = 64; // the builder copies the model name into a 64-byte field
const FILE_ROOM = 260; // and the file names into 260-byte ones

// The inputs and their records, in the order the call takes them.
const RECORD_INPUTS = [
  ['shot', 'ShotRecord'],
  ['exposure', 'ExposureRecord'],
  ['image', 'ImageRecord'],
  ['movie', 'MovieRecord'],
];
const TEXT_INPUTS = [
  ['modelName', MODEL_ROOM],
  ['altFileName', FILE_ROOM],
  ['fileName', FILE_ROOM],
  ['fileName2', FILE_ROOM],
];
const NUMBER_INPUTS = [
  ['time1', I32],
  ['time2', I32],
  ['imageFileSize', U32],
  ['movieFileSize', U32],
  ['dirNumber', I32],
  ['fileNumber', I32],
];
const KNOWN = new Set([...RECORD_INPUTS.map(([name]) => name), ...TEXT_INPUTS.map(([name]) => name),
  ...NUMBER_INPUTS.map(([name]) => name), 'sources']);

const given = (value) => value !== undefined && value !== null;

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
  if (typeof inputs !== 'object' || inputs === null) throw new TypeError('makeImageProp takes an object of inputs');
  for (const key of Object.keys(inputs))
    if (!KNOWN.has(key)) throw fieldError(TypeError, key, `unknown input ${JSON.stringify(key)}`);
  if (!given(inputs.shot)) throw fieldError(TypeError, 'shot', 'the shot record must be given');
  if (!given(inputs.modelName)) throw fieldError(TypeError, 'modelName', 'the model name must be given');
  const sources = inputs.sources ?? [];
  if (!Array.isArray(sources) || sources.length > 4)
    throw fieldError(TypeError, 'sources', 'expected a list of up to four streams');
  sources.forEach((source, k) => {
    if (given(source) && !(source instanceof Uint8Array))
      throw fieldError(TypeError, `sources[${k}]`, 'expected a Uint8Array or null');
  });
  const texts = TEXT_INPUTS.map(([name, room]) => (given(inputs[name]) ? textBytes(inputs[name], name, room) : null));
  const numbers = NUMBER_INPUTS.map(([name, [low, high]]) => integer(inputs[name] ?? 0, name, low, high));

  const current = loaded();
  const { exports } = current;
  // One block for the call: records, texts, sources and their streams,
  // the stream bytes and the result.
  const sizes = [
    ...RECORD_INPUTS.map(([, kind]) => recordSize(kind)),
    ...texts.map((text) => (text === null ? 0 : text.length + 1)),
    4 * (PROP_SOURCE_SIZE + STREAM_SIZE),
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
    const records = RECORD_INPUTS.map(([name, kind]) => {
      const address = take(recordSize(kind));
      if (!given(inputs[name])) return 0;
      writeRecord(kind, inputs[name], bytes().subarray(address, address + recordSize(kind)), name);
      return address;
    });
    const textAddresses = texts.map((text) => {
      if (text === null) return 0;
      const address = take(text.length + 1);
      bytes().set(text, address);
      bytes()[address + text.length] = 0;
      return address;
    });
    const sourceBlock = take(4 * (PROP_SOURCE_SIZE + STREAM_SIZE));
    const sourceAddresses = [0, 1, 2, 3].map((k) => {
      const source = sources[k];
      if (!given(source)) return 0;
      const data = take(source.length);
      bytes().set(source, data);
      const address = sourceBlock + k * PROP_SOURCE_SIZE;
      exports.KvxHostMemorySource(address, sourceBlock + 4 * PROP_SOURCE_SIZE + k * STREAM_SIZE, data, source.length);
      return address;
    });
    const out = take(recordSize('ImageProp'));
    bytes().fill(0, out, out + recordSize('ImageProp'));
    const [shot, exposure, image, movie] = records;
    const [modelName, altFileName, fileName, fileName2] = textAddresses;
    const [time1, time2, imageFileSize, movieFileSize, dirNumber, fileNumber] = numbers;
    const result = exports.KvxMakeImageProp(shot, exposure, modelName, image, movie, ...sourceAddresses,
      altFileName, fileName, fileName2, time1, time2, imageFileSize, movieFileSize, dirNumber, fileNumber, out);
    if (result !== 0) throw new Error(`KvxMakeImageProp failed (${result})`);
    return bytes().slice(out, out + recordSize('ImageProp'));
  } finally {
    exports.free(block);
  }
}
