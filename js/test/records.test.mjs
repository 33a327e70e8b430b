// Records from plain objects and bytes: the JSON form's names, ranges and
// "not given" values, the errors that name a field, and the streams' and
// builds' JSON forms.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { kvpropst, nativeBatch, plainFields, rangeOf, sample } from './support.mjs';

before(() => kvpropst.ready());


describe('a value out of its field\'s range', () => {
  for (const [kind, table] of [['ShootingPrm', 'shooting'], ['ImageProp', 'image']]) {
    test(`${kind}: refused as the native tool refuses it, naming the field`, () => {
      const cases = [];
      for (const field of plainFields(kind).filter((field) => field.type !== 'char')) {
        const [low, high] = rangeOf(field.type);
        const wrap = (value) => (field.count > 1 ? [value] : value);
        const path = field.count > 1 ? `${field.name}[0]` : field.name;
        cases.push({ input: { [field.name]: wrap(low - 1) }, path }, { input: { [field.name]: wrap(high + 1) }, path });
      }
      const answers = nativeBatch('en', cases.map(({ input }) => ({ kind: table, input })));
      cases.forEach(({ input, path }, k) => {
        const error = caught(() => kvpropst.recordBytes(kind, input));
        assert.ok(error instanceof RangeError, error.message);
        assert.equal(error.path, path);
        assert.equal(`input.${error.message}`, answers[k].error, JSON.stringify(input));
      });
    });
  }
});

function caught(call) {
  try {
    call();
  } catch (error) {
    return error;
  }
  assert.fail('no error');
}

