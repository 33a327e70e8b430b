/* SPDX-License-Identifier: MIT */
/*
 * kvpropst.h: the C interface of KvPropSt 1.
 *
 * KvPropSt turns the settings and properties of a camera picture into the
 * texts of two display tables. Each row of a table is one item (shutter
 * speed, white balance, shooting date ...) with a name, a value and a unit
 * text, read through one getter per column:
 *
 *   Shooting parameters: fill a ShootingPrm record, call KvxSetShootingPrm,
 *   then read rows 0, 1, 2 ... with KvxGetStrShootingPrm (name),
 *   KvxGetStrShootingPrmVal (value) and KvxGetStrShootingPrmUnit (unit)
 *   until the value getter returns -1.
 *
 *   Image properties: KvxMakeImageProp fills an ImageProp record from the
 *   application's records, names, times and numbers and from up to four
 *   PropSource streams (or the application fills the record itself); then
 *   KvxSetImageProp and the getters KvxGetStrImageProp,
 *   KvxGetStrImagePropVal and KvxGetStrImagePropUnit, in the same way.
 *
 * KvxShootingRow and KvxImageRow name the rows; docs/rows.md lists both
 * tables with what fills each row, and "Reading the tables" below what each
 * getter gives.
 *
 * Records are C structs of one layout on every target: each field at the
 * offset in its comment, of its type's size, without padding (checked at
 * compile time at the end of this file). The caller fills and reads them
 * field by field, so their numbers are in the host's byte order, as in any
 * C struct; a record's bytes saved on a host of one byte order are not the
 * record on a host of the other (the kvpropst tool's record files are
 * little-endian on every host, and it converts). The entries of a stream
 * (PropSource) are little-endian bytes on every host. A record is read or
 * written only during the call it is passed to: the library keeps no
 * pointer to a record or to any buffer of the caller.
 *
 * Texts are narrow and zero-terminated, and every buffer size counts the
 * terminating zero. The nine functions' own texts (names, units and most
 * values) are those of the language the library was built with: Italian,
 * unless it was built with KVPROPST_LANGUAGE set to another; a session
 * chooses any language the library carries (KvxGetLanguages). Rows and
 * records are the same in every language. The nine functions' texts are
 * in the system's encoding: on Windows its ANSI code page, whatever
 * language the library was built with (a character the code page lacks
 * comes as Windows replaces it, '?' or a look-alike); on POSIX the codeset of the user's
 * LC_CTYPE, read from the environment (LC_ALL, LC_CTYPE, LANG) when the
 * library is loaded, so setlocale() calls of the program do not change it.
 * On POSIX the C library's iconv converts the catalogue texts to that
 * codeset once, at the first text; a character the codeset lacks, or holds
 * only in more bytes than UTF-8 (GB18030 and EUC-JP do so for some
 * accented Latin letters), is given as '?', and every character but ASCII
 * is where iconv has no converter for the codeset. Where the codeset is
 * UTF-8 or the C locale's ASCII, or the environment names no installed
 * locale, the texts are UTF-8. (Before 1.2 only ISO-8859-1, CP1252,
 * ISO-8859-15, EUC-JP and Shift_JIS were converted: in KOI8-R, ISO-8859-2,
 * ISO-8859-5, GB18030, Big5, EUC-KR and every other codeset the nine
 * functions gave UTF-8, and now give the codeset's own bytes.) Texts
 * copied from a record are the record's bytes. In the WebAssembly module
 * of the JavaScript package every text is UTF-8. The shooting date is shown
 * in local time (TZ) in the user's date and time formats (LC_TIME on POSIX,
 * converted where its codeset is not LC_CTYPE's; the user's locale on
 * Windows; the JavaScript host's default locale and time zone in the
 * WebAssembly module).
 *
 * Threads: the nine functions' two tables and their texts are process-wide
 * and unguarded: call KvxSetShootingPrm, KvxSetImageProp and the six
 * getters from one thread at a time. Each table keeps what its last Set
 * call gave it until the next Set call of the same table; setting one table
 * leaves the other as it was. KvxMakeImageProp shares nothing between
 * calls and may run on any thread at any time. Sessions (KvxOpenSession)
 * have tables of their own: different sessions may be used on different
 * threads at the same time, beside the nine functions on another.
 *
 * No function throws, aborts or writes a message: every outcome is a
 * result. The Set calls and the getters allocate no memory of their own
 * (only the first shooting date shown has the platform load its time-zone
 * and locale data and, on POSIX where LC_TIME's codeset is not LC_CTYPE's,
 * open the converter of the dates); KvxMakeImageProp allocates one buffer per stream and
 * frees it before it returns.
 *
 * Copyright (c) 2026 the KvPropSt authors. MIT licence: see LICENSE.
 */
#ifndef KVPROPST_H
#define KVPROPST_H

#include <stddef.h>
#include <stdint.h>

/*
 * The version of this header: a minor version adds to the interface
 * (functions, and constants for them) and keeps every program built
 * against an earlier one of the same major version working without a
 * rebuild; a major version may not, and changes the SONAME (docs/abi.md).
 * The build reads the project's version from these lines.
 */
#define KVPROPST_VERSION_MAJOR 1
#define KVPROPST_VERSION_MINOR 2
#define KVPROPST_VERSION_PATCH 0
#define KVPROPST_VERSION "1.2.0"

/*
 * Calling convention of the exported functions and of the PropSource
 * operations. cdecl: the caller cleans the stack, so an operation declared
 * with a slightly different result type still returns safely, and the
 * exported names stay undecorated on 32-bit Windows. 64-bit Windows has
 * one convention only.
 */
#if defined(_WIN32) && !defined(_WIN64)
#define KVX_CALL __cdecl
#else
#define KVX_CALL
#endif

/* Symbol visibility. Windows exports through the module-definition file. */
#if defined(KVPROPST_BUILDING) && !defined(_WIN32)
#define KVX_API __attribute__((visibility("default")))
#else
#define KVX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The value 65535 in a 16-bit field means "not given". */
#define KVX_NONE16 0xFFFFu

/* ------------------------------------------------------------------ */
/* Shooting parameters: read by KvxSetShootingPrm, 332 bytes.           */
/* ------------------------------------------------------------------ */

/*
 * Unless a field says otherwise, a field holds the key of its row's value:
 * a key that the row knows gives its text, any other key leaves the row
 * without value (docs/rows.md names the row of each field). 8- and 16-bit
 * fields are unsigned. Bytes of the Reserved and Unused fields are never
 * read and may hold anything.
 *
 * To give no value, a caller stores 255 in SceneMode, 65535 (KVX_NONE16)
 * in ParameterSelector, FocalLength, LensFocalEnd1, LensFocalEnd2, in every
 * CustomFunc[k].Number and in LastCustomFuncNumber, 0xFFFFFFFF in
 * BodyNumber and the empty text in OwnerName; KvxInitShootingPrm stores
 * them all. The other fields have no "not given" value of their own: 0 is
 * a setting like any other.
 */

#pragma pack(push, 2)

/* One custom-function entry; only Number and Setting are read. */
typedef struct KvxCustomFuncEntry {
    uint16_t Number;  /* 1 to 13: the function set; 65535 = empty entry */
    uint16_t Setting; /* the function's setting: the key of its row */
    uint8_t Unused[6];
} KvxCustomFuncEntry;

