// The records' JSON form to and from their bytes, a function a record and a
// statement a field,
// made by common/generate_records.py from common/records.json: edit those.
//
// write<Record>(bytes, at, o) writes each plain field that `o` has (by `in`, so a
// prototype's too) into the record at `at` of `bytes`, which holds the record with
// nothing given, in the order of the fields, and returns how many it found; a bad
// value throws an error naming its field. Lists of records, and keys that are no
// field, are the caller's. check<Record>(bytes, at) throws where the rules between
// the fields are broken. read<Record>(bytes, at) is the JSON form of the record at
// `at`: every field but the reserved ones.
import {
  checkedList,
  fieldError,
  float32,
  loadFloat32,
  loadText,
  storeFloat32,
  storeText,
  typedInteger,
} from './record_values.js';

export function writeKvxCustomFuncEntry(bytes, at, o) {
  let n = 0;
  let v;
  if ('Number' in o) {
    v = o.Number;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v || ((v < 1 || v > 13) && v !== 65535))
      v = typedInteger(v, 'Number', 'u16', { min: 1, max: 13, or: 65535, orMeans: 'no function' });
    bytes[at] = v;
    bytes[at + 1] = v >>> 8;
  }
  if ('Setting' in o) {
    v = o.Setting;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Setting', 'u16');
    bytes[at + 2] = v;
    bytes[at + 3] = v >>> 8;
  }
  return n;
}

export function readKvxCustomFuncEntry(bytes, at) {
  return {
    Number: (bytes[at] | bytes[at + 1] << 8),
    Setting: (bytes[at + 2] | bytes[at + 3] << 8),
  };
}

