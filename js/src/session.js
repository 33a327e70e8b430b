// Sessions: both display tables of the caller's own, in a language, with
// dates in a locale's formats and a time zone, read whole with their ids.
import { checkedZone } from './host.js';
import { NAME_LIMIT, ROWS, ROW_SIZE, TEXT_ROOM, loaded, memoryBytes, readText, writeName } from './module.js';
import { writeRecord } from './records.js';

const OK = 0;
const ERROR_LANGUAGE = -3;
const ERROR_LOCALE = -4;
const TABLE_SHOOTING = 0;
const TABLE_IMAGE = 1;
const OPTIONS_SIZE = 16; // KvxSessionOptions on wasm32
const ROW_WORDS = ROW_SIZE / 4;

const decoder = new TextDecoder();

// Catalogue texts by id and rows of catalogue texts alone by their ids, for
// each language: an id names the same text in its language for as long as
// the module is loaded, and rows are frozen.
const catalogues = new Map();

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

// The zero-terminated texts of `length` bytes at `address`, one after the
// other, as a list.
function decodeAll(bytes, address, length) {
  const texts = [];
  let start = address;
  for (let k = address, end = address + length; k < end; ++k) {
    if (bytes[k] === 0) {
      texts.push(decode(bytes, start, k - start));
      start = k + 1;
    }
  }
  return texts;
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
  #texts;
  #rows;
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
    let catalogue = catalogues.get(this.language);
    if (catalogue === undefined) catalogues.set(this.language, (catalogue = { texts: [], rows: Array.from({ length: ROWS }, () => new Map()) }));
    this.#texts = catalogue.texts;
    this.#rows = catalogue.rows;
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
    const { exports, at, host } = current;
    let address = 0;
    if (record !== null && record !== undefined) {
      writeRecord(kind, record, memoryBytes(current), at.record);
      address = at.record;
    }
    const set = table === TABLE_SHOOTING ? exports.KvxSessionSetShootingPrm : exports.KvxSessionSetImageProp;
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
    const count = exports.KvxHostTableRows(this.#handle, table, at.rows, ROWS, at.texts, TEXT_ROOM);
    if (count < 0) throw new Error(`cannot read the rows (result ${count})`);
    return this.#decode(current, count, all);
  }

  #decode(current, count, all) {
    const { at } = current;
    const bytes = memoryBytes(current);
    if (current.rowWords?.buffer !== bytes.buffer) current.rowWords = new Int32Array(bytes.buffer, at.rows, ROWS * ROW_WORDS);
    const words = current.rowWords;
    const end = count * ROW_WORDS;
    // The texts the library wrote, one decode for them all.
    let writtenLength = 0;
    for (let i = 0; i < end; i += ROW_WORDS) {
      if (words[i + 1] <= 0 && words[i + 7] > 0) writtenLength += words[i + 7] + 1;
      if (words[i + 2] <= 0 && words[i + 8] > 0) writtenLength += words[i + 8] + 1;
      if (words[i + 3] <= 0 && words[i + 9] > 0) writtenLength += words[i + 9] + 1;
    }
    const written = writtenLength === 0 ? [] : decodeAll(bytes, at.texts, writtenLength);
    let next = 0;
    const rows = [];
    const texts = this.#texts;
    const known = this.#rows;
    const text = (id, address, length) => {
      if (length <= 0) return '';
      if (id <= 0) return written[next++];
      return texts[id] ?? (texts[id] = decode(bytes, address, length));
    };
    for (let i = 0; i < end; i += ROW_WORDS) {
      const nameId = words[i + 1];
      const valueId = words[i + 2];
      const unitId = words[i + 3];
      const nameLength = words[i + 7];
      const valueLength = words[i + 8];
      const unitLength = words[i + 9];
      if (!all && nameLength <= 0 && valueLength <= 0 && unitLength <= 0) continue;
      const index = words[i];
      const isWritten = (nameId <= 0 && nameLength > 0) || (valueId <= 0 && valueLength > 0) || (unitId <= 0 && unitLength > 0);
      // A row of catalogue texts alone is the same row whenever its ids are:
      // found by its index and value id, and checked by the others.
      let row = isWritten ? undefined : known[index].get(valueId);
      if (row === undefined || row.nameId !== nameId || row.unitId !== unitId) {
        row = Object.freeze({
          index,
          name: text(nameId, words[i + 4], nameLength),
          value: text(valueId, words[i + 5], valueLength),
          unit: text(unitId, words[i + 6], unitLength),
          nameId,
          valueId,
          unitId,
        });
        if (!isWritten) known[index].set(valueId, row);
      }
      rows.push(row);
    }
    return rows;
  }
}
