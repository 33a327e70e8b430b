// Writes types/records.d.ts, the TypeScript types of the records, from
// src/records_table.js (common/records.json's), so that the fields are
// named in one place.
//   node tools/make_types.mjs            write it
//   node tools/make_types.mjs --check    fail unless it is current
import { readFileSync, writeFileSync } from 'node:fs';
import { records as RECORDS, types as TYPES } from '../src/records_table.js';

const OUTPUT = new URL('../types/records.d.ts', import.meta.url);
// The JSON form's names beside the fields: ShootingPrm's custom functions
// may also come as one list of all fourteen entries.
const ALIASES = {
  ShootingPrm: [['CustomFunctions', 'KvxCustomFuncEntry', 'the fourteen entries: CustomFunc, then LastCustomFunc*; not with them']],
};

const isRecord = (type) => Object.hasOwn(RECORDS, type);
const isList = (field) => field.type !== 'char' && field.count > 1;

function describe(field) {
  if (field.type === 'char') return `text of at most ${field.count - 1} bytes`;
  const { min, max } = TYPES[field.type] ?? {};
  const range = field.values
    ? `${field.values.min} to ${field.values.max}, or ${field.values.or} for ${field.values.orMeans}`
    : `${min} to ${max}`;
  const kind = isRecord(field.type) ? field.type : field.type === 'f32' ? '32-bit float' : range;
  const list = isList(field) ? `list of up to ${field.count}: ` : '';
  const notGiven = !isRecord(field.type) && field.notGiven !== 0 ? `; not given: ${field.notGiven}` : '';
  return `${list}${kind}${notGiven}`;
}

function inputType(field) {
  const element = field.type === 'char' ? 'Text' : isRecord(field.type) ? `${field.type}Input` : field.type === 'f32' ? 'number' : 'Integer';
  return isList(field) ? `${element}[]` : element;
}

function outputType(field) {
  const element = field.type === 'char' ? 'string | Uint8Array' : isRecord(field.type) ? field.type : 'number';
  return isList(field) ? `${element.includes('|') ? `(${element})` : element}[]` : element;
}

function declarations() {
  const lines = [
    '// The records of kvpropst.h in their JSON form, written by tools/make_types.mjs',
    '// from src/records_table.js. Generated: do not edit.',
    '',
    '/** A text field: a string, written in UTF-8, or its bytes. */',
    'export type Text = string | Uint8Array;',
    '/** An integer field: a number, or a text "0x..." of hexadecimal digits. */',
    'export type Integer = number | bigint | `0x${string}` | `0X${string}`;',
  ];
  const kinds = Object.keys(RECORDS);
  for (const kind of kinds) {
    const fields = RECORDS[kind].fields.filter((field) => !field.reserved);
    lines.push('', `/** ${kind} (${RECORDS[kind].size} bytes) as a caller gives it: fields left out are not given, else 0. */`);
    lines.push(`export interface ${kind}Input {`);
    for (const field of fields) lines.push(`  /** ${describe(field)} */`, `  ${field.name}?: ${inputType(field)};`);
    for (const [name, type, what] of ALIASES[kind] ?? []) lines.push(`  /** ${what} */`, `  ${name}?: ${type}Input[];`);
    lines.push('}');
    lines.push('', `/** ${kind} as recordObject gives it: every field but the reserved ones. */`);
    lines.push(`export interface ${kind} {`);
    for (const field of fields) lines.push(`  ${field.name}: ${outputType(field)};`);
    lines.push('}');
  }
  const records = kinds.filter((kind) => kind !== 'KvxCustomFuncEntry');
  lines.push('', '/** The records by name. */');
  lines.push(`export type RecordKind = ${records.map((kind) => `'${kind}'`).join(' | ')};`);
  lines.push('export interface RecordInputs {', ...records.map((kind) => `  ${kind}: ${kind}Input;`), '}');
  lines.push('export interface RecordObjects {', ...records.map((kind) => `  ${kind}: ${kind};`), '}');
  return `${lines.join('\n')}\n`;
}

const text = declarations();
if (process.argv[2] === '--check') {
  if (readFileSync(OUTPUT, 'utf8') !== text) {
    console.error('types/records.d.ts is not what tools/make_types.mjs writes: run it');
    process.exit(1);
  }
} else {
  writeFileSync(OUTPUT, text);
}