export function writeShootingPrm(bytes, at, o) {
  let n = 0;
  let v;
  if ('ModelName' in o) {
    v = o.ModelName;
    ++n;
    storeText(bytes, at, 64, v, 'ModelName');
  }
  if ('ImageQuality' in o) {
    v = o.ImageQuality;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'ImageQuality', 'u8');
    bytes[at + 65] = v;
  }
  if ('RecordingFormat' in o) {
    v = o.RecordingFormat;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'RecordingFormat', 'u8');
    bytes[at + 66] = v;
  }
  if ('ImageSize' in o) {
    v = o.ImageSize;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'ImageSize', 'u8');
    bytes[at + 67] = v;
  }
  if ('FlashMode' in o) {
    v = o.FlashMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'FlashMode', 'u8');
    bytes[at + 70] = v;
  }
  if ('Beep' in o) {
    v = o.Beep;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'Beep', 'u8');
    bytes[at + 71] = v;
  }
  if ('ExposureMode' in o) {
    v = o.ExposureMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'ExposureMode', 'u8');
    bytes[at + 72] = v;
  }
  if ('SceneMode' in o) {
    v = o.SceneMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'SceneMode', 'u8');
    bytes[at + 73] = v;
  }
  if ('DriveMode' in o) {
    v = o.DriveMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'DriveMode', 'u8');
    bytes[at + 74] = v;
  }
  if ('MeteringMode' in o) {
    v = o.MeteringMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'MeteringMode', 'u8');
    bytes[at + 76] = v;
  }
  if ('FocusPoint' in o) {
    v = o.FocusPoint;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FocusPoint', 'u16');
    bytes[at + 78] = v;
    bytes[at + 79] = v >>> 8;
  }
  if ('WhiteBalance' in o) {
    v = o.WhiteBalance;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'WhiteBalance', 'u8');
    bytes[at + 80] = v;
  }
  if ('AfMode' in o) {
    v = o.AfMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'AfMode', 'u8');
    bytes[at + 82] = v;
  }
  if ('ParameterSelector' in o) {
    v = o.ParameterSelector;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ParameterSelector', 'u16');
    bytes[at + 88] = v;
    bytes[at + 89] = v >>> 8;
  }
  if ('ApertureCode' in o) {
    v = o.ApertureCode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ApertureCode', 'u16');
    bytes[at + 92] = v;
    bytes[at + 93] = v >>> 8;
  }
  if ('ShutterSpeedCode' in o) {
    v = o.ShutterSpeedCode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ShutterSpeedCode', 'u16');
    bytes[at + 94] = v;
    bytes[at + 95] = v >>> 8;
  }
  if ('ExposureComp' in o) {
    v = o.ExposureComp;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'ExposureComp', 'u8');
    bytes[at + 96] = v;
  }
  if ('FlashExposureComp' in o) {
    v = o.FlashExposureComp;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'FlashExposureComp', 'u8');
    bytes[at + 97] = v;
  }
  if ('Bracketing' in o) {
    v = o.Bracketing;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'Bracketing', 'u8');
    bytes[at + 98] = v;
  }
  if ('FocalLength' in o) {
    v = o.FocalLength;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FocalLength', 'u16');
    bytes[at + 104] = v;
    bytes[at + 105] = v >>> 8;
  }
  if ('LensFocalEnd1' in o) {
    v = o.LensFocalEnd1;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensFocalEnd1', 'u16');
    bytes[at + 106] = v;
    bytes[at + 107] = v >>> 8;
  }
  if ('LensFocalEnd2' in o) {
    v = o.LensFocalEnd2;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensFocalEnd2', 'u16');
    bytes[at + 108] = v;
    bytes[at + 109] = v >>> 8;
  }
  if ('FocalUnitsPerMm' in o) {
    v = o.FocalUnitsPerMm;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FocalUnitsPerMm', 'u16');
    bytes[at + 110] = v;
    bytes[at + 111] = v >>> 8;
  }
  if ('LastCustomFuncNumber' in o) {
    v = o.LastCustomFuncNumber;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v || ((v < 1 || v > 13) && v !== 65535))
      v = typedInteger(v, 'LastCustomFuncNumber', 'u16', { min: 1, max: 13, or: 65535, orMeans: 'no function' });
    bytes[at + 244] = v;
    bytes[at + 245] = v >>> 8;
  }
  if ('LastCustomFuncSetting' in o) {
    v = o.LastCustomFuncSetting;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LastCustomFuncSetting', 'u16');
    bytes[at + 246] = v;
    bytes[at + 247] = v >>> 8;
  }
  if ('Contrast' in o) {
    v = o.Contrast;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'Contrast', 'i32');
    bytes[at + 252] = v;
    bytes[at + 253] = v >>> 8;
    bytes[at + 254] = v >>> 16;
    bytes[at + 255] = v >>> 24;
  }
  if ('Sharpness' in o) {
    v = o.Sharpness;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'Sharpness', 'i32');
    bytes[at + 256] = v;
    bytes[at + 257] = v >>> 8;
    bytes[at + 258] = v >>> 16;
    bytes[at + 259] = v >>> 24;
  }
  if ('Saturation' in o) {
    v = o.Saturation;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'Saturation', 'i32');
    bytes[at + 260] = v;
    bytes[at + 261] = v >>> 8;
    bytes[at + 262] = v >>> 16;
    bytes[at + 263] = v >>> 24;
  }
  if ('OwnerName' in o) {
    v = o.OwnerName;
    ++n;
    storeText(bytes, at + 264, 64, v, 'OwnerName');
  }
  if ('BodyNumber' in o) {
    v = o.BodyNumber;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'BodyNumber', 'u32');
    bytes[at + 328] = v;
    bytes[at + 329] = v >>> 8;
    bytes[at + 330] = v >>> 16;
    bytes[at + 331] = v >>> 24;
  }
  return n;
}

export function checkShootingPrm(bytes, at) {
  if ((bytes[at + 110] | bytes[at + 111] << 8) === 0 &&
      ((bytes[at + 104] | bytes[at + 105] << 8) !== 65535 ||
      (bytes[at + 106] | bytes[at + 107] << 8) !== 65535 ||
      (bytes[at + 108] | bytes[at + 109] << 8) !== 65535))
    throw fieldError(RangeError, 'FocalUnitsPerMm', 'must not be 0 when a focal length is given');
}

