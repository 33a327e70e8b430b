// The records of kvpropst.h in their JSON form, written by tools/make_types.mjs
// from src/records_table.js. Generated: do not edit.

/** A text field: a string, written in UTF-8, or its bytes. */
export type Text = string | Uint8Array;
/** An integer field: a number, or a text "0x..." of hexadecimal digits. */
export type Integer = number | bigint | `0x${string}` | `0X${string}`;

/** KvxCustomFuncEntry (10 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface KvxCustomFuncEntryInput {
  /** 1 to 13, or 65535 for no function; not given: 65535 */
  Number?: Integer;
  /** 0 to 65535 */
  Setting?: Integer;
}

/** KvxCustomFuncEntry as recordObject gives it: every field but the reserved ones. */
export interface KvxCustomFuncEntry {
  Number: number;
  Setting: number;
}

/** ShootingPrm (332 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface ShootingPrmInput {
  /** text of at most 63 bytes */
  ModelName?: Text;
  /** 0 to 255 */
  ImageQuality?: Integer;
  /** 0 to 255 */
  RecordingFormat?: Integer;
  /** 0 to 255 */
  ImageSize?: Integer;
  /** 0 to 255 */
  FlashMode?: Integer;
  /** 0 to 255 */
  Beep?: Integer;
  /** 0 to 255 */
  ExposureMode?: Integer;
  /** 0 to 255; not given: 255 */
  SceneMode?: Integer;
  /** 0 to 255 */
  DriveMode?: Integer;
  /** 0 to 255 */
  MeteringMode?: Integer;
  /** 0 to 65535 */
  FocusPoint?: Integer;
  /** 0 to 255 */
  WhiteBalance?: Integer;
  /** 0 to 255 */
  AfMode?: Integer;
  /** 0 to 65535; not given: 65535 */
  ParameterSelector?: Integer;
  /** 0 to 65535 */
  ApertureCode?: Integer;
  /** 0 to 65535 */
  ShutterSpeedCode?: Integer;
  /** 0 to 255 */
  ExposureComp?: Integer;
  /** 0 to 255 */
  FlashExposureComp?: Integer;
  /** 0 to 255 */
  Bracketing?: Integer;
  /** 0 to 65535; not given: 65535 */
  FocalLength?: Integer;
  /** 0 to 65535; not given: 65535 */
  LensFocalEnd1?: Integer;
  /** 0 to 65535; not given: 65535 */
  LensFocalEnd2?: Integer;
  /** 0 to 65535 */
  FocalUnitsPerMm?: Integer;
  /** list of up to 13: KvxCustomFuncEntry */
  CustomFunc?: KvxCustomFuncEntryInput[];
  /** 1 to 13, or 65535 for no function; not given: 65535 */
  LastCustomFuncNumber?: Integer;
  /** 0 to 65535 */
  LastCustomFuncSetting?: Integer;
  /** -2147483648 to 2147483647 */
  Contrast?: Integer;
  /** -2147483648 to 2147483647 */
  Sharpness?: Integer;
  /** -2147483648 to 2147483647 */
  Saturation?: Integer;
  /** text of at most 63 bytes */
  OwnerName?: Text;
  /** 0 to 4294967295; not given: 4294967295 */
  BodyNumber?: Integer;
  /** the fourteen entries: CustomFunc, then LastCustomFunc*; not with them */
  CustomFunctions?: KvxCustomFuncEntryInput[];
}

/** ShootingPrm as recordObject gives it: every field but the reserved ones. */
export interface ShootingPrm {
  ModelName: string | Uint8Array;
  ImageQuality: number;
  RecordingFormat: number;
  ImageSize: number;
  FlashMode: number;
  Beep: number;
  ExposureMode: number;
  SceneMode: number;
  DriveMode: number;
  MeteringMode: number;
  FocusPoint: number;
  WhiteBalance: number;
  AfMode: number;
  ParameterSelector: number;
  ApertureCode: number;
  ShutterSpeedCode: number;
  ExposureComp: number;
  FlashExposureComp: number;
  Bracketing: number;
  FocalLength: number;
  LensFocalEnd1: number;
  LensFocalEnd2: number;
  FocalUnitsPerMm: number;
  CustomFunc: KvxCustomFuncEntry[];
  LastCustomFuncNumber: number;
  LastCustomFuncSetting: number;
  Contrast: number;
  Sharpness: number;
  Saturation: number;
  OwnerName: string | Uint8Array;
  BodyNumber: number;
}