describe('bad records', () => {
  const cases = [
    ['ShootingPrm', { Colour: 1 }, TypeError, 'Colour', 'Colour: unknown field "Colour" of ShootingPrm'],
    ['ShootingPrm', { Reserved64: 1 }, TypeError, 'Reserved64', 'Reserved64: unknown field "Reserved64" of ShootingPrm'],
    ['ShootingPrm', { Beep: 1.5 }, TypeError, 'Beep', 'Beep: expected an integer'],
    ['ShootingPrm', { Beep: true }, TypeError, 'Beep', 'Beep: expected an integer'],
    ['ShootingPrm', { Beep: '12' }, TypeError, 'Beep', 'Beep: expected an integer or a text "0x..."'],
    ['ShootingPrm', { Beep: '0x1g' }, TypeError, 'Beep', 'Beep: "0x1g" is not a hexadecimal number'],
    ['ShootingPrm', { Beep: '0x100' }, RangeError, 'Beep', 'Beep: value 0x100 is out of range (0 to 255)'],
    ['ShootingPrm', { ModelName: 7 }, TypeError, 'ModelName', 'ModelName: expected a text'],
    ['ShootingPrm', { ModelName: 'x'.repeat(64) }, RangeError, 'ModelName', 'ModelName: text of 64 bytes is too long (at most 63)'],
    ['ShootingPrm', { ModelName: 'è'.repeat(32) }, RangeError, 'ModelName', 'ModelName: text of 64 bytes is too long (at most 63)'],
    ['ShootingPrm', { OwnerName: 'a\0b' }, RangeError, 'OwnerName', 'OwnerName: text holds a zero character'],
    ['ShootingPrm', { OwnerName: 'a\ud800' }, RangeError, 'OwnerName', 'OwnerName: text has a lone surrogate, which UTF-8 cannot hold'],
    ['ShootingPrm', { FocalLength: 100 }, RangeError, 'FocalUnitsPerMm', 'FocalUnitsPerMm: must not be 0 when a focal length is given'],
    ['ShootingPrm', { CustomFunc: [{ Number: 14 }] }, RangeError, 'CustomFunc[0].Number',
      'CustomFunc[0].Number: value 14 is out of range (1 to 13, or 65535 for no function)'],
    ['ShootingPrm', { CustomFunc: [{ Number: 1, Value: 2 }] }, TypeError, 'CustomFunc[0]', 'CustomFunc[0]: unknown field "Value"'],
    ['ShootingPrm', { CustomFunc: Array(14).fill({}) }, RangeError, 'CustomFunc', 'CustomFunc: list of 14 entries is too long (at most 13)'],
    ['ShootingPrm', { CustomFunctions: Array(15).fill({}) }, RangeError, 'CustomFunctions',
      'CustomFunctions: list of 15 entries is too long (at most 14)'],
    ['ShootingPrm', { CustomFunc: [], CustomFunctions: [] }, TypeError, '', 'give either CustomFunc or CustomFunctions, not both'],
    ['ShootingPrm', { CustomFunctions: [], LastCustomFuncNumber: 1 }, TypeError, 'CustomFunctions',
      'CustomFunctions: includes the last entry; leave out LastCustomFunc*'],
    ['ShootingPrm', { LastCustomFuncNumber: 0 }, RangeError, 'LastCustomFuncNumber',
      'LastCustomFuncNumber: value 0 is out of range (1 to 13, or 65535 for no function)'],
    ['ShootingPrm', [], TypeError, '', 'expected a ShootingPrm object or its bytes (Uint8Array)'],
    ['ShootingPrm', new Uint8Array(333), RangeError, '', 'ShootingPrm needs 332 bytes, not 333'],
    ['ImageProp', new Uint8Array(1197), RangeError, '', 'ImageProp needs 1196 bytes, not 1197'],
    ['ImageProp', { CustomFunc: 3 }, TypeError, 'CustomFunc', 'CustomFunc: expected a list'],
    ['ImageProp', { CustomFunc: [1, 70000] }, RangeError, 'CustomFunc[1]', 'CustomFunc[1]: value 70000 is out of range (0 to 65535)'],
    ['ExposureRecord', { Av: Infinity }, RangeError, 'Av', 'Av: value Infinity is out of range of a 32-bit float'],
    ['ExposureRecord', { Av: 1e39 }, RangeError, 'Av', 'Av: value 1e+39 is out of range of a 32-bit float'],
    ['ExposureRecord', { Tv: '8' }, TypeError, 'Tv', 'Tv: expected a number'],
    ['MovieRecord', { Kind: 10 }, RangeError, 'FrameRate', 'FrameRate: must not be 0 when Kind is not 0'],
  ];
  for (const [kind, input, Kind, path, message] of cases) {
    test(`${kind} ${JSON.stringify(input)?.slice(0, 60) ?? input}`, () => {
      const error = caught(() => kvpropst.recordBytes(kind, input));
      assert.ok(error instanceof Kind, `${error.constructor.name}: ${error.message}`);
      assert.equal(error.message, message);
      assert.equal(error.path, path);
    });
  }

  test('a session refuses the same record with the same error', () => {
    const session = new kvpropst.Session();
    assert.throws(() => session.shootingRows({ Beep: 256 }), { name: 'RangeError', path: 'Beep' });
    assert.throws(() => session.imageRows({ Iso: -1 }), { name: 'RangeError', path: 'Iso' });
    assert.throws(() => session.imageRows('IMG_0001.JPG'), TypeError);
    session.close();
  });
});