export function readShootingPrm(bytes, at) {
  return {
    ModelName: loadText(bytes, at, 64),
    ImageQuality: bytes[at + 65],
    RecordingFormat: bytes[at + 66],
    ImageSize: bytes[at + 67],
    FlashMode: bytes[at + 70],
    Beep: bytes[at + 71],
    ExposureMode: bytes[at + 72],
    SceneMode: bytes[at + 73],
    DriveMode: bytes[at + 74],
    MeteringMode: bytes[at + 76],
    FocusPoint: (bytes[at + 78] | bytes[at + 79] << 8),
    WhiteBalance: bytes[at + 80],
    AfMode: bytes[at + 82],
    ParameterSelector: (bytes[at + 88] | bytes[at + 89] << 8),
    ApertureCode: (bytes[at + 92] | bytes[at + 93] << 8),
    ShutterSpeedCode: (bytes[at + 94] | bytes[at + 95] << 8),
    ExposureComp: bytes[at + 96],
    FlashExposureComp: bytes[at + 97],
    Bracketing: bytes[at + 98],
    FocalLength: (bytes[at + 104] | bytes[at + 105] << 8),
    LensFocalEnd1: (bytes[at + 106] | bytes[at + 107] << 8),
    LensFocalEnd2: (bytes[at + 108] | bytes[at + 109] << 8),
    FocalUnitsPerMm: (bytes[at + 110] | bytes[at + 111] << 8),
    CustomFunc: Array.from({ length: 13 }, (_, k) => readKvxCustomFuncEntry(bytes, at + 114 + 10 * k)),
    LastCustomFuncNumber: (bytes[at + 244] | bytes[at + 245] << 8),
    LastCustomFuncSetting: (bytes[at + 246] | bytes[at + 247] << 8),
    Contrast: (bytes[at + 252] | bytes[at + 253] << 8 | bytes[at + 254] << 16 | bytes[at + 255] << 24),
    Sharpness: (bytes[at + 256] | bytes[at + 257] << 8 | bytes[at + 258] << 16 | bytes[at + 259] << 24),
    Saturation: (bytes[at + 260] | bytes[at + 261] << 8 | bytes[at + 262] << 16 | bytes[at + 263] << 24),
    OwnerName: loadText(bytes, at + 264, 64),
    BodyNumber: ((bytes[at + 328] | bytes[at + 329] << 8 | bytes[at + 330] << 16 | bytes[at + 331] << 24) >>> 0),
  };
}

