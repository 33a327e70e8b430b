// KvPropSt for JavaScript: the library's display tables and builder, from
// its WebAssembly module (kvpropst.wasm). Call `await ready()` first.
import { checkedZone } from './host.js';
import { loaded, readText, ready } from './module.js';

export { ready };
export { Session } from './session.js';
export { builderInputs, makeImageProp, makeImagePropBytes } from './builder.js';
export { streamBytes } from './streams.js';
export { recordBytes, recordObject } from './records.js';

/** The languages of the library's catalogues, its own first. */
export function languages() {
  const current = loaded();
  return readText(current, current.exports.KvxGetLanguages()).split(' ');
}

/** The library's version, "1.2.0". */
export function version() {
  const current = loaded();
  return readText(current, current.exports.KvxGetVersion());
}

/**
 * The time zone of the module's local time (an IANA name, "Europe/Rome"),
 * for the sessions that set none and for the builder; undefined for the
 * host's own. The builder works out its date of an unknown shot once, in
 * the zone of its first call that needs it.
 */
export function setTimeZone(zone) {
  loaded().host.setZone(checkedZone(zone, 'timeZone'));
}

/** The zone setTimeZone set, or undefined. */
export function timeZone() {
  return loaded().host.zone;
}
