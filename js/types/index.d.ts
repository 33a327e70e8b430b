// The kvpropst package: KvPropSt's display tables and builder, from its
// WebAssembly module. docs/javascript.md describes every call.
import type {
  ExposureRecordInput,
  ImageProp,
  ImagePropInput,
  ImageRecordInput,
  Integer,
  MovieRecordInput,
  RecordInputs,
  RecordKind,
  RecordObjects,
  ShootingPrmInput,
  ShotRecordInput,
  Text,
} from './records.js';

export * from './records.js';

/** Where the module is: a URL or path, its bytes, a Response or a compiled module. */
export type ModuleSource = string | URL | BufferSource | Response | WebAssembly.Module;

/**
 * Loads and instantiates the module, once; every other call needs it done.
 * By default it loads kvpropst.wasm beside the package's src/.
 */
export function ready(source?: ModuleSource | Promise<ModuleSource>): Promise<void>;

/** The languages of the library's catalogues by their BCP 47 tags, its own first ("it", "en", ... "pt-BR"). */
export function languages(): string[];

/** The library's version ("1.2.0"). */
export function version(): string;

/**
 * The time zone of the module's local time, an IANA name, for the sessions
 * that set none and for the builder; undefined or null for the host's own.
 * Throws a RangeError for a zone the host does not know.
 */
export function setTimeZone(zone?: string | null): void;

/** The zone setTimeZone set, or undefined. */
export function timeZone(): string | undefined;

/** One row of a display table, with the catalogue ids of its texts; frozen. */
export interface Row {
  /** the row: KvxShootingRow or KvxImageRow of kvpropst.h */
  readonly index: number;
  readonly name: string;
  readonly value: string;
  readonly unit: string;
  /** -1 where the row has no such text */
  readonly nameId: number;
  /** -1 for no value; 0 for a value the library wrote or copied */
  readonly valueId: number;
  readonly unitId: number;
}

export interface SessionOptions {
  /** a tag as languages() lists them ("it", "zh-Hans" ...) or another name the library reads as one ("zh-CN", "EN"); by default the library's own */
  language?: string | null;
  /** a BCP 47 tag ("de-DE"; "de_DE" too); by default the host's locale */
  dateLocale?: string | null;
  /** an IANA zone ("Europe/Rome"); by default the module's (setTimeZone) */
  timeZone?: string | null;
}

export interface RowOptions {
  /** also the rows without value, whose texts are all empty */
  all?: boolean;
}

/** Both display tables of the caller's own. Close it when done; a forgotten one is closed when collected. */
export class Session {
  constructor(options?: SessionOptions);
  readonly language: string;
  readonly dateLocale: string | undefined;
  readonly timeZone: string | undefined;
  readonly closed: boolean;
  /** Sets the shooting table from the record (null: every row without value) and returns its rows. */
  shootingRows(record: ShootingPrmInput | Uint8Array | null, options?: RowOptions): Row[];
  /** Sets the image-property table from the record and returns its rows. */
  imageRows(record: ImagePropInput | Uint8Array | null, options?: RowOptions): Row[];
  /** Frees the session; later calls throw. Closing twice does nothing. */
  close(): void;
}

/** The inputs of KvxMakeImageProp; records in the JSON form or as bytes, null or left out for none. */
export interface BuilderInputs {
  shot: ShotRecordInput | Uint8Array;
  exposure?: ExposureRecordInput | Uint8Array | null;
  image?: ImageRecordInput | Uint8Array | null;
  movie?: MovieRecordInput | Uint8Array | null;
  modelName: Text;
  altFileName?: Text | null;
  fileName?: Text | null;
  fileName2?: Text | null;
  time1?: Integer;
  time2?: Integer;
  imageFileSize?: Integer;
  movieFileSize?: Integer;
  dirNumber?: Integer;
  fileNumber?: Integer;
  /** up to four streams of tagged entries (kvpropst.h, PropSource); null for none */
  sources?: (Uint8Array | null)[];
}

/** Runs the builder and returns the ImageProp record it filled. */
export function makeImageProp(inputs: BuilderInputs): ImageProp;

/** The same record as its bytes, the tool's record file. */
export function makeImagePropBytes(inputs: BuilderInputs): Uint8Array;

type Payload = Integer | number | Integer[] | number[];

/** One tagged entry of a stream in the JSON form: a tag and at most one payload. */
export interface StreamEntry {
  Tag: Integer;
  Hex?: string;
  U8?: Payload;
  U16?: Payload;
  U32?: Payload;
  I32?: Payload;
  F32?: number | number[];
  Values?: Omit<StreamEntry, 'Tag' | 'Values'>[];
}

/** A build in the tool's JSON form (docs/json.md, "Builder inputs"). */
export interface BuildDescription {
  shotRecord: ShotRecordInput;
  exposureRecord?: ExposureRecordInput | null;
  imageRecord?: ImageRecordInput | null;
  movieRecord?: MovieRecordInput | null;
  modelName: Text;
  source1?: StreamEntry[] | null;
  source2?: StreamEntry[] | null;
  source3?: StreamEntry[] | null;
  source4?: StreamEntry[] | null;
  altFileName?: Text | null;
  fileName?: Text | null;
  fileName2?: Text | null;
  time1?: Integer;
  time2?: Integer;
  imageFileSize?: Integer;
  movieFileSize?: Integer;
  dirNumber?: Integer;
  fileNumber?: Integer;
}

/** The inputs of makeImageProp from a build in the tool's JSON form. */
export function builderInputs(json: BuildDescription): BuilderInputs;

/** A stream's bytes from its entries in the JSON form (a Uint8Array is taken as it is). */
export function streamBytes(entries: StreamEntry[] | Uint8Array, path?: string): Uint8Array;

/** A record's bytes (the tool's record file) from its JSON form or its bytes. */
export function recordBytes<K extends RecordKind>(kind: K, record: RecordInputs[K] | Uint8Array, path?: string): Uint8Array;

/** A record's JSON form from its bytes. */
export function recordObject<K extends RecordKind>(kind: K, bytes: Uint8Array): RecordObjects[K];

/** What a field error adds: the field, "" for the whole value. */
export interface FieldError extends Error {
  path: string;
}
