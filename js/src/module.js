// The WebAssembly module: loading it, its exports and its memory.
import { makeHost } from './host.js';

const DEFAULT_MODULE = new URL('../kvpropst.wasm', import.meta.url);
const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

// Room the JavaScript side keeps in the module's memory for its calls.
export const ROW_SIZE = 40; // KvxRow on wasm32
export const ROW_WORDS = ROW_SIZE / 4;
export const ROWS = 64; // more than either table has
export const TEXT_ROOM = 16384; // the written texts of a table: under 2 KiB
const RECORD_ROOM = 1200; // ImageProp, the larger record
const NAME_ROOM = 128; // a language or a locale name and its zero
const SCRATCH_SIZE = ROWS * ROW_SIZE + TEXT_ROOM + RECORD_ROOM + 2 * NAME_ROOM + 64;

let state = null;
let loading = null;

async function moduleBytes(source) {
  if (source instanceof URL || typeof source === 'string') {
    const url = new URL(source, DEFAULT_MODULE);
    if (isNode && url.protocol === 'file:') {
      const { readFile } = await import('node:fs/promises');
      return readFile(url);
    }
    return fetch(url);
  }
  return source;
}

async function compile(source) {
  const given = await moduleBytes(source ?? DEFAULT_MODULE);
  if (given instanceof WebAssembly.Module) return given;
  if (typeof Response !== 'undefined' && given instanceof Response) {
    if (!given.ok) throw new Error(`kvpropst: cannot load the module (${given.status} ${given.url})`);
    if (given.headers.get('Content-Type')?.startsWith('application/wasm'))
      return WebAssembly.compileStreaming(given);
    return WebAssembly.compile(await given.arrayBuffer());
  }
  return WebAssembly.compile(given);
}

async function load(source) {
  const compiled = await compile(source);
  let memory = null;
  const host = makeHost(() => memory);
  const instance = await WebAssembly.instantiate(compiled, { kvpropst_host: host.imports });
  const exports = instance.exports;
  memory = exports.memory;
  exports._initialize();
  const scratch = exports.malloc(SCRATCH_SIZE);
  if (scratch === 0) throw new Error('kvpropst: no memory for the module');
  const rows = scratch;
  const texts = rows + ROWS * ROW_SIZE;
  const record = texts + TEXT_ROOM;
  const names = record + RECORD_ROOM;
  const words = names + 2 * NAME_ROOM;
  state = {
    module: compiled,
    exports,
    memory,
    host,
    at: { rows, texts, record, language: names, dateLocale: names + NAME_ROOM, words },
    // The functions of a session's round, found once: a search of the
    // exports costs as much as a call.
    tables: [exports.KvxSessionSetShootingPrm, exports.KvxSessionSetImageProp],
    tableRows: exports.KvxHostTableRows,
    // Views of the memory: all of it, and the rows' room as 32-bit words.
    bytesView: new Uint8Array(0),
    rowWords: null,
  };
  return state;
}

/**
 * Loads and instantiates the module, once; every other call needs it done.
 * `source`: where the module is (a URL or path, its bytes, a Response, or a
 * WebAssembly.Module); by default kvpropst.wasm beside the package's src/.
 */
export function ready(source) {
  loading ??= load(source).catch((error) => {
    loading = null;
    throw error;
  });
  return loading.then(() => undefined);
}

/** The loaded module; throws before ready() has finished. */
export function loaded() {
  if (state === null) throw new Error('kvpropst: the module is not loaded yet: await ready() first');
  return state;
}

/**
 * The module's memory as bytes; current.rowWords is its rows' room as
 * words. Both are made anew after the memory has grown, which leaves the
 * views of its old buffer empty.
 */
export function memoryBytes(current) {
  if (current.bytesView.length === 0) {
    current.bytesView = new Uint8Array(current.memory.buffer);
    current.rowWords = new Int32Array(current.memory.buffer, current.at.rows, ROWS * ROW_WORDS);
  }
  return current.bytesView;
}

/** Writes `text` (ASCII) and its zero at `address`, at most NAME_ROOM bytes. */
export function writeName(current, address, text) {
  const bytes = memoryBytes(current);
  for (let k = 0; k < text.length; ++k) bytes[address + k] = text.charCodeAt(k);
  bytes[address + text.length] = 0;
}

export const NAME_LIMIT = NAME_ROOM - 1;

/** The zero-terminated text at `address`. */
export function readText(current, address) {
  const bytes = memoryBytes(current);
  const end = bytes.indexOf(0, address);
  return new TextDecoder().decode(bytes.subarray(address, end));
}