export function writeImageProp(bytes, at, o) {
  let n = 0;
  let v;
  if ('AltFileName' in o) {
    v = o.AltFileName;
    ++n;
    storeText(bytes, at + 260, 260, v, 'AltFileName');
  }
  if ('FileName' in o) {
    v = o.FileName;
    ++n;
    storeText(bytes, at + 520, 260, v, 'FileName');
  }
  if ('ModelName' in o) {
    v = o.ModelName;
    ++n;
    storeText(bytes, at + 780, 64, v, 'ModelName');
  }
  if ('ShotTime' in o) {
    v = o.ShotTime;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'ShotTime', 'i32');
    bytes[at + 844] = v;
    bytes[at + 845] = v >>> 8;
    bytes[at + 846] = v >>> 16;
    bytes[at + 847] = v >>> 24;
  }
  if ('ShootingMode' in o) {
    v = o.ShootingMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ShootingMode', 'u16');
    bytes[at + 848] = v;
    bytes[at + 849] = v >>> 8;
  }
  if ('TvString' in o) {
    v = o.TvString;
    ++n;
    storeText(bytes, at + 850, 32, v, 'TvString');
  }
  if ('AvString' in o) {
    v = o.AvString;
    ++n;
    storeText(bytes, at + 882, 32, v, 'AvString');
  }
  if ('MeteringMode' in o) {
    v = o.MeteringMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'MeteringMode', 'u16');
    bytes[at + 914] = v;
    bytes[at + 915] = v >>> 8;
  }
  if ('ExpCompString' in o) {
    v = o.ExpCompString;
    ++n;
    storeText(bytes, at + 916, 32, v, 'ExpCompString');
  }
  if ('BracketString' in o) {
    v = o.BracketString;
    ++n;
    storeText(bytes, at + 948, 32, v, 'BracketString');
  }
  if ('IsoKind' in o) {
    v = o.IsoKind;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'IsoKind', 'u32');
    bytes[at + 980] = v;
    bytes[at + 981] = v >>> 8;
    bytes[at + 982] = v >>> 16;
    bytes[at + 983] = v >>> 24;
  }
  if ('Iso' in o) {
    v = o.Iso;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Iso', 'u16');
    bytes[at + 984] = v;
    bytes[at + 985] = v >>> 8;
  }
  if ('LensToWhole' in o) {
    v = o.LensToWhole;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensToWhole', 'u16');
    bytes[at + 986] = v;
    bytes[at + 987] = v >>> 8;
  }
  if ('LensToTenths' in o) {
    v = o.LensToTenths;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensToTenths', 'u16');
    bytes[at + 988] = v;
    bytes[at + 989] = v >>> 8;
  }
  if ('LensFromWhole' in o) {
    v = o.LensFromWhole;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensFromWhole', 'u16');
    bytes[at + 990] = v;
    bytes[at + 991] = v >>> 8;
  }
  if ('LensFromTenths' in o) {
    v = o.LensFromTenths;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'LensFromTenths', 'u16');
    bytes[at + 992] = v;
    bytes[at + 993] = v >>> 8;
  }
  if ('FocalWhole' in o) {
    v = o.FocalWhole;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FocalWhole', 'u16');
    bytes[at + 994] = v;
    bytes[at + 995] = v >>> 8;
  }
  if ('FocalTenths' in o) {
    v = o.FocalTenths;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FocalTenths', 'u16');
    bytes[at + 996] = v;
    bytes[at + 997] = v >>> 8;
  }
  if ('DigitalZoomMode' in o) {
    v = o.DigitalZoomMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'DigitalZoomMode', 'u16');
    bytes[at + 998] = v;
    bytes[at + 999] = v >>> 8;
  }
  if ('DigitalZoomDivisor' in o) {
    v = o.DigitalZoomDivisor;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'DigitalZoomDivisor', 'u16');
    bytes[at + 1000] = v;
    bytes[at + 1001] = v >>> 8;
  }
  if ('DigitalZoomDividend' in o) {
    v = o.DigitalZoomDividend;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'DigitalZoomDividend', 'u16');
    bytes[at + 1002] = v;
    bytes[at + 1003] = v >>> 8;
  }
  if ('ImageWidth' in o) {
    v = o.ImageWidth;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ImageWidth', 'u16');
    bytes[at + 1004] = v;
    bytes[at + 1005] = v >>> 8;
  }
  if ('ImageHeight' in o) {
    v = o.ImageHeight;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ImageHeight', 'u16');
    bytes[at + 1006] = v;
    bytes[at + 1007] = v >>> 8;
  }
  if ('ImageQuality' in o) {
    v = o.ImageQuality;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ImageQuality', 'u16');
    bytes[at + 1008] = v;
    bytes[at + 1009] = v >>> 8;
  }
  if ('FlashFired' in o) {
    v = o.FlashFired;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FlashFired', 'u16');
    bytes[at + 1010] = v;
    bytes[at + 1011] = v >>> 8;
  }
  if ('FlashCompString' in o) {
    v = o.FlashCompString;
    ++n;
    storeText(bytes, at + 1012, 32, v, 'FlashCompString');
  }
  if ('FlashMode' in o) {
    v = o.FlashMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FlashMode', 'u16');
    bytes[at + 1044] = v;
    bytes[at + 1045] = v >>> 8;
  }
  if ('FlashSync' in o) {
    v = o.FlashSync;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FlashSync', 'u16');
    bytes[at + 1046] = v;
    bytes[at + 1047] = v >>> 8;
  }
  if ('WhiteBalance' in o) {
    v = o.WhiteBalance;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'WhiteBalance', 'u16');
    bytes[at + 1048] = v;
    bytes[at + 1049] = v >>> 8;
  }
  if ('AfModeKind' in o) {
    v = o.AfModeKind;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'AfModeKind', 'u32');
    bytes[at + 1050] = v;
    bytes[at + 1051] = v >>> 8;
    bytes[at + 1052] = v >>> 16;
    bytes[at + 1053] = v >>> 24;
  }
  if ('AfMode' in o) {
    v = o.AfMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'AfMode', 'u16');
    bytes[at + 1054] = v;
    bytes[at + 1055] = v >>> 8;
  }
  if ('AfPoint' in o) {
    v = o.AfPoint;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'AfPoint', 'u16');
    bytes[at + 1056] = v;
    bytes[at + 1057] = v >>> 8;
  }
  if ('Contrast' in o) {
    v = o.Contrast;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Contrast', 'u16');
    bytes[at + 1058] = v;
    bytes[at + 1059] = v >>> 8;
  }
  if ('Sharpness' in o) {
    v = o.Sharpness;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Sharpness', 'u16');
    bytes[at + 1060] = v;
    bytes[at + 1061] = v >>> 8;
  }
  if ('Saturation' in o) {
    v = o.Saturation;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Saturation', 'u16');
    bytes[at + 1062] = v;
    bytes[at + 1063] = v >>> 8;
  }
  if ('FileSize' in o) {
    v = o.FileSize;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'FileSize', 'u32');
    bytes[at + 1064] = v;
    bytes[at + 1065] = v >>> 8;
    bytes[at + 1066] = v >>> 16;
    bytes[at + 1067] = v >>> 24;
  }
  if ('SerialNumber' in o) {
    v = o.SerialNumber;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'SerialNumber', 'i32');
    bytes[at + 1068] = v;
    bytes[at + 1069] = v >>> 8;
    bytes[at + 1070] = v >>> 16;
    bytes[at + 1071] = v >>> 24;
  }
  if ('DirNumber' in o) {
    v = o.DirNumber;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'DirNumber', 'u16');
    bytes[at + 1072] = v;
    bytes[at + 1073] = v >>> 8;
  }
  if ('FileNumber' in o) {
    v = o.FileNumber;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FileNumber', 'u16');
    bytes[at + 1074] = v;
    bytes[at + 1075] = v >>> 8;
  }
  if ('CustomFuncHeading' in o) {
    v = o.CustomFuncHeading;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'CustomFuncHeading', 'u16');
    bytes[at + 1076] = v;
    bytes[at + 1077] = v >>> 8;
  }
  if ('CustomFunc' in o) {
    v = o.CustomFunc;
    ++n;
    const list = checkedList(v, 'CustomFunc', 13);
    for (let k = 0; k < list.length; ++k) {
      let e = list[k];
      if (typeof e !== 'number' || (e & 0xffff) !== e)
        e = typedInteger(e, `CustomFunc[${k}]`, 'u16');
      bytes[at + 1078 + 2 * k] = e;
      bytes[at + 1079 + 2 * k] = e >>> 8;
    }
  }
  if ('DriveMode' in o) {
    v = o.DriveMode;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'DriveMode', 'u16');
    bytes[at + 1104] = v;
    bytes[at + 1105] = v >>> 8;
  }
  if ('OwnerName' in o) {
    v = o.OwnerName;
    ++n;
    storeText(bytes, at + 1106, 64, v, 'OwnerName');
  }
  if ('HasBodyNumber' in o) {
    v = o.HasBodyNumber;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'HasBodyNumber', 'u32');
    bytes[at + 1170] = v;
    bytes[at + 1171] = v >>> 8;
    bytes[at + 1172] = v >>> 16;
    bytes[at + 1173] = v >>> 24;
  }
  if ('BodyNumber' in o) {
    v = o.BodyNumber;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'BodyNumber', 'u32');
    bytes[at + 1174] = v;
    bytes[at + 1175] = v >>> 8;
    bytes[at + 1176] = v >>> 16;
    bytes[at + 1177] = v >>> 24;
  }
  if ('ImageStabilizer' in o) {
    v = o.ImageStabilizer;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'ImageStabilizer', 'u16');
    bytes[at + 1178] = v;
    bytes[at + 1179] = v >>> 8;
  }
  if ('IsMovie' in o) {
    v = o.IsMovie;
    ++n;
    if (typeof v !== 'number' || v >>> 0 !== v)
      v = typedInteger(v, 'IsMovie', 'u32');
    bytes[at + 1180] = v;
    bytes[at + 1181] = v >>> 8;
    bytes[at + 1182] = v >>> 16;
    bytes[at + 1183] = v >>> 24;
  }
  if ('MovieSeconds' in o) {
    v = o.MovieSeconds;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'MovieSeconds', 'u16');
    bytes[at + 1184] = v;
    bytes[at + 1185] = v >>> 8;
  }
  if ('MovieTenths' in o) {
    v = o.MovieTenths;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'MovieTenths', 'u16');
    bytes[at + 1186] = v;
    bytes[at + 1187] = v >>> 8;
  }
  if ('FrameRate' in o) {
    v = o.FrameRate;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FrameRate', 'u16');
    bytes[at + 1188] = v;
    bytes[at + 1189] = v >>> 8;
  }
  if ('FlashType' in o) {
    v = o.FlashType;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FlashType', 'u16');
    bytes[at + 1190] = v;
    bytes[at + 1191] = v >>> 8;
  }
  if ('Macro' in o) {
    v = o.Macro;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Macro', 'u16');
    bytes[at + 1192] = v;
    bytes[at + 1193] = v >>> 8;
  }
  if ('Landscape' in o) {
    v = o.Landscape;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Landscape', 'u16');
    bytes[at + 1194] = v;
    bytes[at + 1195] = v >>> 8;
  }
  return n;
}