typedef struct ShootingPrm {
    /* 0: zero-terminated model name, compared whole and case-sensitive
     * with the few models that have rules of their own; any other name,
     * the empty one included, gets the general rules. */
    char ModelName[64];
    uint8_t Reserved64;      /*  64 */
    uint8_t ImageQuality;    /*  65: key, unless RecordingFormat is 2 */
    uint8_t RecordingFormat; /*  66: 2 = raw: the quality row shows "RAW" */
    uint8_t ImageSize;       /*  67 */
    uint8_t Reserved68[2];   /*  68 */
    uint8_t FlashMode;       /*  70: key of the flash and red-eye rows */
    uint8_t Beep;            /*  71: 0 off, 1 on */
    uint8_t ExposureMode;    /*  72: shooting mode, for some models */
    uint8_t SceneMode;       /*  73: scene code; 255 = not given */
    uint8_t DriveMode;       /*  74 */
    uint8_t Reserved75;      /*  75 */
    uint8_t MeteringMode;    /*  76 */
    uint8_t Reserved77;      /*  77 */
    /* 78: top four bits 1: the centre point, chosen by hand; 0x3000 to
     * 0x3FFF: keyed by the value itself (0x3000 no selection, 0x3001
     * automatic, 0x3002 to 0x3004 right, centre, left); any other value
     * gives no value. */
    uint16_t FocusPoint;
    uint8_t WhiteBalance;  /*  80 */
    uint8_t Reserved81;    /*  81 */
    uint8_t AfMode;        /*  82: 0 = the model's default AF mode */
    uint8_t Reserved83[5]; /*  83 */
    /* 88: 65535 = no picture parameters; low four bits 0 = the standard
     * parameters ("Normale"); otherwise Contrast, Sharpness and
     * Saturation apply. */
    uint16_t ParameterSelector;
    uint8_t Reserved90[2];     /*  90 */
    uint16_t ApertureCode;     /*  92 */
    uint16_t ShutterSpeedCode; /*  94 */
    uint8_t ExposureComp;      /*  96: 0 = +3 steps ... 24 = 0 ... 48 = -3 */
    uint8_t FlashExposureComp; /*  97: as ExposureComp */
    uint8_t Bracketing;        /*  98: 0 = +/-3 steps ... 24 = no bracketing, shown "0" */
    uint8_t Reserved99[5];     /*  99 */
    uint16_t FocalLength;      /* 104: focal units; 65535 = not given */
    uint16_t LensFocalEnd1;    /* 106: focal units; 65535 = not given */
    uint16_t LensFocalEnd2;    /* 108: focal units; 65535 = not given */
    /* 110: focal units per millimetre, the divisor of the three fields
     * above; 0 leaves the lens and focal-length rows without value. */
    uint16_t FocalUnitsPerMm;
    uint8_t Reserved112[2]; /* 112 */
    /* 114: custom-function entries 0 to 12 at 10-byte steps; entry 13 at
     * 244 is cut short by the contrast field, so its two words stand on
     * their own. The number, not the place, selects the function; when
     * two entries name one function, the later entry wins. Numbers other
     * than 1 to 13 are skipped. */
    KvxCustomFuncEntry CustomFunc[13];
    uint16_t LastCustomFuncNumber;  /* 244: as CustomFunc[k].Number */
    uint16_t LastCustomFuncSetting; /* 246 */
    uint8_t Reserved248[4];         /* 248 */
    /* 252, 256, 260: -1 low, 0 normal, 1 high; only the low 16 bits count.
     * Read only when ParameterSelector's low four bits are not 0. */
    int32_t Contrast;
    int32_t Sharpness;
    int32_t Saturation;
    char OwnerName[64];  /* 264: zero-terminated; empty = not given */
    uint32_t BodyNumber; /* 328: 0xFFFFFFFF = not given */
} ShootingPrm;

/* ------------------------------------------------------------------ */
/* Image properties: written by KvxMakeImageProp, read by              */
/* KvxSetImageProp, 1196 bytes packed to 2.                            */
/* ------------------------------------------------------------------ */

/*
 * A caller may fill the record itself, or change a record that
 * KvxMakeImageProp made, before KvxSetImageProp. "None" below is the
 * field's "not given" value, which leaves its row without value, and which
 * KvxInitImageProp stores in every field that has one; 16-bit fields are
 * unsigned. Text fields hold zero-terminated text; the table shows at most
 * 259 characters of FileName, 63 of ModelName, 31 of OwnerName and 15 of
 * each 32-byte text field (the texts KvxMakeImageProp writes there are
 * never longer).
 */
typedef struct ImageProp {
    char Reserved[260];    /*    0: never read or written */
    char AltFileName[260]; /*  260: written by the builder, never read */
    char FileName[260];    /*  520: empty = none */
    char ModelName[64];    /*  780: empty = none */
    /* 844: Unix time, shown in local time; negative = none, and so is a
     * time that has no local calendar time. */
    int32_t ShotTime;
    uint16_t ShootingMode;  /*  848: 65535 = none */
    char TvString[32];      /*  850: shutter speed, "1/250"; empty = none */
    char AvString[32];      /*  882: aperture, "2.8"; empty = none */
    uint16_t MeteringMode;  /*  914: 65535 = none */
    char ExpCompString[32]; /*  916: "+1 1/3"; empty = none */
    char BracketString[32]; /*  948: bracketing step; empty = none */
    uint32_t IsoKind;       /*  980: 1 = Iso is a speed code */
    /* 984: with IsoKind 1 a speed code: 15 automatic, 16 to 19 ISO 50,
     * 100, 200, 400, any other code none; else the ISO speed, 65535 =
     * none. */
    uint16_t Iso;
    /* 986 to 992: the lens's focal-length range in whole millimetres and
     * tenths, shown "From - To", or one length when both whole parts are
     * equal; either whole part 65535 = none. */
    uint16_t LensToWhole;
    uint16_t LensToTenths;
    uint16_t LensFromWhole;
    uint16_t LensFromTenths;
    uint16_t FocalWhole;  /*  994: focal length, whole mm; 65535 = none */
    uint16_t FocalTenths; /*  996 */
    /* 998: 0 no digital zoom, 1 twofold, 2 fourfold, 3 the ratio
     * DigitalZoomDividend / DigitalZoomDivisor (equal = no zoom, else a
     * divisor of 0 = none); any other value = none. */
    uint16_t DigitalZoomMode;
    uint16_t DigitalZoomDivisor;  /* 1000 */
    uint16_t DigitalZoomDividend; /* 1002 */
    uint16_t ImageWidth;          /* 1004: pixels; 0 = none */
    uint16_t ImageHeight;         /* 1006: pixels; 0 = none */
    uint16_t ImageQuality;        /* 1008: low four bits the key; 65535 = none */
    uint16_t FlashFired;          /* 1010: 1 fired, 0 not; 65535 = none */
    char FlashCompString[32];     /* 1012: flash compensation; empty = none */
    uint16_t FlashMode;           /* 1044: low four bits the red-eye key; 65535 = none */
    uint16_t FlashSync;           /* 1046: bit 7: second curtain; 65535 = none */
    uint16_t WhiteBalance;        /* 1048: 65535 = none */
    uint32_t AfModeKind;          /* 1050: 1 = AfMode of the second kind */
    uint16_t AfMode;              /* 1054: 65535 = none */
    /* 1056: top four bits 1: the centre point; 3: the low twelve bits say
     * which points (0 = none); any other value = none. */
    uint16_t AfPoint;
    /* 1058, 1060, 1062: 0xFFFF low, 0 normal, 1 high; 0x7FFF = none. */
    uint16_t Contrast;
    uint16_t Sharpness;
    uint16_t Saturation;
    uint32_t FileSize; /* 1064: bytes, shown in KB; always shown */
    /* 1068: -1 = none: the row then shows DirNumber and FileNumber. */
    int32_t SerialNumber;
    uint16_t DirNumber;  /* 1072: 65535 = none */
    uint16_t FileNumber; /* 1074 */
    /* 1076: 65535 = no custom functions; any other value shows their
     * heading, also when every element of CustomFunc is 65535. */
    uint16_t CustomFuncHeading;
    uint16_t CustomFunc[13];  /* 1078: settings of 1 to 13; 65535 = none */
    uint16_t DriveMode;       /* 1104: 65535 = none */
    char OwnerName[64];       /* 1106: always shown, also when empty */
    uint32_t HasBodyNumber;   /* 1170: 1 = BodyNumber is given */
    uint32_t BodyNumber;      /* 1174 */
    uint16_t ImageStabilizer; /* 1178: 0 off, 1 on; 65535 = none */
    uint32_t IsMovie;         /* 1180: 1 = a movie: the movie rows show */
    uint16_t MovieSeconds;    /* 1184: length, whole seconds */
    uint16_t MovieTenths;     /* 1186: and tenths */
    uint16_t FrameRate;       /* 1188: frames per second */
    /* 1190: flash detail bits: 13 built-in, 14 external (with bit 2 an
     * R-LMX, with bit 3 a Q-LMX); 65535 = none. */
    uint16_t FlashType;
    uint16_t Macro;     /* 1192: 0 off, 1 on; 65535 = none */
    uint16_t Landscape; /* 1194: 7 on, 2 or 65535 = none, other values off */
} ImageProp;