describe('records written at once, errors found key by key', () => {
  // The writer takes every field of an object at once; the errors are
  // still those of its keys in their order, and of an entry's keys before
  // its values, which come in the order of its fields.
  const cases = [
    ['ShootingPrm', { Colour: 1, Beep: 256 }, TypeError, 'Colour', 'Colour: unknown field "Colour" of ShootingPrm'],
    ['ShootingPrm', { Beep: 256, Colour: 1 }, RangeError, 'Beep', 'Beep: value 256 is out of range (0 to 255)'],
    ['ShootingPrm', { OwnerName: 7, ModelName: 'x'.repeat(64) }, TypeError, 'OwnerName', 'OwnerName: expected a text'],
    ['ShootingPrm', { Beep: undefined }, TypeError, 'Beep', 'Beep: expected an integer'],
    ['ShootingPrm', { FocalLength: 100, Beep: 256 }, RangeError, 'Beep', 'Beep: value 256 is out of range (0 to 255)'],
    ['ShootingPrm', { CustomFunc: [{ Setting: -1, Number: 14, Value: 2 }] }, TypeError, 'CustomFunc[0]', 'CustomFunc[0]: unknown field "Value"'],
    ['ShootingPrm', { CustomFunc: [{ Setting: -1, Number: 14 }] }, RangeError, 'CustomFunc[0].Number',
      'CustomFunc[0].Number: value 14 is out of range (1 to 13, or 65535 for no function)'],
    ['ShootingPrm', { CustomFunctions: [...Array(13).fill({}), { Setting: 0x10000 }] }, RangeError, 'CustomFunctions[13].Setting',
      'CustomFunctions[13].Setting: value 65536 is out of range (0 to 65535)'],
    ['ImageProp', { Iso: -1, ShotTime: 'now' }, RangeError, 'Iso', 'Iso: value -1 is out of range (0 to 65535)'],
    ['ImageProp', { CustomFunc: [1, 'x'], Iso: -1 }, TypeError, 'CustomFunc[1]', 'CustomFunc[1]: expected an integer or a text "0x..."'],
  ];
  for (const [kind, input, Kind, path, message] of cases) {
    test(`${kind} ${JSON.stringify(input).slice(0, 60)}`, () => {
      const error = caught(() => kvpropst.recordBytes(kind, input));
      assert.ok(error instanceof Kind, `${error.constructor.name}: ${error.message}`);
      assert.equal(error.message, message);
      assert.equal(error.path, path);
    });
  }

  test('a record in a build names its place in its errors', () => {
    assert.throws(() => kvpropst.builderInputs({ shotRecord: { SerialNumber: 'x', Colour: 1 }, modelName: 'x' }),
      { message: 'shotRecord.SerialNumber: expected an integer or a text "0x..."', path: 'shotRecord.SerialNumber' });
  });

  test('only an object\'s own keys are its fields', () => {
    const empty = kvpropst.recordBytes('ShootingPrm', {});
    assert.deepEqual(kvpropst.recordBytes('ShootingPrm', Object.create({ Beep: 1 })), empty);
    assert.deepEqual(kvpropst.recordBytes('ShootingPrm', new (class { get Beep() { return 1; } })()), empty);
    assert.deepEqual(kvpropst.recordBytes('ShootingPrm', Object.assign(Object.create(null), { Beep: 1 })),
      kvpropst.recordBytes('ShootingPrm', { Beep: 1 }));
    const hidden = Object.defineProperty({ Colour: 1 }, 'Beep', { value: 1 });
    assert.throws(() => kvpropst.recordBytes('ShootingPrm', hidden), { path: 'Colour' });
  });

  test('the fourteenth entry of CustomFunctions is the last pair', () => {
    const entries = Array.from({ length: 14 }, (_, k) => ({ Number: k < 13 ? k + 1 : 13, Setting: 100 + k }));
    const object = kvpropst.recordObject('ShootingPrm', kvpropst.recordBytes('ShootingPrm', { CustomFunctions: entries }));
    assert.deepEqual(object.CustomFunc, entries.slice(0, 13));
    assert.deepEqual([object.LastCustomFuncNumber, object.LastCustomFuncSetting], [13, 113]);
    const { LastCustomFuncNumber, LastCustomFuncSetting } = kvpropst.recordObject('ShootingPrm',
      kvpropst.recordBytes('ShootingPrm', { CustomFunctions: [...entries.slice(0, 13), {}] }));
    assert.deepEqual([LastCustomFuncNumber, LastCustomFuncSetting], [0xffff, 0]);
  });
});