export function readImageProp(bytes, at) {
  return {
    AltFileName: loadText(bytes, at + 260, 260),
    FileName: loadText(bytes, at + 520, 260),
    ModelName: loadText(bytes, at + 780, 64),
    ShotTime: (bytes[at + 844] | bytes[at + 845] << 8 | bytes[at + 846] << 16 | bytes[at + 847] << 24),
    ShootingMode: (bytes[at + 848] | bytes[at + 849] << 8),
    TvString: loadText(bytes, at + 850, 32),
    AvString: loadText(bytes, at + 882, 32),
    MeteringMode: (bytes[at + 914] | bytes[at + 915] << 8),
    ExpCompString: loadText(bytes, at + 916, 32),
    BracketString: loadText(bytes, at + 948, 32),
    IsoKind: ((bytes[at + 980] | bytes[at + 981] << 8 | bytes[at + 982] << 16 | bytes[at + 983] << 24) >>> 0),
    Iso: (bytes[at + 984] | bytes[at + 985] << 8),
    LensToWhole: (bytes[at + 986] | bytes[at + 987] << 8),
    LensToTenths: (bytes[at + 988] | bytes[at + 989] << 8),
    LensFromWhole: (bytes[at + 990] | bytes[at + 991] << 8),
    LensFromTenths: (bytes[at + 992] | bytes[at + 993] << 8),
    FocalWhole: (bytes[at + 994] | bytes[at + 995] << 8),
    FocalTenths: (bytes[at + 996] | bytes[at + 997] << 8),
    DigitalZoomMode: (bytes[at + 998] | bytes[at + 999] << 8),
    DigitalZoomDivisor: (bytes[at + 1000] | bytes[at + 1001] << 8),
    DigitalZoomDividend: (bytes[at + 1002] | bytes[at + 1003] << 8),
    ImageWidth: (bytes[at + 1004] | bytes[at + 1005] << 8),
    ImageHeight: (bytes[at + 1006] | bytes[at + 1007] << 8),
    ImageQuality: (bytes[at + 1008] | bytes[at + 1009] << 8),
    FlashFired: (bytes[at + 1010] | bytes[at + 1011] << 8),
    FlashCompString: loadText(bytes, at + 1012, 32),
    FlashMode: (bytes[at + 1044] | bytes[at + 1045] << 8),
    FlashSync: (bytes[at + 1046] | bytes[at + 1047] << 8),
    WhiteBalance: (bytes[at + 1048] | bytes[at + 1049] << 8),
    AfModeKind: ((bytes[at + 1050] | bytes[at + 1051] << 8 | bytes[at + 1052] << 16 | bytes[at + 1053] << 24) >>> 0),
    AfMode: (bytes[at + 1054] | bytes[at + 1055] << 8),
    AfPoint: (bytes[at + 1056] | bytes[at + 1057] << 8),
    Contrast: (bytes[at + 1058] | bytes[at + 1059] << 8),
    Sharpness: (bytes[at + 1060] | bytes[at + 1061] << 8),
    Saturation: (bytes[at + 1062] | bytes[at + 1063] << 8),
    FileSize: ((bytes[at + 1064] | bytes[at + 1065] << 8 | bytes[at + 1066] << 16 | bytes[at + 1067] << 24) >>> 0),
    SerialNumber: (bytes[at + 1068] | bytes[at + 1069] << 8 | bytes[at + 1070] << 16 | bytes[at + 1071] << 24),
    DirNumber: (bytes[at + 1072] | bytes[at + 1073] << 8),
    FileNumber: (bytes[at + 1074] | bytes[at + 1075] << 8),
    CustomFuncHeading: (bytes[at + 1076] | bytes[at + 1077] << 8),
    CustomFunc: Array.from({ length: 13 }, (_, k) => (bytes[at + 1078 + 2 * k] | bytes[at + 1079 + 2 * k] << 8)),
    DriveMode: (bytes[at + 1104] | bytes[at + 1105] << 8),
    OwnerName: loadText(bytes, at + 1106, 64),
    HasBodyNumber: ((bytes[at + 1170] | bytes[at + 1171] << 8 | bytes[at + 1172] << 16 | bytes[at + 1173] << 24) >>> 0),
    BodyNumber: ((bytes[at + 1174] | bytes[at + 1175] << 8 | bytes[at + 1176] << 16 | bytes[at + 1177] << 24) >>> 0),
    ImageStabilizer: (bytes[at + 1178] | bytes[at + 1179] << 8),
    IsMovie: ((bytes[at + 1180] | bytes[at + 1181] << 8 | bytes[at + 1182] << 16 | bytes[at + 1183] << 24) >>> 0),
    MovieSeconds: (bytes[at + 1184] | bytes[at + 1185] << 8),
    MovieTenths: (bytes[at + 1186] | bytes[at + 1187] << 8),
    FrameRate: (bytes[at + 1188] | bytes[at + 1189] << 8),
    FlashType: (bytes[at + 1190] | bytes[at + 1191] << 8),
    Macro: (bytes[at + 1192] | bytes[at + 1193] << 8),
    Landscape: (bytes[at + 1194] | bytes[at + 1195] << 8),
  };
}