/* ------------------------------------------------------------------ */
/* The builder's input records (read only).                            */
/* ------------------------------------------------------------------ */

typedef struct ShotRecord {
    int32_t ShotTime;     /* 0: Unix time */
    int32_t SerialNumber; /* 4: the picture's serial number */
    char OwnerName[64];   /* 8: zero-terminated; empty = not given */
} ShotRecord;

typedef struct ExposureRecord {
    float Av;           /*  0: APEX aperture value; -1.0 = not given */
    float Tv;           /*  4: APEX time value; 100.0 = not given */
    float ExpComp;      /*  8: steps; whole part 100 = not given */
    float FlashValue;   /* 12: -1.0 unknown, 0.0 not fired, else fired */
    uint16_t SelfTimer; /* 16: not 0 = the self-timer was used */
    uint8_t MacroFlag;  /* 18: 0 off, 1 on; 255 = not given */
    uint8_t Reserved19; /* 19: not read */
} ExposureRecord;

#pragma pack(pop)
#pragma pack(push, 1)

typedef struct ImageRecord {
    uint8_t Reserved0[32];
    /* 32: 2 = the shooting time comes from time1 or time2; 1 or 5 = the
     * picture is numbered by dirNumber and fileNumber. */
    uint8_t Kind;
    uint8_t Reserved33[20];
    uint16_t Width;  /* 53: pixels */
    uint16_t Height; /* 55: pixels */
} ImageRecord;

typedef struct MovieRecord {
    uint8_t Reserved0[32];
    /* 32: 0 = not a movie; 10 = a movie whose size, numbers and file size
     * are the movie's even when an ImageRecord is given. */
    uint8_t Kind;
    uint8_t Reserved33[3];
    uint16_t Width;  /* 36: pixels */
    uint16_t Height; /* 38: pixels */
    uint8_t Reserved40[8];
    uint16_t FrameRate;  /* 48: frames per second */
    uint16_t FrameCount; /* 50 */
} MovieRecord;

#pragma pack(pop)

/* ------------------------------------------------------------------ */
/* Property streams: operations the caller implements.                 */
/* ------------------------------------------------------------------ */

/*
 * A PropSource gives KvxMakeImageProp one stream of tagged values. The
 * library reads each given stream whole, during the call, on the calling
 * thread, the four streams one after the other (source1 first), never
 * interleaved. On one stream it calls, in this order and each at most
 * once:
 *
 *   Open(Context, 1, &error)                 mode 1: read only
 *   p = Tell(Context, &error)
 *   Seek(Context, KVX_SEEK_END, 0, &error)
 *   size = Tell(Context, &error)
 *   Seek(Context, KVX_SEEK_SET, p, &error)   error not looked at
 *   Read(Context, buffer, &count, &error)    count = size on entry
 *   Close(Context, &error)                   error not looked at
 *
 * Every operation must set *error on every call: 0 on success, anything
 * else on failure. A failed Open ends the stream at once (Close is not
 * called). A failure of the first Tell, of the Seek to the end or of the
 * second Tell, a size of 0, or no memory for size bytes closes the stream
 * without Read. A failed Read closes it. The stream is then empty, and so
 * is a null source; no stream failure makes KvxMakeImageProp fail. The
 * results of Open, Close, Read and Seek are not used.
 *
 * Read stores the bytes it delivers at buffer and their count in *count,
 * never more than asked; the stream is the first *count bytes.
 *
 * The stream holds entries one after the other, with no header, padding
 * or end mark: a 16-bit tag, a 32-bit payload length and that many payload
 * bytes, numbers little-endian. An entry whose header or payload would
 * run past the end of the stream ends the stream's entries. A value is
 * looked up by tag in source3, source4, source1 and source2, in that
 * order, and the first entry with the tag wins, even one of length 0,
 * which counts as absent. So does a payload too short for the values
 * that the library reads from it.
 */

#define KVX_SEEK_SET 1 /* Seek origin: the start of the stream */
#define KVX_SEEK_END 3 /* Seek origin: the end of the stream */

typedef int32_t(KVX_CALL *KvxOpenFn)(void *context, int32_t mode, int32_t *error);
typedef int32_t(KVX_CALL *KvxCloseFn)(void *context, int32_t *error);
typedef int32_t(KVX_CALL *KvxReadFn)(void *context, void *buffer, uint32_t *count, int32_t *error);
typedef int32_t(KVX_CALL *KvxSeekFn)(void *context, int32_t origin, int32_t offset, int32_t *error);
/* The position, in bytes from the start of the stream. */
typedef uint32_t(KVX_CALL *KvxTellFn)(void *context, int32_t *error);

/* Eight address-wide words: 32 bytes on a 32-bit build, 64 on a 64-bit one.
 * Open, Close, Read, Seek and Tell must not be null in a source that is given. */
typedef struct PropSource {
    void *Context; /* passed unchanged to every operation */
    void *Unused1; /* never used */
    KvxOpenFn Open;
    KvxCloseFn Close;
    KvxReadFn Read;
    void *Unused5; /* never used */
    KvxSeekFn Seek;
    KvxTellFn Tell;
} PropSource;

/* ------------------------------------------------------------------ */
/* Row indices of the two display tables.                              */
/* ------------------------------------------------------------------ */

/* Rows of the shooting-parameter table, read with KvxGetStrShootingPrm*.
 * KVX_SHOOTING_ROW_END is the terminator: its value getter returns -1. */
typedef enum KvxShootingRow {
    KVX_SHOOTING_ROW_SHOOTING_MODE = 0,
    KVX_SHOOTING_ROW_SHUTTER_SPEED = 1,
    KVX_SHOOTING_ROW_APERTURE = 2,
    KVX_SHOOTING_ROW_AF_MODE = 3,
    KVX_SHOOTING_ROW_FLASH_COMP = 4,
    KVX_SHOOTING_ROW_EXPOSURE_COMP = 5,
    KVX_SHOOTING_ROW_BRACKETING = 6,
    KVX_SHOOTING_ROW_METERING = 7,
    KVX_SHOOTING_ROW_WHITE_BALANCE = 8,
    KVX_SHOOTING_ROW_LENS = 9,
    KVX_SHOOTING_ROW_FOCAL_LENGTH = 10,
    KVX_SHOOTING_ROW_FLASH = 11,
    KVX_SHOOTING_ROW_IMAGE_SIZE = 12,
    KVX_SHOOTING_ROW_IMAGE_QUALITY = 13,
    KVX_SHOOTING_ROW_FOCUS_POINT = 14,
    KVX_SHOOTING_ROW_RED_EYE = 15,
    KVX_SHOOTING_ROW_PARAMETERS = 16,
    KVX_SHOOTING_ROW_CONTRAST = 17,
    KVX_SHOOTING_ROW_SHARPNESS = 18,
    KVX_SHOOTING_ROW_SATURATION = 19,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS = 20,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_1 = 21,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_2 = 22,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_3 = 23,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_4 = 24,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_5 = 25,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_6 = 26,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_7 = 27,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_8 = 28,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_9 = 29,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_10 = 30,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_11 = 31,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_12 = 32,
    KVX_SHOOTING_ROW_CUSTOM_FUNCTION_13 = 33,
    KVX_SHOOTING_ROW_DRIVE_MODE = 34,
    KVX_SHOOTING_ROW_OWNER = 35,
    KVX_SHOOTING_ROW_BODY_NUMBER = 36,
    KVX_SHOOTING_ROW_BEEP = 37,
    KVX_SHOOTING_ROW_END = 38,
} KvxShootingRow;

