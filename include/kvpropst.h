/*
 * KvPropSt: display texts for the settings and properties of camera pictures.
 *
 * Plain C interface. Records are little-endian binary layouts fixed byte by
 * byte; every offset is checked below at compile time. Texts are narrow and
 * zero-terminated; buffer sizes count the terminating zero.
 *
 * All state (the two display tables and their texts) is process-wide and
 * unguarded: call the library from one thread at a time.
 */
#ifndef KVPROPST_H
#define KVPROPST_H

#include <stddef.h>
#include <stdint.h>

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

#pragma pack(push, 2)

/* One custom-function entry; only Number and Setting are read. */
typedef struct KvxCustomFuncEntry {
    uint16_t Number;  /* 1 to 13; 65535 = empty entry */
    uint16_t Setting; /* key into that function's settings */
    uint8_t Unused[6];
} KvxCustomFuncEntry;

typedef struct ShootingPrm {
    char ModelName[64];         /*   0: zero-terminated model name */
    uint8_t Reserved64;         /*  64 */
    uint8_t ImageQuality;       /*  65 */
    uint8_t RecordingFormat;    /*  66: 2 = raw */
    uint8_t ImageSize;          /*  67 */
    uint8_t Reserved68[2];      /*  68 */
    uint8_t FlashMode;          /*  70 */
    uint8_t Beep;               /*  71 */
    uint8_t ExposureMode;       /*  72 */
    uint8_t SceneMode;          /*  73: 255 = not given */
    uint8_t DriveMode;          /*  74 */
    uint8_t Reserved75;         /*  75 */
    uint8_t MeteringMode;       /*  76 */
    uint8_t Reserved77;         /*  77 */
    uint16_t FocusPoint;        /*  78 */
    uint8_t WhiteBalance;       /*  80 */
    uint8_t Reserved81;         /*  81 */
    uint8_t AfMode;             /*  82 */
    uint8_t Reserved83[5];      /*  83 */
    uint16_t ParameterSelector; /* 88: 65535 = no picture parameters */
    uint8_t Reserved90[2];      /*  90 */
    uint16_t ApertureCode;      /*  92 */
    uint16_t ShutterSpeedCode;  /*  94 */
    uint8_t ExposureComp;       /*  96 */
    uint8_t FlashExposureComp;  /*  97 */
    uint8_t Bracketing;         /*  98 */
    uint8_t Reserved99[5];      /*  99 */
    uint16_t FocalLength;       /* 104: focal units; 65535 = not given */
    uint16_t LensFocalEnd1;     /* 106: focal units; 65535 = not given */
    uint16_t LensFocalEnd2;     /* 108: focal units; 65535 = not given */
    uint16_t FocalUnitsPerMm;   /* 110 */
    uint8_t Reserved112[2];     /* 112 */
    /* 114: entries 0 to 12 at 10-byte steps; entry 13 at 244 is cut short
     * by the contrast field, so its two words stand on their own. */
    KvxCustomFuncEntry CustomFunc[13];
    uint16_t LastCustomFuncNumber;  /* 244 */
    uint16_t LastCustomFuncSetting; /* 246 */
    uint8_t Reserved248[4];         /* 248 */
    int32_t Contrast;               /* 252: -1 low, 0 normal, 1 high */
    int32_t Sharpness;              /* 256 */
    int32_t Saturation;             /* 260 */
    char OwnerName[64];             /* 264: empty = not given */
    uint32_t BodyNumber;            /* 328: 0xFFFFFFFF = not given */
} ShootingPrm;

/* ------------------------------------------------------------------ */
/* Image properties: written by KvxMakeImageProp, read by              */
/* KvxSetImageProp, 1196 bytes packed to 2.                            */
/* ------------------------------------------------------------------ */

typedef struct ImageProp {
    char Reserved[260];           /*    0: never read or written */
    char AltFileName[260];        /*  260 */
    char FileName[260];           /*  520 */
    char ModelName[64];           /*  780 */
    int32_t ShotTime;             /*  844: Unix time */
    uint16_t ShootingMode;        /*  848 */
    char TvString[32];            /*  850 */
    char AvString[32];            /*  882 */
    uint16_t MeteringMode;        /*  914 */
    char ExpCompString[32];       /*  916 */
    char BracketString[32];       /*  948 */
    uint32_t IsoKind;             /*  980: 1 = Iso is a speed code */
    uint16_t Iso;                 /*  984 */
    uint16_t LensToWhole;         /*  986 */
    uint16_t LensToTenths;        /*  988 */
    uint16_t LensFromWhole;       /*  990 */
    uint16_t LensFromTenths;      /*  992 */
    uint16_t FocalWhole;          /*  994 */
    uint16_t FocalTenths;         /*  996 */
    uint16_t DigitalZoomMode;     /*  998 */
    uint16_t DigitalZoomDivisor;  /* 1000 */
    uint16_t DigitalZoomDividend; /* 1002 */
    uint16_t ImageWidth;          /* 1004 */
    uint16_t ImageHeight;         /* 1006 */
    uint16_t ImageQuality;        /* 1008 */
    uint16_t FlashFired;          /* 1010 */
    char FlashCompString[32];     /* 1012 */
    uint16_t FlashMode;           /* 1044 */
    uint16_t FlashSync;           /* 1046 */
    uint16_t WhiteBalance;        /* 1048 */
    uint32_t AfModeKind;          /* 1050: 1 = AfMode of the second kind */
    uint16_t AfMode;              /* 1054 */
    uint16_t AfPoint;             /* 1056 */
    uint16_t Contrast;            /* 1058: 0x7FFF = none */
    uint16_t Sharpness;           /* 1060 */
    uint16_t Saturation;          /* 1062 */
    uint32_t FileSize;            /* 1064 */
    int32_t SerialNumber;         /* 1068: -1 = none */
    uint16_t DirNumber;           /* 1072 */
    uint16_t FileNumber;          /* 1074 */
    uint16_t CustomFuncHeading;   /* 1076: 0 = shown, 65535 = absent */
    uint16_t CustomFunc[13];      /* 1078 */
    uint16_t DriveMode;           /* 1104 */
    char OwnerName[64];           /* 1106 */
    uint32_t HasBodyNumber;       /* 1170 */
    uint32_t BodyNumber;          /* 1174 */
    uint16_t ImageStabilizer;     /* 1178 */
    uint32_t IsMovie;             /* 1180 */
    uint16_t MovieSeconds;        /* 1184 */
    uint16_t MovieTenths;         /* 1186 */
    uint16_t FrameRate;           /* 1188 */
    uint16_t FlashType;           /* 1190 */
    uint16_t Macro;               /* 1192 */
    uint16_t Landscape;           /* 1194 */
} ImageProp;

