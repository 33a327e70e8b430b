// The values of the records' JSON form, each checked against its field
// (integers, 32-bit floats, texts, lists) and read back, and the errors
// that name the field: what the codec of records_codec.js and the builder
// call.
import { types as TYPES } from './records_table.js';

const FLOAT_MAX = 3.4028234663852886e38;

const utf8 = new TextEncoder();
const strictUtf8 = new TextDecoder('utf-8', { fatal: true });
const float = new DataView(new ArrayBuffer(4));

/** An error naming a field: `path` is the field, "" for the whole value. */
export function fieldError(Kind, path, what) {
  const error = new Kind(path ? `${path}: ${what}` : what);
  error.path = path;
  return error;
}

export function quoted(value) {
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
    // Digit by digit: past 2^53 the sum is no longer exact, but far beyond
    // every field's range, which is all that is asked of it then.
    number = 0;
    for (let k = 2; k < value.length; ++k) {
      const c = value.charCodeAt(k);
      const digit = c >= 0x30 && c <= 0x39 ? c - 0x30 : c >= 0x61 && c <= 0x66 ? c - 0x57 : c >= 0x41 && c <= 0x46 ? c - 0x37 : -1;
      if (digit < 0) throw fieldError(TypeError, path, `${quoted(value)} is not a hexadecimal number`);
      number = number * 16 + digit;
    }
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

/** A list of at most `count` entries. */
export function checkedList(value, path, count) {
  if (!Array.isArray(value)) throw fieldError(TypeError, path, 'expected a list');
  if (value.length > count)
    throw fieldError(RangeError, path, `list of ${value.length} entries is too long (at most ${count})`);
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

/**
 * Writes a text into its field of `size` bytes at `offset`, which holds
 * zeros: ASCII, the common case, byte by byte; anything else as textBytes
 * makes it, which also refuses it.
 */
export function storeText(bytes, offset, size, value, path) {
  if (typeof value === 'string') {
    const length = value.length;
    let k = 0;
    if (length < size) {
      for (; k < length; ++k) {
        const c = value.charCodeAt(k);
        if (c >= 0x80 || c === 0) break;
        bytes[offset + k] = c;
      }
    }
    if (k === length) return;
    // Any other text that fits, straight into the field: encode's
    // allocation costs several times as much in Node.
    if (length < size && value.isWellFormed() && !value.includes('\0') &&
        utf8.encodeInto(value, bytes.subarray(offset, offset + size - 1)).read === length)
      return;
  }
  bytes.set(textBytes(value, path, size), offset);
}

/** Stores a 32-bit float at `offset`, little-endian. */
export function storeFloat32(bytes, offset, value) {
  float.setFloat32(0, value, true);
  for (let k = 0; k < 4; ++k) bytes[offset + k] = float.getUint8(k);
}

/** The 32-bit float at `offset`, little-endian. */
export function loadFloat32(bytes, offset) {
  for (let k = 0; k < 4; ++k) float.setUint8(k, bytes[offset + k]);
  return float.getFloat32(0, true);
}

/**
 * The text of a field of `size` bytes at `offset`, to its first zero; where
 * its bytes are no UTF-8, those bytes, which recordBytes takes back.
 */
export function loadText(bytes, offset, size) {
  const field = bytes.subarray(offset, offset + size);
  const end = field.indexOf(0);
  const data = end < 0 ? field : field.subarray(0, end);
  try {
    return strictUtf8.decode(data);
  } catch {
    return data.slice();
  }
}