/* Rows of the image-property table, read with KvxGetStrImageProp*.
 * KVX_IMAGE_ROW_END is the terminator: its value getter returns -1. */
typedef enum KvxImageRow {
    KVX_IMAGE_ROW_FILE_NAME = 0,
    KVX_IMAGE_ROW_MODEL_NAME = 1,
    KVX_IMAGE_ROW_SHOT_DATE = 2,
    KVX_IMAGE_ROW_SHOOTING_MODE = 3,
    KVX_IMAGE_ROW_SHUTTER_SPEED = 4,
    KVX_IMAGE_ROW_APERTURE = 5,
    KVX_IMAGE_ROW_METERING = 6,
    KVX_IMAGE_ROW_EXPOSURE_COMP = 7,
    KVX_IMAGE_ROW_BRACKETING = 8,
    KVX_IMAGE_ROW_ISO = 9,
    KVX_IMAGE_ROW_LENS = 10,
    KVX_IMAGE_ROW_FOCAL_LENGTH = 11,
    KVX_IMAGE_ROW_DIGITAL_ZOOM = 12,
    KVX_IMAGE_ROW_STABILIZER = 13,
    KVX_IMAGE_ROW_IMAGE_SIZE = 14,
    KVX_IMAGE_ROW_IMAGE_QUALITY = 15,
    KVX_IMAGE_ROW_MOVIE = 16,
    KVX_IMAGE_ROW_MOVIE_LENGTH = 17,
    KVX_IMAGE_ROW_FRAME_RATE = 18,
    KVX_IMAGE_ROW_FLASH = 19,
    KVX_IMAGE_ROW_FLASH_TYPE = 20,
    KVX_IMAGE_ROW_FLASH_COMP = 21,
    KVX_IMAGE_ROW_RED_EYE = 22,
    KVX_IMAGE_ROW_CURTAIN_SYNC = 23,
    KVX_IMAGE_ROW_WHITE_BALANCE = 24,
    KVX_IMAGE_ROW_AF_MODE = 25,
    KVX_IMAGE_ROW_AF_POINT = 26,
    KVX_IMAGE_ROW_PARAMETERS = 27,
    KVX_IMAGE_ROW_CONTRAST = 28,
    KVX_IMAGE_ROW_SHARPNESS = 29,
    KVX_IMAGE_ROW_SATURATION = 30,
    KVX_IMAGE_ROW_FILE_SIZE = 31,
    KVX_IMAGE_ROW_SERIAL_NUMBER = 32,
    KVX_IMAGE_ROW_CUSTOM_FUNCTIONS = 33,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_1 = 34,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_2 = 35,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_3 = 36,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_4 = 37,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_5 = 38,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_6 = 39,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_7 = 40,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_8 = 41,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_9 = 42,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_10 = 43,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_11 = 44,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_12 = 45,
    KVX_IMAGE_ROW_CUSTOM_FUNCTION_13 = 46,
    KVX_IMAGE_ROW_DRIVE_MODE = 47,
    KVX_IMAGE_ROW_MACRO = 48,
    KVX_IMAGE_ROW_LANDSCAPE = 49,
    KVX_IMAGE_ROW_OWNER = 50,
    KVX_IMAGE_ROW_BODY_NUMBER = 51,
    KVX_IMAGE_ROW_END = 52,
} KvxImageRow;

/* ------------------------------------------------------------------ */
/* Records with nothing given.                                         */
/* ------------------------------------------------------------------ */

/*
 * KvxInitShootingPrm, KvxInitImageProp: fill a record with "not given".
 *
 * record  the record to fill, all of it; NULL does nothing.
 *
 * Each field that has a "not given" value gets it, every other field and
 * every reserved byte 0 (the texts empty). ShootingPrm: SceneMode 255;
 * 65535 in ParameterSelector, FocalLength, LensFocalEnd1, LensFocalEnd2,
 * every CustomFunc[k].Number and LastCustomFuncNumber; 0xFFFFFFFF in
 * BodyNumber. ImageProp: ShotTime and SerialNumber -1; Contrast,
 * Sharpness and Saturation 0x7FFF (65535 is "low" there); 65535 in
 * ShootingMode, MeteringMode, Iso, LensToWhole, LensFromWhole, FocalWhole,
 * DigitalZoomMode, ImageQuality, FlashFired, FlashMode, FlashSync,
 * WhiteBalance, AfMode, AfPoint, DirNumber, CustomFuncHeading, every
 * CustomFunc, DriveMode, ImageStabilizer, FlashType, Macro and Landscape.
 * These are the values the kvpropst tool's JSON form and the Python
 * package give a field left out (docs/json.md).
 *
 * Start a record from them and set what the camera gave: the rows of the
 * fields left alone stay without value, where an all-zero ImageProp shows
 * some forty rows of zeros. Set as it is, an ImageProp so filled shows only
 * the two rows that always show, FILE_SIZE ("0KB") and OWNER (empty); a
 * ShootingPrm shows only the rows of the fields that have no "not given"
 * value (AfMode, ExposureComp, Beep ...), each with its key 0.
 */
KVX_API void KVX_CALL KvxInitShootingPrm(ShootingPrm *record);
KVX_API void KVX_CALL KvxInitImageProp(ImageProp *record);

/* ------------------------------------------------------------------ */
/* Reading the tables.                                                 */
/* ------------------------------------------------------------------ */

/*
 * Each table is read row by row, one getter per column: name, value and
 * unit. The getters of both tables follow the rules below, which are the
 * only place that says what a row gives in each column.
 *
 * Values. A row has a value when the last Set call of its table gave it
 * one (docs/rows.md says which fields give which row a value); a row
 * without value gives 0 from all three getters and leaves the buffer as it
 * was. Before the first Set call of a table, every row has a value, the
 * empty text: its name and unit are given as below and its value getter
 * stores the empty text and returns 0, but for image MOVIE and PARAMETERS,
 * whose value getter leaves the buffer as it was.
 *
 * Texts. A row's value is either a text of the library's catalogue or, in
 * the text rows, a text that the Set call wrote or copied from the record:
 * shooting LENS, FOCAL_LENGTH, OWNER and BODY_NUMBER; image FILE_NAME,
 * MODEL_NAME, SHOT_DATE, SHUTTER_SPEED, APERTURE, EXPOSURE_COMP,
 * BRACKETING, ISO, LENS, FOCAL_LENGTH, DIGITAL_ZOOM, IMAGE_SIZE,
 * MOVIE_LENGTH, FRAME_RATE, FLASH_COMP, FILE_SIZE, SERIAL_NUMBER, OWNER and
 * BODY_NUMBER. Every name and unit is a catalogue text.
 *
 * Rows that differ, while they have a value:
 *   - no name (the name getter returns 0 and leaves the buffer): shooting
 *     and image CONTRAST, SHARPNESS and SATURATION, whose values name
 *     themselves;
 *   - an empty name (the name getter stores the empty text and returns
 *     0): image MOVIE_LENGTH and FRAME_RATE, whose values name themselves;
 *   - a unit: "mm" in shooting and image LENS and FOCAL_LENGTH; the empty
 *     unit (stored, result 0) in image AF_POINT; every other row has no
 *     unit (the unit getter returns 0 and leaves the buffer);
 *   - headings, whose value is empty: shooting PARAMETERS and
 *     CUSTOM_FUNCTIONS and image CUSTOM_FUNCTIONS store the empty text and
 *     return 0; image MOVIE and PARAMETERS return 0 and leave the buffer;
 *   - the terminator (KVX_SHOOTING_ROW_END, KVX_IMAGE_ROW_END): the name
 *     and unit getters store the empty text and return 0, the value getter
 *     returns -1 and leaves the buffer. So does the value getter for a row
 *     below 0 or past the terminator, whose name and unit getters return 0
 *     and leave the buffer.
 *
 * Cutting. A text that does not fit size - 1 bytes is cut after its last
 * whole character that fits, so that a multi-byte character is never split:
 * catalogue texts, and the text rows' values that the Set call composes
 * (numbers, dates, the ISO, zoom and movie rows). The text rows' values
 * copied from the record (shooting OWNER; image FILE_NAME, MODEL_NAME,
 * SHUTTER_SPEED, APERTURE, EXPOSURE_COMP, BRACKETING, FLASH_COMP and OWNER)
 * are the record's bytes and are cut to size - 1 bytes. The getters return
 * the bytes stored, without the zero.
 */

