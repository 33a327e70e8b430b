// Sessions: both display tables of the caller's own, in a language, with
// dates in a locale's formats and a time zone, read whole with their ids.
import { checkedZone } from './host.js';
import { NAME_LIMIT, ROWS, ROW_WORDS, TEXT_ROOM, loaded, memoryBytes, readText, writeName } from './module.js';
import { writeRecord } from './records.js';

const OK = 0;
const ERROR_LANGUAGE = -3;
const ERROR_LOCALE = -4;
const TABLE_SHOOTING = 0;
const TABLE_IMAGE = 1;
const OPTIONS_SIZE = 16; // KvxSessionOptions on wasm32

const decoder = new TextDecoder();

// UTF-8 bytes of the module's memory as text: ASCII, the common case, by
// char codes, since a TextDecoder call costs more than a short text does.
function decode(bytes, address, length) {
  let text = '';
  for (let k = address, end = address + length; k < end; ++k) {
    const byte = bytes[k];
    if (byte >= 0x80) return decoder.decode(bytes.subarray(address, end));
    text += String.fromCharCode(byte);
  }
  return text;
}

// What each language keeps of its rows, which are frozen so that calls may
// share them: its catalogue texts by id (an id names one text in its
// language for as long as the module is loaded); its rows of catalogue
// texts alone, by index and value id; and for each table the last row of
// each index, with its ids, its texts' lengths and the bytes of those the
// library wrote, so that a row like the last is neither decoded nor made.
const catalogues = new Map();
const LAST_WORDS = 7; // a row's ids, its texts' lengths, and the bytes of those written

function catalogueOf(language) {
  let catalogue = catalogues.get(language);
  if (catalogue === undefined) {
    const last = () => ({ rows: new Array(ROWS), words: new Int32Array(LAST_WORDS * ROWS), bytes: new Array(ROWS) });
    catalogue = { texts: new Map(), rows: Array.from({ length: ROWS }, () => new Map()), last: [last(), last()] };
    catalogues.set(language, catalogue);
  }
  return catalogue;
}

// Whether the `size` bytes at `address` are `kept`.
function sameBytes(kept, bytes, address, size) {
  if (kept.length !== size) return false;
  for (let k = 0; k < size; ++k) if (kept[k] !== bytes[address + k]) return false;
  return true;
}

function failure(current, result, what) {
  const Kind = result === ERROR_LANGUAGE || result === ERROR_LOCALE ? RangeError : Error;
  const error = new Kind(`${what}: ${readText(current, current.exports.KvxResultText(result))}`);
  error.code = result;
  return error;
}

function optionName(value, what) {
  if (value === undefined || value === null) return null;
  if (typeof value !== 'string') throw new TypeError(`${what} must be a text or undefined, not ${typeof value}`);
  if (value.length > NAME_LIMIT || !/^[\x01-\x7f]*$/.test(value))
    throw new RangeError(`${what} ${JSON.stringify(value)} is no language or locale name`);
  return value;
}

// Sessions the program forgot to close, closed when collected.
const forgotten = new FinalizationRegistry((handle) => loaded().exports.KvxCloseSession(handle));

/**
 * Both display tables of the caller's own. `language`: "it", "en", ...
 * (languages()), by default the library's own; `dateLocale`: a BCP 47 tag
 * ("de-DE"; "de_DE" is taken too), by default the host's locale;
 * `timeZone`: an IANA zone ("Europe/Rome"), by default the module's
 * (setTimeZone).
 */
export class Session {
  #handle = 0;
  #catalogue;
  #zone;

