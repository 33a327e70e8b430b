// The functions the module imports from its host (src/platform/imports_host.h):
// local time in the module's time zone and dates in a locale's formats,
// both from Intl.
//
// CalendarFields, nine 32-bit integers in the module's memory: year, month
// (1 to 12), day, hour, minute, second, weekday (0 Sunday), year day (0 to
// 365), isDst (1, 0, or -1 not known).

const SHORT_DATE = 0;
const USER_LOCALE = 0;

const utf8 = new TextEncoder();
const tagDecoder = new TextDecoder();

// A short text in UTF-8 through encodeInto, which costs a fraction of
// encode's allocation in Node.
const encodedRoom = new Uint8Array(256);
function utf8Of(text) {
  const { read, written } = utf8.encodeInto(text, encodedRoom);
  return read === text.length ? encodedRoom.slice(0, written) : utf8.encode(text);
}

// Fields of an instant in a zone, read through Intl once for each zone.
const zoneParts = new Map();
function partsFormat(zone) {
  let format = zoneParts.get(zone);
  if (format === undefined) {
    format = new Intl.DateTimeFormat('en-US', {
      timeZone: zone,
      hourCycle: 'h23',
      era: 'short',
      year: 'numeric',
      month: 'numeric',
      day: 'numeric',
      hour: 'numeric',
      minute: 'numeric',
      second: 'numeric',
    });
    zoneParts.set(zone, format);
  }
  return format;
}

// Milliseconds of a calendar time read as UTC, for any year.
function utcMilliseconds(year, month, day, hour, minute, second) {
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  date.setUTCHours(hour, minute, second, 0);
  return date.getTime();
}

// The zone's offset from UTC at `milliseconds`, in milliseconds; NaN where
// Intl has no answer (an instant beyond its range).
function offsetFromIntl(zone, milliseconds) {
  let parts;
  try {
    parts = partsFormat(zone).formatToParts(milliseconds);
  } catch {
    return NaN;
  }
  const get = (type) => parts.find((part) => part.type === type)?.value;
  let year = Number(get('year'));
  if (get('era') === 'BC' || get('era') === 'B') year = 1 - year;
  const local = utcMilliseconds(year, Number(get('month')), Number(get('day')), Number(get('hour')),
    Number(get('minute')), Number(get('second')));
  return local - Math.floor(milliseconds / 1000) * 1000;
}

// Entries each cache of this file keeps at most before it starts anew.
const CACHE_LIMIT = 8192;

// Offsets by zone and hour, for the hours whose first and last second have
// the same one: no zone changes its offset twice within an hour, so that
// every instant between has it too. Intl's formatToParts costs microseconds.
const HOUR = 3600e3;
const hourOffsets = new Map();
function offsetAt(zone, milliseconds) {
  if (zone === 'UTC') return 0;
  let offsets = hourOffsets.get(zone);
  if (offsets === undefined) hourOffsets.set(zone, (offsets = new Map()));
  const hour = Math.floor(milliseconds / HOUR);
  let offset = offsets.get(hour);
  if (offset === undefined) {
    const first = offsetFromIntl(zone, hour * HOUR);
    offset = first === offsetFromIntl(zone, hour * HOUR + HOUR - 1000) ? first : null;
    if (offsets.size >= CACHE_LIMIT) offsets.clear();
    offsets.set(hour, offset);
  }
  return offset ?? offsetFromIntl(zone, milliseconds);
}