/*
 * KvxSetShootingPrm: sets the shooting-parameter table from a record.
 *
 * record  the caller's ShootingPrm, readable for its 332 bytes during the
 *         call. May be null: then every row is left without value.
 *
 * Every row first loses its value; then each row that the record gives a
 * value gets it (docs/rows.md). The image-property table is left as it
 * was. Returns 0, always.
 */
KVX_API int32_t KVX_CALL KvxSetShootingPrm(const ShootingPrm *record);

/*
 * KvxGetStrShootingPrm: the name of a row of the shooting-parameter table.
 *
 * row   the row (KvxShootingRow); any value is accepted.
 * text  the caller's buffer; may be null.
 * size  the bytes at text, its terminating zero included.
 *
 * Returns n > 0 when text holds the row's name: n bytes, cut to fit (see
 * "Cutting" above), and a terminating zero; the bytes after the zero are
 * left as they were.
 * Returns 0 when there is no name to show. text is left as it was when
 * text is null or size is 0 or less, when the row has no value, when it
 * has no name, and for a row below 0 or past the terminator; text holds
 * the empty text for the terminator and when size is 1.
 */
KVX_API int32_t KVX_CALL KvxGetStrShootingPrm(int32_t row, char *text, int32_t size);

/*
 * KvxGetStrShootingPrmVal: the value of a row of the shooting-parameter
 * table.
 *
 * row, text and size as for KvxGetStrShootingPrm.
 *
 * Returns n > 0 when text holds the row's value: n bytes, cut to fit, and
 * a terminating zero. The value of a text row also sets every byte after
 * the zero, up to size, to zero; a catalogue text leaves those bytes as
 * they were.
 * Returns 0 when there is no value text to show. text is left as it was
 * when text is null or size is 0 or less, and when the row has no value;
 * text holds the empty text for a heading, for a text row whose text is
 * empty (then zero up to size), and when size is 1.
 * Returns -1 when there is no such row: row is KVX_SHOOTING_ROW_END, below
 * 0 or past it. text is left as it was. Reading rows 0, 1, 2 ... until -1
 * reads the whole table.
 */
KVX_API int32_t KVX_CALL KvxGetStrShootingPrmVal(int32_t row, char *text, int32_t size);

/*
 * KvxGetStrShootingPrmUnit: the unit of a row of the shooting-parameter
 * table.
 *
 * row, text and size as for KvxGetStrShootingPrm.
 *
 * Returns n > 0 when text holds the row's unit ("mm"): n bytes, cut to
 * fit, and a terminating zero.
 * Returns 0 when there is no unit to show. text is left as it was when
 * text is null or size is 0 or less, when the row has no value, when it
 * has no unit, and for a row below 0 or past the terminator; text holds the
 * empty text for the terminator and when size is 1.
 */
KVX_API int32_t KVX_CALL KvxGetStrShootingPrmUnit(int32_t row, char *text, int32_t size);

/*
 * KvxMakeImageProp: fills *imageProp for one picture.
 *
 * shotRecord      required. Its ShotTime becomes ShotTime (except as for
 *                 time1 below), its SerialNumber becomes SerialNumber
 *                 when imageRecord is given and the picture is not
 *                 numbered by dirNumber and fileNumber, its OwnerName
 *                 becomes OwnerName (all zero instead for the model
 *                 "Zentrovar 620  ", two blanks at its end).
 * exposureRecord  may be null: then AvString, TvString, ExpCompString and
 *                 FlashCompString are empty, FlashFired, FlashMode,
 *                 FlashSync, FlashType and DriveMode are 65535, and Macro
 *                 is not written.
 * modelName       required: zero-terminated, copied to ModelName (at most
 *                 63 characters). Some models have aperture limits of
 *                 their own, applied only when imageRecord is given.
 * imageRecord     may be null: then the picture's size comes from
 *                 movieRecord (0 x 0 without one), FileSize is 0 unless
 *                 movieRecord's Kind is 10, ShotTime comes from shotRecord,
 *                 and SerialNumber is -1.
 * movieRecord     may be null, or have Kind 0: not a movie (IsMovie,
 *                 FrameRate, MovieSeconds and MovieTenths are 0).
 *                 FrameRate must not be 0 when Kind is not 0 (a 0 gives
 *                 a length of 0).
 * source1..4      may be null: an empty stream (see PropSource).
 * altFileName     may be null: AltFileName is all zero. At most 259
 *                 characters.
 * fileName        may be null: FileName is fileName2, or all zero when
 *                 that is null too. At most 259 characters.
 * fileName2       may be null; used only when fileName is null.
 * time1, time2    used only when imageRecord is given with Kind 2:
 *                 ShotTime becomes time1, or time2 when time1 is 0; -1
 *                 gives 31 December 2035, 23:00 local time (date
 *                 unknown); when both are 0, ShotTime is not written.
 * imageFileSize   FileSize when imageRecord is given and no movieRecord of
 *                 Kind 10 is.
 * movieFileSize   FileSize when movieRecord has Kind 10.
 * dirNumber, fileNumber
 *                 DirNumber and FileNumber (low 16 bits) when the picture
 *                 is numbered: imageRecord with Kind 1 or 5, a movieRecord
 *                 of Kind 10, or a movieRecord without imageRecord.
 *                 Otherwise both are 65535.
 * imageProp       required: the record to fill.
 *
 * Returns -1 when shotRecord, modelName or imageProp is null: then no
 * stream is opened and nothing is written. Returns 0 otherwise, whatever
 * the streams hold or fail to give; values the inputs do not give take
 * their "none" value.
 *
 * Every field of *imageProp is written except these, which keep what the
 * caller had in them (clear the record first, or fill it with
 * KvxInitImageProp, to have them defined):
 * Reserved, always; the bytes of ModelName, OwnerName, FileName and
 * AltFileName after their text's terminating zero (a null file name, and
 * the owner rule of the one model, zero-fill the whole field); ShotTime,
 * when time1 and time2 are both 0 as above; DigitalZoomDivisor and
 * DigitalZoomDividend, unless the streams give them; Macro, when
 * exposureRecord is null.
 */
KVX_API int32_t KVX_CALL KvxMakeImageProp(
    const ShotRecord *shotRecord, const ExposureRecord *exposureRecord, const char *modelName,
    const ImageRecord *imageRecord, const MovieRecord *movieRecord, const PropSource *source1,
    const PropSource *source2, const PropSource *source3, const PropSource *source4,
    const char *altFileName, const char *fileName, const char *fileName2, int32_t time1,
    int32_t time2, uint32_t imageFileSize, uint32_t movieFileSize, int32_t dirNumber,
    int32_t fileNumber, ImageProp *imageProp);

