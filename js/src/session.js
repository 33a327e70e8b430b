// Sessions: both display tables of the caller's own, in a language, with
// dates in a locale's formats and a time zone, read whole with their ids.
import { checkedZone } from './host.js';
import { NAME_LIMIT, ROWS, ROW_SIZE, TEXT_ROOM, loaded, memoryBytes, readText, writeName } from './module.js';
import { recordSize, writeRecord } from './records.js';

const OK = 0;
const ERROR_LANGUAGE = -3;
const ERROR_LOCALE = -4;
const TABLE_SHOOTING = 0;
const TABLE_IMAGE = 1;
const OPTIONS_SIZE = 16; // KvxSessionOptions on wasm32
const ROW_WORDS = ROW_SIZE / 4;

const decoder = new TextDecoder();

// Catalogue texts by id, one array for each language: a text's id names
// the same text in its language for as long as the module is loaded.
const catalogueTexts = new Map();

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
    let texts = catalogueTexts.get(this.language);
    if (texts === undefined) catalogueTexts.set(this.language, (texts = []));
    this.#texts = texts;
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
      writeRecord(kind, record, memoryBytes(current).subarray(at.record, at.record + recordSize(kind)));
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
    const words = new Int32Array(bytes.buffer, at.rows, count * ROW_WORDS);
    // The texts the library wrote, one decode for them all.
    let writtenLength = 0;
    for (let i = 0; i < count * ROW_WORDS; i += ROW_WORDS) {
      for (let c = 1; c <= 3; ++c) {
        const length = words[i + c + 6];
        if (words[i + c] <= 0 && length > 0) writtenLength += length + 1;
      }
    }
    const written =
      writtenLength === 0 ? [] : decoder.decode(bytes.subarray(at.texts, at.texts + writtenLength - 1)).split('\0');
    let next = 0;
    const texts = this.#texts;
    const column = (i, c) => {
      const id = words[i + c];
      const length = words[i + c + 6];
      if (length <= 0) return '';
      if (id <= 0) return written[next++];
      let text = texts[id];
      if (text === undefined) {
        const address = words[i + c + 3];
        text = texts[id] = decoder.decode(bytes.subarray(address, address + length));
      }
      return text;
    };
    const rows = [];
    for (let i = 0; i < count * ROW_WORDS; i += ROW_WORDS) {
      const name = column(i, 1);
      const value = column(i, 2);
      const unit = column(i, 3);
      if (all || name !== '' || value !== '' || unit !== '')
        rows.push({ index: words[i], name, value, unit, nameId: words[i + 1], valueId: words[i + 2], unitId: words[i + 3] });
    }
    return rows;
  }
}