/** ImageProp (1196 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface ImagePropInput {
  /** text of at most 259 bytes */
  AltFileName?: Text;
  /** text of at most 259 bytes */
  FileName?: Text;
  /** text of at most 63 bytes */
  ModelName?: Text;
  /** -2147483648 to 2147483647; not given: -1 */
  ShotTime?: Integer;
  /** 0 to 65535; not given: 65535 */
  ShootingMode?: Integer;
  /** text of at most 31 bytes */
  TvString?: Text;
  /** text of at most 31 bytes */
  AvString?: Text;
  /** 0 to 65535; not given: 65535 */
  MeteringMode?: Integer;
  /** text of at most 31 bytes */
  ExpCompString?: Text;
  /** text of at most 31 bytes */
  BracketString?: Text;
  /** 0 to 4294967295 */
  IsoKind?: Integer;
  /** 0 to 65535; not given: 65535 */
  Iso?: Integer;
  /** 0 to 65535; not given: 65535 */
  LensToWhole?: Integer;
  /** 0 to 65535 */
  LensToTenths?: Integer;
  /** 0 to 65535; not given: 65535 */
  LensFromWhole?: Integer;
  /** 0 to 65535 */
  LensFromTenths?: Integer;
  /** 0 to 65535; not given: 65535 */
  FocalWhole?: Integer;
  /** 0 to 65535 */
  FocalTenths?: Integer;
  /** 0 to 65535; not given: 65535 */
  DigitalZoomMode?: Integer;
  /** 0 to 65535 */
  DigitalZoomDivisor?: Integer;
  /** 0 to 65535 */
  DigitalZoomDividend?: Integer;
  /** 0 to 65535 */
  ImageWidth?: Integer;
  /** 0 to 65535 */
  ImageHeight?: Integer;
  /** 0 to 65535; not given: 65535 */
  ImageQuality?: Integer;
  /** 0 to 65535; not given: 65535 */
  FlashFired?: Integer;
  /** text of at most 31 bytes */
  FlashCompString?: Text;
  /** 0 to 65535; not given: 65535 */
  FlashMode?: Integer;
  /** 0 to 65535; not given: 65535 */
  FlashSync?: Integer;
  /** 0 to 65535; not given: 65535 */
  WhiteBalance?: Integer;
  /** 0 to 4294967295 */
  AfModeKind?: Integer;
  /** 0 to 65535; not given: 65535 */
  AfMode?: Integer;
  /** 0 to 65535; not given: 65535 */
  AfPoint?: Integer;
  /** 0 to 65535; not given: 32767 */
  Contrast?: Integer;
  /** 0 to 65535; not given: 32767 */
  Sharpness?: Integer;
  /** 0 to 65535; not given: 32767 */
  Saturation?: Integer;
  /** 0 to 4294967295 */
  FileSize?: Integer;
  /** -2147483648 to 2147483647; not given: -1 */
  SerialNumber?: Integer;
  /** 0 to 65535; not given: 65535 */
  DirNumber?: Integer;
  /** 0 to 65535 */
  FileNumber?: Integer;
  /** 0 to 65535; not given: 65535 */
  CustomFuncHeading?: Integer;
  /** list of up to 13: 0 to 65535; not given: 65535 */
  CustomFunc?: Integer[];
  /** 0 to 65535; not given: 65535 */
  DriveMode?: Integer;
  /** text of at most 63 bytes */
  OwnerName?: Text;
  /** 0 to 4294967295 */
  HasBodyNumber?: Integer;
  /** 0 to 4294967295 */
  BodyNumber?: Integer;
  /** 0 to 65535; not given: 65535 */
  ImageStabilizer?: Integer;
  /** 0 to 4294967295 */
  IsMovie?: Integer;
  /** 0 to 65535 */
  MovieSeconds?: Integer;
  /** 0 to 65535 */
  MovieTenths?: Integer;
  /** 0 to 65535 */
  FrameRate?: Integer;
  /** 0 to 65535; not given: 65535 */
  FlashType?: Integer;
  /** 0 to 65535; not given: 65535 */
  Macro?: Integer;
  /** 0 to 65535; not given: 65535 */
  Landscape?: Integer;
}