/*
 * KvxSetImageProp: sets the image-property table from a record.
 *
 * record  the caller's ImageProp, readable for its 1196 bytes during the
 *         call. Every field but Reserved and AltFileName is read. May be
 *         null: then every row is left without value.
 *
 * Every row first loses its value; then each row that the record gives a
 * value gets it (docs/rows.md). FILE_SIZE and OWNER always get one. The
 * shooting table is left as it was. Returns 0, always.
 */
KVX_API int32_t KVX_CALL KvxSetImageProp(const ImageProp *record);

/*
 * KvxGetStrImageProp: the name of a row of the image-property table.
 *
 * As KvxGetStrShootingPrm, for the rows of KvxImageRow; text also holds the
 * empty text, result 0, for a row whose name is empty.
 */
KVX_API int32_t KVX_CALL KvxGetStrImageProp(int32_t row, char *text, int32_t size);

/*
 * KvxGetStrImagePropVal: the value of a row of the image-property table.
 *
 * As KvxGetStrShootingPrmVal, for the rows of KvxImageRow, with
 * KVX_IMAGE_ROW_END as the terminator; a heading that stores no empty text
 * (MOVIE, PARAMETERS) leaves text as it was.
 */
KVX_API int32_t KVX_CALL KvxGetStrImagePropVal(int32_t row, char *text, int32_t size);

/*
 * KvxGetStrImagePropUnit: the unit of a row of the image-property table.
 *
 * As KvxGetStrShootingPrmUnit, for the rows of KvxImageRow; text also holds
 * the empty text, result 0, for the empty unit of AF_POINT.
 */
KVX_API int32_t KVX_CALL KvxGetStrImagePropUnit(int32_t row, char *text, int32_t size);


/* ------------------------------------------------------------------ */
/* Sessions: tables of a caller's own, in any language, in UTF-8.       */
/* ------------------------------------------------------------------ */

/*
 * A session holds both display tables of its own, with the language, the
 * encoding and the date formats chosen when it was opened. Its Set calls
 * read the same records as KvxSetShootingPrm and KvxSetImageProp, and its
 * rows are read whole, with the catalogue ids of their texts, through
 * KvxSessionGetRow and KvxSessionGetRows: no caller buffer, nothing cut.
 *
 * Threads: a session may be used on any thread, by one thread at a time;
 * different sessions may be used on different threads at the same time,
 * and beside the nine functions. Nothing a session call touches is shared
 * with another session except what the library makes once and never
 * changes (catalogue texts, the user's locale).
 *
 * Texts: a session's texts are exactly the texts the nine functions would
 * give for the same record, language and encoding with buffers large
 * enough, whole and zero-terminated; what the nine functions give 0 for is
 * "" here. With KVX_ENCODING_UTF8 the library's own texts and the dates are
 * UTF-8 on every platform; with KVX_ENCODING_SYSTEM they are in the nine
 * functions' encoding; KvxSessionEncoding names it. On POSIX the dates
 * are converted by the C library's iconv where the date locale's codeset is
 * not the texts' (a character the texts' codeset lacks is given as '?'),
 * with converters of the session's own, opened with it. Texts copied from
 * a record (file, model and owner names) are the record's bytes, in
 * whatever encoding the caller wrote them: written in the session's, they
 * show as its own texts do. Local time follows the process's time zone (TZ
 * on POSIX), as for the nine functions.
 *
 * Memory: KvxOpenSession allocates one block of the library's own (under
 * 1.5 KiB) and, on POSIX, the platform's locale object of a named date
 * locale and the C library's converters of dates that need converting;
 * KvxCloseSession frees them all. Set and Get calls on a session allocate
 * nothing of the library's own.
 */

/* Results of the session functions; KVX_END also of KvxSessionGetRow. */
#define KVX_OK 0
#define KVX_END -1             /* past the last row, as the value getters */
#define KVX_ERROR_ARGUMENT -2  /* null or malformed argument, unknown table or option */
#define KVX_ERROR_LANGUAGE -3  /* no catalogue of that language in this library */
#define KVX_ERROR_LOCALE -4    /* the system does not know the date locale */
#define KVX_ERROR_MEMORY -5    /* no memory for the session */
#define KVX_ERROR_CODESET -6   /* no converter for the locale's codeset */

/*
 * KvxResultText: what a result means, in a short English text for a
 * message: "no catalogue of that language in this library" for
 * KVX_ERROR_LANGUAGE, and so for each result above; "unknown result" for
 * any other value. Never NULL; the text is the library's, valid while it
 * is loaded.
 */
KVX_API const char *KVX_CALL KvxResultText(int32_t result);

/* KvxSessionOptions.Encoding */
#define KVX_ENCODING_UTF8 0   /* the default */
/* The nine functions' encoding: LC_CTYPE codeset / ANSI code page; UTF-8 in WebAssembly. */
#define KVX_ENCODING_SYSTEM 1

/* The tables of KvxSessionGetRow and KvxSessionGetRows. */
#define KVX_TABLE_SHOOTING 0
#define KVX_TABLE_IMAGE 1

typedef struct KvxSession KvxSession;

/*
 * How a session is opened. Zero the record first, so that every field not
 * set has its default, and set Size to sizeof(KvxSessionOptions): the
 * library reads the fields that lie within Size and gives every field past
 * it its default. A minor version may add fields at the end; a program
 * built against an earlier version, whose options are smaller, still opens
 * sessions with the later library, and one built against a later version
 * opens them with an earlier library as long as it leaves the fields that
 * library does not know zero (KvxOpenSession).
 */
typedef struct KvxSessionOptions {
    uint32_t Size; /* sizeof(KvxSessionOptions) */
    /* NULL or "" = the language the library was built with. Else the
     * name of a language, read by one rule on every platform and by the
     * build's KVPROPST_LANGUAGE: its BCP 47 tag as KvxGetLanguages lists
     * it ("it", "zh-Hans", "pt-BR") or one of its aliases ("zh-CN",
     * "zh-TW", "pt": docs/languages.md), the case of the letters aside
     * and '_' read as '-' ("IT", "en_gb");
     * a name the library carries no catalogue of stands for the same name
     * without its last subtag, and so on, as RFC 4647's lookup has it
     * ("en-GB" and "en-US" name "en", "it_IT" "it"). A name is subtags of
     * ASCII letters and digits with one '-' or '_' between them, under 64
     * bytes: KVX_ERROR_LANGUAGE for any other, and for one that names no
     * catalogue of the library. */
    const char *Language;
    int32_t Encoding; /* KVX_ENCODING_UTF8 or KVX_ENCODING_SYSTEM */
    /* NULL or "" = the user's date and time formats, as the nine
     * functions. Else the name of a locale installed on the system, read
     * by one rule on every platform: language[_territory][.codeset]
     * [@modifier] ("de_DE", "de_DE.UTF-8", "sr_RS@latin"), the territory
     * also after '-' ("de-DE"), each part one or more ASCII letters,
     * digits, '_' or '-', under 64 bytes in all; "C" and "POSIX", with or
     * without a codeset, name the neutral formats. POSIX opens the locale
     * of that name (one without a codeset first with the codeset of the
     * session's texts); Windows takes the language and territory and
     * ignores codeset and modifier, "C" and "POSIX" being its invariant
     * locale. */
    const char *DateLocale;
} KvxSessionOptions;

/* sizeof(KvxSessionOptions) of version 1.1, the least Size a library takes:
 * 16 bytes on 32-bit targets, 32 on 64-bit ones. */
#define KVX_SESSION_OPTIONS_SIZE_1_1 (4 * sizeof(void *))

/*
 * One row of a session's table. This layout is frozen: later versions add
 * nothing to it.
 *
 * The ids are those of the library's catalogue, the same in every language
 * and version, so that a program may match on them instead of texts: -1
 * where the row has no such text (no value, no name, no unit, an empty
 * heading value); ValueId 0 for a value the library wrote or copied (the
 * text rows). The texts are never null: "" where the nine functions give
 * nothing. They stay valid until the next Set call of that table on that
 * session, or its close.
 */