describe('the forms of a record', () => {
  test('fields left out are not given', () => {
    const shooting = kvpropst.recordObject('ShootingPrm', kvpropst.recordBytes('ShootingPrm', {}));
    assert.equal(shooting.SceneMode, 255);
    assert.equal(shooting.BodyNumber, 0xffffffff);
    assert.deepEqual(shooting.CustomFunc[12], { Number: 0xffff, Setting: 0 });
    assert.equal(shooting.LastCustomFuncNumber, 0xffff);
    assert.equal(shooting.ExposureMode, 0);
    const image = kvpropst.recordObject('ImageProp', kvpropst.recordBytes('ImageProp', {}));
    assert.equal(image.ShotTime, -1);
    assert.equal(image.Contrast, 0x7fff);
    assert.deepEqual(image.CustomFunc, Array(13).fill(0xffff));
    assert.equal(image.FileSize, 0);
    assert.equal(image.AfPoint, 0xffff);
    const exposure = kvpropst.recordObject('ExposureRecord', kvpropst.recordBytes('ExposureRecord', {}));
    assert.deepEqual(exposure, { Av: -1, Tv: 100, ExpComp: 100, FlashValue: -1, SelfTimer: 0, MacroFlag: 255 });
  });

  test('bytes and objects give each other back, little-endian', () => {
    const record = { ...sample('shooting.json') };
    const bytes = kvpropst.recordBytes('ShootingPrm', record);
    assert.equal(bytes.length, 332);
    const view = new DataView(bytes.buffer);
    assert.equal(view.getUint16(94, true), record.ShutterSpeedCode);
    const object = kvpropst.recordObject('ShootingPrm', bytes);
    assert.deepEqual(kvpropst.recordBytes('ShootingPrm', object), bytes);
    assert.deepEqual(kvpropst.recordBytes('ShootingPrm', bytes), bytes);
  });

  test('a text that is no UTF-8 stays its bytes', () => {
    const name = Uint8Array.of(0x47, 0xe8, 0x6f); // "Gèo" in ISO-8859-1
    const object = kvpropst.recordObject('ImageProp', kvpropst.recordBytes('ImageProp', { OwnerName: name }));
    assert.deepEqual(object.OwnerName, name);
    assert.equal(kvpropst.recordObject('ImageProp', kvpropst.recordBytes('ImageProp', { OwnerName: 'Gèo' })).OwnerName, 'Gèo');
  });

  test('integers as texts of hexadecimal digits', () => {
    const object = kvpropst.recordObject('ShootingPrm', kvpropst.recordBytes('ShootingPrm', { BodyNumber: '0x1A2B002A', Beep: 0x1n }));
    assert.equal(object.BodyNumber, 0x1a2b002a);
    assert.equal(object.Beep, 1);
  });
});