/** ImageProp as recordObject gives it: every field but the reserved ones. */
export interface ImageProp {
  AltFileName: string | Uint8Array;
  FileName: string | Uint8Array;
  ModelName: string | Uint8Array;
  ShotTime: number;
  ShootingMode: number;
  TvString: string | Uint8Array;
  AvString: string | Uint8Array;
  MeteringMode: number;
  ExpCompString: string | Uint8Array;
  BracketString: string | Uint8Array;
  IsoKind: number;
  Iso: number;
  LensToWhole: number;
  LensToTenths: number;
  LensFromWhole: number;
  LensFromTenths: number;
  FocalWhole: number;
  FocalTenths: number;
  DigitalZoomMode: number;
  DigitalZoomDivisor: number;
  DigitalZoomDividend: number;
  ImageWidth: number;
  ImageHeight: number;
  ImageQuality: number;
  FlashFired: number;
  FlashCompString: string | Uint8Array;
  FlashMode: number;
  FlashSync: number;
  WhiteBalance: number;
  AfModeKind: number;
  AfMode: number;
  AfPoint: number;
  Contrast: number;
  Sharpness: number;
  Saturation: number;
  FileSize: number;
  SerialNumber: number;
  DirNumber: number;
  FileNumber: number;
  CustomFuncHeading: number;
  CustomFunc: number[];
  DriveMode: number;
  OwnerName: string | Uint8Array;
  HasBodyNumber: number;
  BodyNumber: number;
  ImageStabilizer: number;
  IsMovie: number;
  MovieSeconds: number;
  MovieTenths: number;
  FrameRate: number;
  FlashType: number;
  Macro: number;
  Landscape: number;
}

/** ShotRecord (72 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface ShotRecordInput {
  /** -2147483648 to 2147483647 */
  ShotTime?: Integer;
  /** -2147483648 to 2147483647; not given: -1 */
  SerialNumber?: Integer;
  /** text of at most 63 bytes */
  OwnerName?: Text;
}

/** ShotRecord as recordObject gives it: every field but the reserved ones. */
export interface ShotRecord {
  ShotTime: number;
  SerialNumber: number;
  OwnerName: string | Uint8Array;
}

/** ExposureRecord (20 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface ExposureRecordInput {
  /** 32-bit float; not given: -1 */
  Av?: number;
  /** 32-bit float; not given: 100 */
  Tv?: number;
  /** 32-bit float; not given: 100 */
  ExpComp?: number;
  /** 32-bit float; not given: -1 */
  FlashValue?: number;
  /** 0 to 65535 */
  SelfTimer?: Integer;
  /** 0 to 255; not given: 255 */
  MacroFlag?: Integer;
}

/** ExposureRecord as recordObject gives it: every field but the reserved ones. */
export interface ExposureRecord {
  Av: number;
  Tv: number;
  ExpComp: number;
  FlashValue: number;
  SelfTimer: number;
  MacroFlag: number;
}

/** ImageRecord (57 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface ImageRecordInput {
  /** 0 to 255 */
  Kind?: Integer;
  /** 0 to 65535 */
  Width?: Integer;
  /** 0 to 65535 */
  Height?: Integer;
}

/** ImageRecord as recordObject gives it: every field but the reserved ones. */
export interface ImageRecord {
  Kind: number;
  Width: number;
  Height: number;
}

/** MovieRecord (52 bytes) as a caller gives it: fields left out are not given, else 0. */
export interface MovieRecordInput {
  /** 0 to 255 */
  Kind?: Integer;
  /** 0 to 65535 */
  Width?: Integer;
  /** 0 to 65535 */
  Height?: Integer;
  /** 0 to 65535 */
  FrameRate?: Integer;
  /** 0 to 65535 */
  FrameCount?: Integer;
}

/** MovieRecord as recordObject gives it: every field but the reserved ones. */
export interface MovieRecord {
  Kind: number;
  Width: number;
  Height: number;
  FrameRate: number;
  FrameCount: number;
}

/** The records by name. */
export type RecordKind = 'ShootingPrm' | 'ImageProp' | 'ShotRecord' | 'ExposureRecord' | 'ImageRecord' | 'MovieRecord';
export interface RecordInputs {
  ShootingPrm: ShootingPrmInput;
  ImageProp: ImagePropInput;
  ShotRecord: ShotRecordInput;
  ExposureRecord: ExposureRecordInput;
  ImageRecord: ImageRecordInput;
  MovieRecord: MovieRecordInput;
}
export interface RecordObjects {
  ShootingPrm: ShootingPrm;
  ImageProp: ImageProp;
  ShotRecord: ShotRecord;
  ExposureRecord: ExposureRecord;
  ImageRecord: ImageRecord;
  MovieRecord: MovieRecord;
}