/* ------------------------------------------------------------------ */
/* The builder's input records (read only).                            */
/* ------------------------------------------------------------------ */

typedef struct ShotRecord {
    int32_t ShotTime;     /* 0: Unix time */
    int32_t SerialNumber; /* 4 */
    char OwnerName[64];   /* 8: zero-terminated */
} ShotRecord;

typedef struct ExposureRecord {
    float Av;           /*  0: APEX aperture value; -1.0 = none */
    float Tv;           /*  4: APEX time value; 100.0 = none */
    float ExpComp;      /*  8: steps; whole part 100 = none */
    float FlashValue;   /* 12: -1.0 unknown, 0.0 not fired */
    uint16_t SelfTimer; /* 16 */
    uint8_t MacroFlag;  /* 18: 255 = none */
    uint8_t Reserved19; /* 19: not read */
} ExposureRecord;

#pragma pack(pop)
#pragma pack(push, 1)

typedef struct ImageRecord {
    uint8_t Reserved0[32];
    uint8_t Kind; /* 32 */
    uint8_t Reserved33[20];
    uint16_t Width;  /* 53 */
    uint16_t Height; /* 55 */
} ImageRecord;

typedef struct MovieRecord {
    uint8_t Reserved0[32];
    uint8_t Kind; /* 32: 0 = not a movie */
    uint8_t Reserved33[3];
    uint16_t Width;  /* 36 */
    uint16_t Height; /* 38 */
    uint8_t Reserved40[8];
    uint16_t FrameRate;  /* 48 */
    uint16_t FrameCount; /* 50 */
} MovieRecord;

#pragma pack(pop)

/* ------------------------------------------------------------------ */
/* Property streams: operations the caller implements.                 */
/* Each operation stores 0 in *error on success, anything else on      */
/* failure, on every call.                                             */
/* ------------------------------------------------------------------ */

#define KVX_SEEK_SET 1
#define KVX_SEEK_END 3

typedef int32_t(KVX_CALL *KvxOpenFn)(void *context, int32_t mode, int32_t *error);
typedef int32_t(KVX_CALL *KvxCloseFn)(void *context, int32_t *error);
typedef int32_t(KVX_CALL *KvxReadFn)(void *context, void *buffer, uint32_t *count, int32_t *error);
typedef int32_t(KVX_CALL *KvxSeekFn)(void *context, int32_t origin, int32_t offset, int32_t *error);
typedef uint32_t(KVX_CALL *KvxTellFn)(void *context, int32_t *error);

/* Eight address-wide words: 32 bytes on a 32-bit build, 64 on a 64-bit one. */
typedef struct PropSource {
    void *Context; /* passed unchanged to every operation */
    void *Unused1;
    KvxOpenFn Open;
    KvxCloseFn Close;
    KvxReadFn Read;
    void *Unused5;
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
/* Exported functions.                                                 */
/* ------------------------------------------------------------------ */

/* Getters: the length of the text written, 0 when the column is empty
 * (buffer untouched), and -1 from the value getters past the last row. */
KVX_API int32_t KVX_CALL KvxGetStrImageProp(int32_t row, char *text, int32_t size);
KVX_API int32_t KVX_CALL KvxGetStrImagePropUnit(int32_t row, char *text, int32_t size);
KVX_API int32_t KVX_CALL KvxGetStrImagePropVal(int32_t row, char *text, int32_t size);
KVX_API int32_t KVX_CALL KvxGetStrShootingPrm(int32_t row, char *text, int32_t size);
KVX_API int32_t KVX_CALL KvxGetStrShootingPrmUnit(int32_t row, char *text, int32_t size);
KVX_API int32_t KVX_CALL KvxGetStrShootingPrmVal(int32_t row, char *text, int32_t size);

/* Fills *imageProp; -1 when shotRecord, modelName or imageProp is null. */
KVX_API int32_t KVX_CALL KvxMakeImageProp(
    const ShotRecord *shotRecord, const ExposureRecord *exposureRecord, const char *modelName,
    const ImageRecord *imageRecord, const MovieRecord *movieRecord, const PropSource *source1,
    const PropSource *source2, const PropSource *source3, const PropSource *source4,
    const char *altFileName, const char *fileName, const char *fileName2, int32_t time1,
    int32_t time2, uint32_t imageFileSize, uint32_t movieFileSize, int32_t dirNumber,
    int32_t fileNumber, ImageProp *imageProp);

/* Set calls: always 0. A null record leaves the table without values. */
KVX_API int32_t KVX_CALL KvxSetImageProp(const ImageProp *record);
KVX_API int32_t KVX_CALL KvxSetShootingPrm(const ShootingPrm *record);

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

#undef KVX_AT
#undef KVX_STATIC_ASSERT

#endif /* KVPROPST_H */