export function writeShotRecord(bytes, at, o) {
  let n = 0;
  let v;
  if ('ShotTime' in o) {
    v = o.ShotTime;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'ShotTime', 'i32');
    bytes[at] = v;
    bytes[at + 1] = v >>> 8;
    bytes[at + 2] = v >>> 16;
    bytes[at + 3] = v >>> 24;
  }
  if ('SerialNumber' in o) {
    v = o.SerialNumber;
    ++n;
    if (typeof v !== 'number' || (v | 0) !== v)
      v = typedInteger(v, 'SerialNumber', 'i32');
    bytes[at + 4] = v;
    bytes[at + 5] = v >>> 8;
    bytes[at + 6] = v >>> 16;
    bytes[at + 7] = v >>> 24;
  }
  if ('OwnerName' in o) {
    v = o.OwnerName;
    ++n;
    storeText(bytes, at + 8, 64, v, 'OwnerName');
  }
  return n;
}

export function readShotRecord(bytes, at) {
  return {
    ShotTime: (bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24),
    SerialNumber: (bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | bytes[at + 7] << 24),
    OwnerName: loadText(bytes, at + 8, 64),
  };
}

export function writeExposureRecord(bytes, at, o) {
  let n = 0;
  let v;
  if ('Av' in o) {
    v = o.Av;
    ++n;
    storeFloat32(bytes, at, float32(v, 'Av'));
  }
  if ('Tv' in o) {
    v = o.Tv;
    ++n;
    storeFloat32(bytes, at + 4, float32(v, 'Tv'));
  }
  if ('ExpComp' in o) {
    v = o.ExpComp;
    ++n;
    storeFloat32(bytes, at + 8, float32(v, 'ExpComp'));
  }
  if ('FlashValue' in o) {
    v = o.FlashValue;
    ++n;
    storeFloat32(bytes, at + 12, float32(v, 'FlashValue'));
  }
  if ('SelfTimer' in o) {
    v = o.SelfTimer;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'SelfTimer', 'u16');
    bytes[at + 16] = v;
    bytes[at + 17] = v >>> 8;
  }
  if ('MacroFlag' in o) {
    v = o.MacroFlag;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'MacroFlag', 'u8');
    bytes[at + 18] = v;
  }
  return n;
}

