// The functions the module imports from its host (src/platform/imports_host.h):
// local time in the module's time zone and dates in a locale's formats,
// both from Intl.
//
// CalendarFields, nine 32-bit integers in the module's memory: year, month
// (1 to 12), day, hour, minute, second, weekday (0 Sunday), year day (0 to
// 365), isDst (1, 0, or -1 not known).

const FIELDS = 9;
const SHORT_DATE = 0;
const USER_LOCALE = 0;

const utf8 = new TextEncoder();
const ascii = new TextDecoder('utf-8');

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
function offsetAt(zone, milliseconds) {
  if (zone === 'UTC') return 0;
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

/** The imports of the module, working on `memory()`, the module's memory once it is made. */
export function makeHost(memory) {
  // The zone of the module's local time: undefined for the host's own,
  // read once, as the native library reads TZ.
  let zone;
  let hostZone;
  const resolvedZone = () => zone ?? (hostZone ??= Intl.DateTimeFormat().resolvedOptions().timeZone);
  const formats = new Map(); // handle -> {date, time}
  let nextHandle = USER_LOCALE + 1;

  const fieldsAt = (address) => new Int32Array(memory().buffer, address, FIELDS);

  function formatsOf(handle) {
    let made = formats.get(handle);
    if (made === undefined && handle === USER_LOCALE) {
      made = makeFormats(undefined);
      formats.set(USER_LOCALE, made);
    }
    return made;
  }

  function writeText(text, address, room) {
    const bytes = new Uint8Array(memory().buffer, address, room);
    const { read, written } = utf8.encodeInto(text, bytes.subarray(0, room - 1));
    if (read < text.length) return 0;
    bytes[written] = 0;
    return written;
  }

  const imports = {
    local_time(unixTime, address) {
      const milliseconds = unixTime * 1000;
      const where = resolvedZone();
      const offset = offsetAt(where, milliseconds);
      if (Number.isNaN(offset)) return 0;
      const date = new Date(milliseconds + offset);
      const year = date.getUTCFullYear();
      const yearStart = utcMilliseconds(year, 1, 1, 0, 0, 0);
      const fields = fieldsAt(address);
      fields[0] = year;
      fields[1] = date.getUTCMonth() + 1;
      fields[2] = date.getUTCDate();
      fields[3] = date.getUTCHours();
      fields[4] = date.getUTCMinutes();
      fields[5] = date.getUTCSeconds();
      fields[6] = date.getUTCDay();
      fields[7] = Math.floor((date.getTime() - yearStart) / 86400000);
      fields[8] = isDaylightSaving(where, year, offset);
      return 1;
    },
    unix_time(address) {
      const [year, month, day, hour, minute, second] = fieldsAt(address);
      const local = utcMilliseconds(year, month, day, hour, minute, second);
      const where = resolvedZone();
      // The offset where the local time falls: guessed from the local time
      // read as UTC, then taken again at the instant that guess gives.
      const first = offsetAt(where, local);
      const offset = offsetAt(where, local - first);
      const time = (local - offset) / 1000;
      return Number.isFinite(time) ? time : NaN;
    },
    open_date_locale(address, length) {
      const tag = ascii.decode(new Uint8Array(memory().buffer, address, length));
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
      const [year, month, day, hour, minute, second] = fieldsAt(address);
      const instant = utcMilliseconds(year, month, day, hour, minute, second);
      let shown;
      try {
        shown = (part === SHORT_DATE ? made.date : made.time).format(instant);
      } catch {
        return 0;
      }
      return writeText(shown, text, room);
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
// fields given as UTC.
function makeFormats(locale) {
  return {
    date: new Intl.DateTimeFormat(locale, { dateStyle: 'short', timeZone: 'UTC' }),
    time: new Intl.DateTimeFormat(locale, { timeStyle: 'medium', timeZone: 'UTC' }),
  };
}

// Whether `offset` is more than the zone's least offset of the year (of
// its first days of January and July): its daylight-saving time.
const standardOffsets = new Map();
function isDaylightSaving(zone, year, offset) {
  const key = `${zone} ${year}`;
  let standard = standardOffsets.get(key);
  if (standard === undefined) {
    const winter = offsetAt(zone, utcMilliseconds(year, 1, 1, 0, 0, 0));
    const summer = offsetAt(zone, utcMilliseconds(year, 7, 1, 0, 0, 0));
    standard = Math.min(winter, summer);
    if (standardOffsets.size > 1024) standardOffsets.clear();
    standardOffsets.set(key, standard);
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