describe('streams and builds in the JSON form', () => {
  test('each payload form gives its bytes, little-endian', () => {
    const bytes = kvpropst.streamBytes([
      { Tag: 20, U16: [210, 70, 10] },
      { Tag: 22, Values: [{ U16: 0 }, { F32: 0.5 }] },
      { Tag: 26, Hex: 'a000 c8 00' },
      { Tag: 3 },
      { Tag: '0x1', I32: -2, },
      { Tag: 2, U8: 7 },
      { Tag: 4, U32: ['0xFFFFFFFF'] },
    ]);
    assert.deepEqual([...bytes], [
      20, 0, 6, 0, 0, 0, 210, 0, 70, 0, 10, 0,
      22, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0x3f,
      26, 0, 4, 0, 0, 0, 0xa0, 0, 0xc8, 0,
      3, 0, 0, 0, 0, 0,
      1, 0, 4, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff,
      2, 0, 1, 0, 0, 0, 7,
      4, 0, 4, 0, 0, 0, 0xff, 0xff, 0xff, 0xff,
    ]);
  });

  const bad = [
    [[{ U16: 1 }], 'source1[0]: entry needs a "Tag"'],
    [[{ Tag: 70000 }], 'source1[0].Tag: value 70000 is out of range (0 to 65535)'],
    [[{ Tag: 1, U16: 1, U8: 2 }], 'source1[0]: entry has more than one payload ("U8")'],
    [[{ Tag: 1, Hex: 'abc' }], 'source1[0].Hex: odd number of hexadecimal digits'],
    [[{ Tag: 1, Hex: 'zz' }], 'source1[0].Hex: "z" is not a hexadecimal digit'],
    [[{ Tag: 1, U64: 1 }], 'source1[0]: unknown field "U64"'],
    [[{ Tag: 1, U16: [1, 70000] }], 'source1[0].U16[1]: value 70000 is out of range (0 to 65535)'],
    [[{ Tag: 1, Values: [{ U8: 1, U16: 2 }] }], 'source1[0].Values[0]: expected one of Hex, U8, U16, U32, I32, F32'],
    [{ Tag: 1 }, 'source1: expected a list or bytes'],
  ];
  for (const [entries, message] of bad) {
    test(`refused: ${message}`, () => {
      assert.throws(() => kvpropst.streamBytes(entries, 'source1'), { message });
      assert.throws(() => kvpropst.builderInputs({ shotRecord: {}, modelName: 'x', source1: entries }), { message });
    });
  }

  test('a build names the JSON form\'s fields in its errors', () => {
    const base = { shotRecord: { ShotTime: 1 }, modelName: 'Kx-40' };
    assert.throws(() => kvpropst.builderInputs({ modelName: 'x' }), { message: 'missing field "shotRecord"' });
    assert.throws(() => kvpropst.builderInputs({ ...base, colour: 1 }), { message: 'unknown field "colour"' });
    assert.throws(() => kvpropst.builderInputs({ ...base, shotRecord: { Shot: 1 } }),
      { message: 'shotRecord.Shot: unknown field "Shot" of ShotRecord', path: 'shotRecord.Shot' });
    assert.throws(() => kvpropst.builderInputs({ ...base, exposureRecord: { Av: 'x' } }), { message: 'exposureRecord.Av: expected a number' });
    assert.throws(() => kvpropst.makeImageProp(kvpropst.builderInputs({ ...base, time1: 2 ** 31 })),
      { message: 'time1: value 2147483648 is out of range (-2147483648 to 2147483647)' });
    assert.throws(() => kvpropst.makeImageProp({ shot: {}, modelName: 'm'.repeat(64) }), { name: 'RangeError', path: 'modelName' });
    assert.throws(() => kvpropst.makeImageProp({ shot: {} }), { path: 'modelName' });
    assert.throws(() => kvpropst.makeImageProp({ modelName: 'x' }), { path: 'shot' });
    assert.throws(() => kvpropst.makeImageProp({ shot: {}, modelName: 'x', source: [] }), { path: 'source' });
    assert.throws(() => kvpropst.makeImageProp({ shot: {}, modelName: 'x', sources: [[1, 2]] }), { path: 'sources[0]' });
    assert.throws(() => kvpropst.makeImageProp({ shot: { ShotTime: 'now' }, modelName: 'x' }), { path: 'shot.ShotTime' });
  });

  test('the builder shares nothing between calls and leaves the module\'s memory as it found it', () => {
    const inputs = kvpropst.builderInputs(sample('still.json'));
    const first = kvpropst.makeImagePropBytes(inputs);
    const big = new Uint8Array(4 << 20); // a stream of 4 MiB: one entry and its padding
    new DataView(big.buffer).setUint16(0, 0x600, true);
    new DataView(big.buffer).setUint32(2, big.length - 6, true);
    for (let k = 0; k < 20; ++k) kvpropst.makeImagePropBytes({ ...inputs, sources: [big, null, null, null] });
    assert.deepEqual(kvpropst.makeImagePropBytes(inputs), first);
  });
});