  constructor({ language, dateLocale, timeZone } = {}) {
    const current = loaded();
    const languageName = optionName(language, 'language');
    const localeName = optionName(dateLocale, 'dateLocale');
    this.#zone = checkedZone(timeZone, 'timeZone');
    const { exports, at } = current;
    const words = new DataView(current.memory.buffer, at.words, OPTIONS_SIZE + 4);
    words.setUint32(0, OPTIONS_SIZE, true);
    words.setUint32(4, languageName === null ? 0 : at.language, true);
    words.setInt32(8, 0, true); // UTF-8
    words.setUint32(12, localeName === null ? 0 : at.dateLocale, true);
    if (languageName !== null) writeName(current, at.language, languageName);
    if (localeName !== null) writeName(current, at.dateLocale, localeName);
    const result = exports.KvxOpenSession(at.words, at.words + OPTIONS_SIZE);
    if (result !== OK) {
      const asked = languageName !== null ? `language ${JSON.stringify(languageName)}` : 'the library\'s language';
      const shown = localeName !== null ? `, date locale ${JSON.stringify(localeName)}` : '';
      throw failure(current, result, `cannot open a session (${asked}${shown})`);
    }
    this.#handle = new DataView(current.memory.buffer, at.words + OPTIONS_SIZE, 4).getUint32(0, true);
    this.language = languageName || readText(current, exports.KvxGetLanguages()).split(' ')[0];
    this.dateLocale = localeName ?? undefined;
    this.timeZone = this.#zone;
    this.#catalogue = catalogueOf(this.language);
    forgotten.register(this, this.#handle, this);
  }

  /** Frees the session; later calls throw. Closing twice does nothing. */
  close() {
    if (this.#handle === 0) return;
    forgotten.unregister(this);
    loaded().exports.KvxCloseSession(this.#handle);
    this.#handle = 0;
  }

  get closed() {
    return this.#handle === 0;
  }

  /**
   * Sets the shooting table from `record` (a ShootingPrm object in the JSON
   * form, its bytes, or null: every row without value) and returns its rows:
   * those with a text, or with `all` every row.
   */
  shootingRows(record, { all = false } = {}) {
    return this.#setAndRead('ShootingPrm', record, TABLE_SHOOTING, all);
  }

  /** The same for the image-property table and an ImageProp record. */
  imageRows(record, { all = false } = {}) {
    return this.#setAndRead('ImageProp', record, TABLE_IMAGE, all);
  }

  #setAndRead(kind, record, table, all) {
    if (this.#handle === 0) throw new Error('the session is closed');
    const current = loaded();
    const { at, host } = current;
    let address = 0;
    if (record !== null && record !== undefined) {
      writeRecord(kind, record, memoryBytes(current), at.record);
      address = at.record;
    }
    const set = current.tables[table];
    if (this.#zone === undefined) {
      set(this.#handle, address);
    } else {
      const saved = host.zone;
      host.setZone(this.#zone);
      try {
        set(this.#handle, address);
      } finally {
        host.setZone(saved);
      }
    }
    const count = current.tableRows(this.#handle, table, at.rows, ROWS, at.texts, TEXT_ROOM);
    if (count < 0) throw new Error(`cannot read the rows (result ${count})`);
    return this.#rowsOf(current, table, count, all);
  }

  // The rows KvxHostTableRows wrote, each the last one of its index where
  // its ids, its texts' lengths and the bytes of those the library wrote
  // (one after the other in the buffer) are the last one's.
  #rowsOf(current, table, count, all) {
    const bytes = memoryBytes(current);
    const words = current.rowWords;
    const { rows: lastRows, words: lastWords, bytes: lastBytes } = this.#catalogue.last[table];
    let next = current.at.texts;
    const rows = [];
    for (let i = 0, end = count * ROW_WORDS; i < end; i += ROW_WORDS) {
      const nameLength = words[i + 7];
      const valueLength = words[i + 8];
      const unitLength = words[i + 9];
      // A row without text has nothing in the buffer either.
      if (!all && nameLength <= 0 && valueLength <= 0 && unitLength <= 0) continue;
      const index = words[i];
      const w = LAST_WORDS * index;
      let row = lastRows[index];
      let size = lastWords[w + 6];
      if (row === undefined || lastWords[w] !== words[i + 1] || lastWords[w + 1] !== words[i + 2] ||
          lastWords[w + 2] !== words[i + 3] || lastWords[w + 3] !== nameLength || lastWords[w + 4] !== valueLength ||
          lastWords[w + 5] !== unitLength || (size !== 0 && !sameBytes(lastBytes[index], bytes, next, size))) {
        row = this.#row(bytes, words, i, next);
        size = writtenSize(row, nameLength, valueLength, unitLength);
        lastRows[index] = row;
        lastWords[w] = row.nameId;
        lastWords[w + 1] = row.valueId;
        lastWords[w + 2] = row.unitId;
        lastWords[w + 3] = nameLength;
        lastWords[w + 4] = valueLength;
        lastWords[w + 5] = unitLength;
        lastWords[w + 6] = size;
        lastBytes[index] = size === 0 ? null : bytes.slice(next, next + size);
      }
      next += size;
      rows.push(row);
    }
    return rows;
  }

  // The row whose words are at `i`, its written texts at `next`: catalogue
  // texts alone are found by the index and value id, checked by the others.
  #row(bytes, words, i, next) {
    const { texts, rows: known } = this.#catalogue;
    const index = words[i];
    const nameId = words[i + 1];
    const valueId = words[i + 2];
    const unitId = words[i + 3];
    const written = isWritten(nameId, words[i + 7]) || isWritten(valueId, words[i + 8]) || isWritten(unitId, words[i + 9]);
    let row = written ? undefined : known[index].get(valueId);
    if (row !== undefined && row.nameId === nameId && row.unitId === unitId) return row;
    let from = next;
    const text = (id, address, length) => {
      if (length <= 0) return '';
      if (id > 0) return texts.get(id) ?? catalogueText(texts, id, bytes, address, length);
      const taken = decode(bytes, from, length);
      from += length + 1;
      return taken;
    };
    row = Object.freeze({
      index,
      name: text(nameId, words[i + 4], words[i + 7]),
      value: text(valueId, words[i + 5], words[i + 8]),
      unit: text(unitId, words[i + 6], words[i + 9]),
      nameId,
      valueId,
      unitId,
    });
    if (!written) known[index].set(valueId, row);
    return row;
  }
}

// Whether a column of a row is a text the library wrote.
const isWritten = (id, length) => id <= 0 && length > 0;

// The bytes a row's written texts take in the buffer, each with its zero.
function writtenSize(row, nameLength, valueLength, unitLength) {
  return (isWritten(row.nameId, nameLength) ? nameLength + 1 : 0) + (isWritten(row.valueId, valueLength) ? valueLength + 1 : 0) +
    (isWritten(row.unitId, unitLength) ? unitLength + 1 : 0);
}

function catalogueText(texts, id, bytes, address, length) {
  const text = decode(bytes, address, length);
  texts.set(id, text);
  return text;
}