/** The imports of the module, working on `memory()`, the module's memory once it is made. */
export function makeHost(memory) {
  // The zone of the module's local time: undefined for the host's own,
  // read once, as the native library reads TZ.
  let zone;
  let hostZone;
  const resolvedZone = () => zone ?? (hostZone ??= Intl.DateTimeFormat().resolvedOptions().timeZone);
  const formats = new Map(); // handle -> {date, time}
  let nextHandle = USER_LOCALE + 1;

  // Views of the whole memory, made anew when it grows, which leaves the
  // views of its old buffer empty: a view's length costs less to read than
  // the memory's buffer.
  let words = new Int32Array(0);
  let bytes = new Uint8Array(0);
  const heap = () => {
    if (words.length === 0) {
      const buffer = memory().buffer;
      words = new Int32Array(buffer);
      bytes = new Uint8Array(buffer);
    }
  };

  function formatsOf(handle) {
    let made = formats.get(handle);
    if (made === undefined && handle === USER_LOCALE) {
      made = makeFormats(undefined);
      formats.set(USER_LOCALE, made);
    }
    return made;
  }

  const imports = {
    local_time(unixTime, address) {
      const where = resolvedZone();
      const offset = offsetAt(where, unixTime * 1000);
      if (Number.isNaN(offset)) return 0;
      const local = unixTime + offset / 1000;
      const days = Math.floor(local / 86400);
      const seconds = local - days * 86400;
      const { year, month, day, yearDay } = civilDate(days);
      heap();
      const at = address >> 2;
      words[at] = year;
      words[at + 1] = month;
      words[at + 2] = day;
      words[at + 3] = Math.floor(seconds / 3600);
      words[at + 4] = Math.floor(seconds / 60) % 60;
      words[at + 5] = seconds % 60;
      words[at + 6] = (((days + 4) % 7) + 7) % 7; // 1 January 1970 was a Thursday
      words[at + 7] = yearDay;
      words[at + 8] = where === 'UTC' ? 0 : isDaylightSaving(where, year, offset);
      return 1;
    },
    unix_time(address) {
      heap();
      const at = address >> 2;
      const local = utcMilliseconds(words[at], words[at + 1], words[at + 2], words[at + 3], words[at + 4], words[at + 5]);
      const where = resolvedZone();
      // The offset where the local time falls: guessed from the local time
      // read as UTC, then taken again at the instant that guess gives.
      const first = offsetAt(where, local);
      const offset = offsetAt(where, local - first);
      const time = (local - offset) / 1000;
      return Number.isFinite(time) ? time : NaN;
    },
    open_date_locale(address, length) {
      const tag = tagDecoder.decode(new Uint8Array(memory().buffer, address, length));
      let canonical;
      try {
        [canonical] = Intl.getCanonicalLocales(tag);
      } catch {
        return 0;
      }
      const made = formatsOfLocale(canonical);
      if (made === undefined) return 0;
      const handle = nextHandle++;
      formats.set(handle, made);
      return handle;
    },
    close_date_locale(handle) {
      formats.delete(handle);
    },
    format_date(handle, part, address, text, room) {
      const made = formatsOf(handle);
      if (made === undefined || room <= 0) return 0;
      heap();
      const at = address >> 2;
      // A date's text depends on its day alone, a time's on its time of day.
      const date = part === SHORT_DATE;
      const key = date
        ? (words[at] * 16 + words[at + 1]) * 32 + words[at + 2]
        : (words[at + 3] * 64 + words[at + 4]) * 64 + words[at + 5];
      const texts = date ? made.dates : made.times;
      let encoded = texts.get(key);
      if (encoded === undefined) {
        const instant = utcMilliseconds(words[at], words[at + 1], words[at + 2], words[at + 3], words[at + 4], words[at + 5]);
        try {
          encoded = utf8Of((date ? made.date : made.time).format(instant));
        } catch {
          return 0;
        }
        if (texts.size >= CACHE_LIMIT) texts.clear();
        texts.set(key, encoded);
      }
      if (encoded.length >= room) return 0;
      heap(); // the encoder may have run while another view was current
      bytes.set(encoded, text);
      bytes[text + encoded.length] = 0;
      return encoded.length;
    },
  };

  return {
    imports,
    /** The zone of local time from now on: an IANA name, or undefined for the host's. */
    setZone(name) {
      zone = name;
    },
    get zone() {
      return zone;
    },
  };
}

// The formats of each locale asked for, made once: Intl's are immutable.
const localeFormats = new Map();
function formatsOfLocale(locale) {
  if (!localeFormats.has(locale))
    localeFormats.set(locale, Intl.DateTimeFormat.supportedLocalesOf([locale]).length ? makeFormats(locale) : undefined);
  return localeFormats.get(locale);
}

// A locale's short date and its time of day with seconds, of calendar
// fields given as UTC, and the texts made of them so far, in UTF-8.
function makeFormats(locale) {
  return {
    date: new Intl.DateTimeFormat(locale, { dateStyle: 'short', timeZone: 'UTC' }),
    time: new Intl.DateTimeFormat(locale, { timeStyle: 'medium', timeZone: 'UTC' }),
    dates: new Map(),
    times: new Map(),
  };
}

// The calendar date of a day counted from 1 January 1970 (the proleptic
// Gregorian calendar, by eras of 400 years).
function civilDate(days) {
  const shifted = days + 719468; // from 1 March of the year 0
  const era = Math.floor(shifted / 146097);
  const dayOfEra = shifted - era * 146097;
  const yearOfEra = Math.floor((dayOfEra - Math.floor(dayOfEra / 1460) + Math.floor(dayOfEra / 36524) - Math.floor(dayOfEra / 146096)) / 365);
  const dayOfYear = dayOfEra - (365 * yearOfEra + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100));
  const monthFromMarch = Math.floor((5 * dayOfYear + 2) / 153);
  const day = dayOfYear - Math.floor((153 * monthFromMarch + 2) / 5) + 1;
  const month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  const leap = year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
  const yearDay = month <= 2 ? dayOfYear - 306 : dayOfYear + 59 + (leap ? 1 : 0);
  return { year, month, day, yearDay };
}

// Whether `offset` is more than the zone's least offset of the year (of
// its first days of January and July): its daylight-saving time. Kept by
// zone and year, without a text made of both for each date.
const standardOffsets = new Map();
function isDaylightSaving(zone, year, offset) {
  let years = standardOffsets.get(zone);
  if (years === undefined) {
    if (standardOffsets.size >= CACHE_LIMIT) standardOffsets.clear();
    standardOffsets.set(zone, (years = new Map()));
  }
  let standard = years.get(year);
  if (standard === undefined) {
    const winter = offsetAt(zone, utcMilliseconds(year, 1, 1, 0, 0, 0));
    const summer = offsetAt(zone, utcMilliseconds(year, 7, 1, 0, 0, 0));
    standard = Math.min(winter, summer);
    if (years.size >= CACHE_LIMIT) years.clear();
    years.set(year, standard);
  }
  if (Number.isNaN(standard)) return -1;
  return offset > standard ? 1 : 0;
}

/** A zone name Intl knows, as it names it; a RangeError naming `what` else. */
export function checkedZone(name, what) {
  if (name === undefined || name === null) return undefined;
  if (typeof name !== 'string') throw new TypeError(`${what} must be a text or undefined, not ${typeof name}`);
  try {
    return new Intl.DateTimeFormat('en-US', { timeZone: name }).resolvedOptions().timeZone;
  } catch {
    throw new RangeError(`${what}: unknown time zone ${JSON.stringify(name)}`);
  }
}