export function readExposureRecord(bytes, at) {
  return {
    Av: loadFloat32(bytes, at),
    Tv: loadFloat32(bytes, at + 4),
    ExpComp: loadFloat32(bytes, at + 8),
    FlashValue: loadFloat32(bytes, at + 12),
    SelfTimer: (bytes[at + 16] | bytes[at + 17] << 8),
    MacroFlag: bytes[at + 18],
  };
}

export function writeImageRecord(bytes, at, o) {
  let n = 0;
  let v;
  if ('Kind' in o) {
    v = o.Kind;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'Kind', 'u8');
    bytes[at + 32] = v;
  }
  if ('Width' in o) {
    v = o.Width;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Width', 'u16');
    bytes[at + 53] = v;
    bytes[at + 54] = v >>> 8;
  }
  if ('Height' in o) {
    v = o.Height;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Height', 'u16');
    bytes[at + 55] = v;
    bytes[at + 56] = v >>> 8;
  }
  return n;
}

export function readImageRecord(bytes, at) {
  return {
    Kind: bytes[at + 32],
    Width: (bytes[at + 53] | bytes[at + 54] << 8),
    Height: (bytes[at + 55] | bytes[at + 56] << 8),
  };
}

export function writeMovieRecord(bytes, at, o) {
  let n = 0;
  let v;
  if ('Kind' in o) {
    v = o.Kind;
    ++n;
    if (typeof v !== 'number' || (v & 0xff) !== v)
      v = typedInteger(v, 'Kind', 'u8');
    bytes[at + 32] = v;
  }
  if ('Width' in o) {
    v = o.Width;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Width', 'u16');
    bytes[at + 36] = v;
    bytes[at + 37] = v >>> 8;
  }
  if ('Height' in o) {
    v = o.Height;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'Height', 'u16');
    bytes[at + 38] = v;
    bytes[at + 39] = v >>> 8;
  }
  if ('FrameRate' in o) {
    v = o.FrameRate;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FrameRate', 'u16');
    bytes[at + 48] = v;
    bytes[at + 49] = v >>> 8;
  }
  if ('FrameCount' in o) {
    v = o.FrameCount;
    ++n;
    if (typeof v !== 'number' || (v & 0xffff) !== v)
      v = typedInteger(v, 'FrameCount', 'u16');
    bytes[at + 50] = v;
    bytes[at + 51] = v >>> 8;
  }
  return n;
}