typedef struct KvxRow {
    int32_t Index; /* the row, as KvxShootingRow or KvxImageRow */
    int32_t NameId, ValueId, UnitId;
    const char *Name, *Value, *Unit; /* zero-terminated, whole */
    int32_t NameLength, ValueLength, UnitLength; /* bytes, without the zero */
} KvxRow;

/*
 * KvxOpenSession: opens a session.
 *
 * options  the session's language, encoding and date locale; NULL = the
 *          defaults (the build's language, UTF-8, the user's formats).
 * session  receives the new session; must not be NULL.
 *
 * Returns KVX_OK, *session the session, its tables without values (every
 * row as after a Set call with a NULL record). On failure *session is
 * NULL (when session is not NULL) and the result says why:
 * KVX_ERROR_ARGUMENT (session NULL; Size below
 * KVX_SESSION_OPTIONS_SIZE_1_1, or above sizeof(KvxSessionOptions) with a
 * byte past the known fields that is not 0, or above 1024, which no
 * version's options will reach; an Encoding other than the two),
 * KVX_ERROR_LANGUAGE (no catalogue of Language), KVX_ERROR_LOCALE
 * (DateLocale is no name by the rule above, or names a locale the system
 * lacks), KVX_ERROR_CODESET (POSIX only: the C library has no converter
 * from the codeset of the date locale's texts, the named one's or the
 * user's, to the session's encoding; 1.1 gave KVX_ERROR_LOCALE for this,
 * and for every UTF-8 session with the user's formats in a codeset but
 * UTF-8, ISO-8859-1 and ISO-8859-15 where the same locale was not
 * installed in UTF-8 too), KVX_ERROR_MEMORY.
 */
KVX_API int32_t KVX_CALL KvxOpenSession(const KvxSessionOptions *options, KvxSession **session);

/*
 * KvxCloseSession: frees a session and all it holds; NULL does nothing.
 * As for free(), a session is closed once: closing it again, or any call
 * with it after its close, is undefined.
 */
KVX_API void KVX_CALL KvxCloseSession(KvxSession *session);

/*
 * KvxSessionSetShootingPrm, KvxSessionSetImageProp: set one table of a
 * session from a record, as KvxSetShootingPrm and KvxSetImageProp set
 * theirs. A NULL record leaves every row of the table without value. The
 * other table, of this session or any other, is left as it was; the texts
 * of this table's earlier rows are no longer valid.
 *
 * Returns KVX_OK; KVX_ERROR_ARGUMENT when session is NULL.
 */
KVX_API int32_t KVX_CALL KvxSessionSetShootingPrm(KvxSession *session, const ShootingPrm *record);
KVX_API int32_t KVX_CALL KvxSessionSetImageProp(KvxSession *session, const ImageProp *record);

/*
 * KvxSessionGetRow: one row of a session's table.
 *
 * table  KVX_TABLE_SHOOTING or KVX_TABLE_IMAGE.
 * row    the row, KvxShootingRow or KvxImageRow.
 * out    receives the row.
 *
 * Returns KVX_OK; KVX_END when row is below 0 or at or past the table's
 * terminator (KVX_SHOOTING_ROW_END, KVX_IMAGE_ROW_END), *out then left as
 * it was; KVX_ERROR_ARGUMENT when session or out is NULL or table is
 * neither table.
 */
KVX_API int32_t KVX_CALL KvxSessionGetRow(const KvxSession *session, int32_t table, int32_t row,
                                          KvxRow *out);

/*
 * KvxSessionGetRows: the rows of a session's table, in index order.
 *
 * rows      receives up to capacity rows, rows 0, 1, 2 ...; may be NULL
 *           when capacity is 0.
 * capacity  the KvxRow records at rows.
 *
 * Returns the table's row count (KVX_SHOOTING_ROW_END, KVX_IMAGE_ROW_END),
 * whatever capacity is: capacity 0 asks the count. KVX_ERROR_ARGUMENT when
 * session is NULL, table is neither table, capacity is below 0, or rows is
 * NULL with a capacity above 0; nothing is written then.
 */
KVX_API int32_t KVX_CALL KvxSessionGetRows(const KvxSession *session, int32_t table,
                                           KvxRow *rows, int32_t capacity);

/*
 * KvxSessionEncoding: the name of the encoding the session's texts are in,
 * as iconv and most converters know it. "UTF-8" for a KVX_ENCODING_UTF8
 * session. For KVX_ENCODING_SYSTEM, the nine functions' encoding: on POSIX
 * the codeset of the user's LC_CTYPE as the C library names it
 * ("ISO-8859-1", "CP1252", "EUC-JP", "SHIFT_JIS", "KOI8-R", "GB18030" ...),
 * or "UTF-8" where the texts stay UTF-8 (as the opening comment of this
 * file says); on Windows
 * "CP" and the ANSI code page's number ("CP1252"), or "UTF-8" for code page
 * 65001; in WebAssembly "UTF-8". NULL for a NULL session. The name is the
 * library's, valid while it is loaded.
 */
KVX_API const char *KVX_CALL KvxSessionEncoding(const KvxSession *session);

/* KvxGetVersion: the library's version, "1.2.0" for this header; compare
 * KVPROPST_VERSION. */
KVX_API const char *KVX_CALL KvxGetVersion(void);

/*
 * KvxGetLanguages: the languages of the catalogues this library carries,
 * by their BCP 47 tags, the build's language first, then the others,
 * separated by one blank ("it en de fr es ja zh-Hans zh-Hant ko ru pl nl
 * pt-BR").
 */
KVX_API const char *KVX_CALL KvxGetLanguages(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------ */
/* Layout checks, compiled on every target.                            */
/* ------------------------------------------------------------------ */

#ifdef __cplusplus
#define KVX_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define KVX_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#define KVX_AT(type, field, offset)                                                                \
    KVX_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field)

KVX_AT(ShootingPrm, ModelName, 0);
KVX_AT(ShootingPrm, ImageQuality, 65);
KVX_AT(ShootingPrm, RecordingFormat, 66);
KVX_AT(ShootingPrm, ImageSize, 67);
KVX_AT(ShootingPrm, FlashMode, 70);
KVX_AT(ShootingPrm, Beep, 71);
KVX_AT(ShootingPrm, ExposureMode, 72);
KVX_AT(ShootingPrm, SceneMode, 73);
KVX_AT(ShootingPrm, DriveMode, 74);
KVX_AT(ShootingPrm, MeteringMode, 76);
KVX_AT(ShootingPrm, FocusPoint, 78);
KVX_AT(ShootingPrm, WhiteBalance, 80);
KVX_AT(ShootingPrm, AfMode, 82);
KVX_AT(ShootingPrm, ParameterSelector, 88);
KVX_AT(ShootingPrm, ApertureCode, 92);
KVX_AT(ShootingPrm, ShutterSpeedCode, 94);
KVX_AT(ShootingPrm, ExposureComp, 96);
KVX_AT(ShootingPrm, FlashExposureComp, 97);
KVX_AT(ShootingPrm, Bracketing, 98);
KVX_AT(ShootingPrm, FocalLength, 104);
KVX_AT(ShootingPrm, LensFocalEnd1, 106);
KVX_AT(ShootingPrm, LensFocalEnd2, 108);
KVX_AT(ShootingPrm, FocalUnitsPerMm, 110);
KVX_AT(ShootingPrm, CustomFunc, 114);
KVX_AT(ShootingPrm, LastCustomFuncNumber, 244);
KVX_AT(ShootingPrm, LastCustomFuncSetting, 246);
KVX_AT(ShootingPrm, Contrast, 252);
KVX_AT(ShootingPrm, Sharpness, 256);
KVX_AT(ShootingPrm, Saturation, 260);
KVX_AT(ShootingPrm, OwnerName, 264);
KVX_AT(ShootingPrm, BodyNumber, 328);
KVX_STATIC_ASSERT(sizeof(KvxCustomFuncEntry) == 10, "KvxCustomFuncEntry size");
KVX_STATIC_ASSERT(sizeof(ShootingPrm) == 332, "ShootingPrm size");

