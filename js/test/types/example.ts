// Compiled by tsc --noEmit against the declarations, never run: a program
// that uses every call as docs/javascript.md shows it.
import * as kvpropst from 'kvpropst';
import type { ImageProp, Row, ShootingPrmInput } from 'kvpropst';

await kvpropst.ready();
const languages: string[] = kvpropst.languages();
const version: string = kvpropst.version();
kvpropst.setTimeZone('Europe/Rome');
const zone: string | undefined = kvpropst.timeZone();

const record: ShootingPrmInput = {
  ModelName: 'Zentrovar T4',
  ExposureMode: 1,
  ShutterSpeedCode: 120,
  BodyNumber: '0x1A2B002A',
  CustomFunctions: [{ Number: 1, Setting: 1 }],
};
const session = new kvpropst.Session({ language: 'en', dateLocale: 'de-DE', timeZone: 'UTC' });
const rows: Row[] = session.shootingRows(record);
const all: Row[] = session.shootingRows(new Uint8Array(332), { all: true });
for (const row of rows) console.log(row.index, row.name, row.value, row.unit, row.nameId, row.valueId, row.unitId);

const stream = kvpropst.streamBytes([{ Tag: 19, U16: 1 }, { Tag: 22, Values: [{ U16: 0 }, { F32: 0.3333 }] }]);
const prop: ImageProp = kvpropst.makeImageProp({
  shot: { ShotTime: 1700000000, OwnerName: 'Giulia Bianchi' },
  exposure: { Av: 5, Tv: 8 },
  modelName: 'Zentrovar T4',
  sources: [stream, null, null, null],
  fileName: 'IMG_0001.JPG',
});
const owner: string | Uint8Array = prop.OwnerName;
const bytes: Uint8Array = kvpropst.recordBytes('ImageProp', prop);
const again: ImageProp = kvpropst.recordObject('ImageProp', bytes);
session.imageRows(again);
const inputs = kvpropst.builderInputs({ shotRecord: { ShotTime: -1 }, modelName: 'Kx-40', source1: [{ Tag: 6, U16: 1 }] });
kvpropst.makeImagePropBytes(inputs);
session.close();
console.log(languages, version, zone, all.length, owner, session.closed);

// What the declarations refuse.
// @ts-expect-error an unknown field
session.shootingRows({ ModelNam: 'x' });
// @ts-expect-error the builder needs a shot record
kvpropst.makeImageProp({ modelName: 'x' });