export function checkMovieRecord(bytes, at) {
  if ((bytes[at + 48] | bytes[at + 49] << 8) === 0 &&
      (bytes[at + 32] !== 0))
    throw fieldError(RangeError, 'FrameRate', 'must not be 0 when Kind is not 0');
}

export function readMovieRecord(bytes, at) {
  return {
    Kind: bytes[at + 32],
    Width: (bytes[at + 36] | bytes[at + 37] << 8),
    Height: (bytes[at + 38] | bytes[at + 39] << 8),
    FrameRate: (bytes[at + 48] | bytes[at + 49] << 8),
    FrameCount: (bytes[at + 50] | bytes[at + 51] << 8),
  };
}

/** Each record's writer, check (where it has rules between fields) and reader. */
export const codecs = {
  KvxCustomFuncEntry: { write: writeKvxCustomFuncEntry, check: null, read: readKvxCustomFuncEntry },
  ShootingPrm: { write: writeShootingPrm, check: checkShootingPrm, read: readShootingPrm },
  ImageProp: { write: writeImageProp, check: null, read: readImageProp },
  ShotRecord: { write: writeShotRecord, check: null, read: readShotRecord },
  ExposureRecord: { write: writeExposureRecord, check: null, read: readExposureRecord },
  ImageRecord: { write: writeImageRecord, check: null, read: readImageRecord },
  MovieRecord: { write: writeMovieRecord, check: checkMovieRecord, read: readMovieRecord },
};