KVX_AT(ImageProp, Reserved, 0);
KVX_AT(ImageProp, AltFileName, 260);
KVX_AT(ImageProp, FileName, 520);
KVX_AT(ImageProp, ModelName, 780);
KVX_AT(ImageProp, ShotTime, 844);
KVX_AT(ImageProp, ShootingMode, 848);
KVX_AT(ImageProp, TvString, 850);
KVX_AT(ImageProp, AvString, 882);
KVX_AT(ImageProp, MeteringMode, 914);
KVX_AT(ImageProp, ExpCompString, 916);
KVX_AT(ImageProp, BracketString, 948);
KVX_AT(ImageProp, IsoKind, 980);
KVX_AT(ImageProp, Iso, 984);
KVX_AT(ImageProp, LensToWhole, 986);
KVX_AT(ImageProp, LensToTenths, 988);
KVX_AT(ImageProp, LensFromWhole, 990);
KVX_AT(ImageProp, LensFromTenths, 992);
KVX_AT(ImageProp, FocalWhole, 994);
KVX_AT(ImageProp, FocalTenths, 996);
KVX_AT(ImageProp, DigitalZoomMode, 998);
KVX_AT(ImageProp, DigitalZoomDivisor, 1000);
KVX_AT(ImageProp, DigitalZoomDividend, 1002);
KVX_AT(ImageProp, ImageWidth, 1004);
KVX_AT(ImageProp, ImageHeight, 1006);
KVX_AT(ImageProp, ImageQuality, 1008);
KVX_AT(ImageProp, FlashFired, 1010);
KVX_AT(ImageProp, FlashCompString, 1012);
KVX_AT(ImageProp, FlashMode, 1044);
KVX_AT(ImageProp, FlashSync, 1046);
KVX_AT(ImageProp, WhiteBalance, 1048);
KVX_AT(ImageProp, AfModeKind, 1050);
KVX_AT(ImageProp, AfMode, 1054);
KVX_AT(ImageProp, AfPoint, 1056);
KVX_AT(ImageProp, Contrast, 1058);
KVX_AT(ImageProp, Sharpness, 1060);
KVX_AT(ImageProp, Saturation, 1062);
KVX_AT(ImageProp, FileSize, 1064);
KVX_AT(ImageProp, SerialNumber, 1068);
KVX_AT(ImageProp, DirNumber, 1072);
KVX_AT(ImageProp, FileNumber, 1074);
KVX_AT(ImageProp, CustomFuncHeading, 1076);
KVX_AT(ImageProp, CustomFunc, 1078);
KVX_AT(ImageProp, DriveMode, 1104);
KVX_AT(ImageProp, OwnerName, 1106);
KVX_AT(ImageProp, HasBodyNumber, 1170);
KVX_AT(ImageProp, BodyNumber, 1174);
KVX_AT(ImageProp, ImageStabilizer, 1178);
KVX_AT(ImageProp, IsMovie, 1180);
KVX_AT(ImageProp, MovieSeconds, 1184);
KVX_AT(ImageProp, MovieTenths, 1186);
KVX_AT(ImageProp, FrameRate, 1188);
KVX_AT(ImageProp, FlashType, 1190);
KVX_AT(ImageProp, Macro, 1192);
KVX_AT(ImageProp, Landscape, 1194);
KVX_STATIC_ASSERT(sizeof(ImageProp) == 1196, "ImageProp size");

KVX_AT(ShotRecord, ShotTime, 0);
KVX_AT(ShotRecord, SerialNumber, 4);
KVX_AT(ShotRecord, OwnerName, 8);

KVX_AT(ExposureRecord, Av, 0);
KVX_AT(ExposureRecord, Tv, 4);
KVX_AT(ExposureRecord, ExpComp, 8);
KVX_AT(ExposureRecord, FlashValue, 12);
KVX_AT(ExposureRecord, SelfTimer, 16);
KVX_AT(ExposureRecord, MacroFlag, 18);

KVX_AT(ImageRecord, Kind, 32);
KVX_AT(ImageRecord, Width, 53);
KVX_AT(ImageRecord, Height, 55);

KVX_AT(MovieRecord, Kind, 32);
KVX_AT(MovieRecord, Width, 36);
KVX_AT(MovieRecord, Height, 38);
KVX_AT(MovieRecord, FrameRate, 48);
KVX_AT(MovieRecord, FrameCount, 50);

KVX_AT(PropSource, Context, 0 * sizeof(void *));
KVX_AT(PropSource, Open, 2 * sizeof(void *));
KVX_AT(PropSource, Close, 3 * sizeof(void *));
KVX_AT(PropSource, Read, 4 * sizeof(void *));
KVX_AT(PropSource, Seek, 6 * sizeof(void *));
KVX_AT(PropSource, Tell, 7 * sizeof(void *));
KVX_STATIC_ASSERT(sizeof(PropSource) == 8 * sizeof(void *), "PropSource size");
#if UINTPTR_MAX == 0xFFFFFFFFu
KVX_STATIC_ASSERT(sizeof(PropSource) == 32, "PropSource is 32 bytes on 32-bit");
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
KVX_STATIC_ASSERT(sizeof(PropSource) == 64, "PropSource is 64 bytes on 64-bit");
#endif

KVX_AT(KvxSessionOptions, Size, 0);
KVX_AT(KvxSessionOptions, Language, sizeof(void *));
KVX_AT(KvxSessionOptions, Encoding, 2 * sizeof(void *));
KVX_AT(KvxSessionOptions, DateLocale, 3 * sizeof(void *));
KVX_STATIC_ASSERT(sizeof(KvxSessionOptions) == 4 * sizeof(void *), "KvxSessionOptions size");
KVX_STATIC_ASSERT(offsetof(KvxSessionOptions, DateLocale) + sizeof(const char *) ==
                      KVX_SESSION_OPTIONS_SIZE_1_1,
                  "the 1.1 options end with DateLocale");

KVX_AT(KvxRow, Index, 0);
KVX_AT(KvxRow, NameId, 4);
KVX_AT(KvxRow, ValueId, 8);
KVX_AT(KvxRow, UnitId, 12);
KVX_AT(KvxRow, Name, 16);
KVX_AT(KvxRow, Value, 16 + sizeof(void *));
KVX_AT(KvxRow, Unit, 16 + 2 * sizeof(void *));
KVX_AT(KvxRow, NameLength, 16 + 3 * sizeof(void *));
KVX_AT(KvxRow, ValueLength, 20 + 3 * sizeof(void *));
KVX_AT(KvxRow, UnitLength, 24 + 3 * sizeof(void *));
#if UINTPTR_MAX == 0xFFFFFFFFu
KVX_STATIC_ASSERT(sizeof(KvxSessionOptions) == 16, "KvxSessionOptions is 16 bytes on 32-bit");
KVX_STATIC_ASSERT(KVX_SESSION_OPTIONS_SIZE_1_1 == 16, "the 1.1 options are 16 bytes on 32-bit");
KVX_STATIC_ASSERT(sizeof(KvxRow) == 40, "KvxRow is 40 bytes on 32-bit");
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
KVX_STATIC_ASSERT(sizeof(KvxSessionOptions) == 32, "KvxSessionOptions is 32 bytes on 64-bit");
KVX_STATIC_ASSERT(KVX_SESSION_OPTIONS_SIZE_1_1 == 32, "the 1.1 options are 32 bytes on 64-bit");
KVX_STATIC_ASSERT(sizeof(KvxRow) == 56, "KvxRow is 56 bytes on 64-bit");
#endif

#undef KVX_AT
#undef KVX_STATIC_ASSERT

#endif /* KVPROPST_H */
