// Writes types/records.d.ts, the TypeScript types of the records, from
// src/records_table.js, so that the fields are named in one place.
//   node tools/make_types.mjs            write it
//   node tools/make_types.mjs --check    fail unless it is current
import { readFileSync, writeFileSync } from 'node:fs';
import { RECORDS } from '../src/records_table.js';

const OUTPUT = new URL('../types/records.d.ts', import.meta.url);
const RANGES = { u8: '0 to 255', u16: '0 to 65535', u32: '0 to 4294967295', i32: '-2147483648 to 2147483647' };
// The JSON form's names beside the fields: ShootingPrm's custom functions
// may also come as one list of all fourteen entries.
const ALIASES = {
  ShootingPrm: [['CustomFunctions', 'KvxCustomFuncEntry', 'the fourteen entries: CustomFunc, then LastCustomFunc*; not with them']],
};

function describe(field) {
  if (field.type === 'text') return `text of at most ${field.size - 1} bytes`;
  const kind = field.type in RECORDS ? field.type : field.type === 'f32' ? '32-bit float' : RANGES[field.type];
  const list = field.count !== undefined ? `list of up to ${field.count}: ` : '';
  const notGiven = field.notGiven !== undefined ? `; not given: ${field.notGiven}` : '';
  return `${list}${kind}${notGiven}`;
}

function inputType(field) {
  const element = field.type === 'text' ? 'Text' : field.type in RECORDS ? `${field.type}Input` : field.type === 'f32' ? 'number' : 'Integer';
  return field.count !== undefined && field.type !== 'text' ? `${element}[]` : element;
}

function outputType(field) {
  const element = field.type === 'text' ? 'string | Uint8Array' : field.type in RECORDS ? field.type : 'number';
  return field.count !== undefined && field.type !== 'text' ? `${element.includes('|') ? `(${element})` : element}[]` : element;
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
    const fields = RECORDS[kind].fields.filter((field) => field.form !== 'reserved');
    const notGiven = RECORDS[kind].init ? ` (as ${RECORDS[kind].init} stores them)` : '';
    lines.push('', `/** ${kind} (${RECORDS[kind].size} bytes) as a caller gives it: fields left out are not given${notGiven}, else 0. */`);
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
