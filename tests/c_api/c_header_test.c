/* The public header compiles as C, with its layout checks, and links; the
 * getters leave the caller's buffer as the header says for each result. */
#include "kvpropst.h"

#include <stdio.h>
#include <string.h>

typedef int32_t(KVX_CALL *Getter)(int32_t row, char *text, int32_t size);

/* What a getter leaves in the buffer. */
typedef enum Buffer {
    UNTOUCHED,   /* every byte as the caller left it */
    EMPTY,       /* text[0] is 0, every other byte as it was */
    TEXT,        /* the text and its zero, every other byte as it was */
    TEXT_ZEROED, /* the text, then zero bytes up to size */
} Buffer;

typedef struct Case {
    const char *what;
    Getter getter;
    int32_t row;
    int32_t size;
    int32_t result;
    Buffer buffer;
    const char *text; /* for TEXT and TEXT_ZEROED */
} Case;

enum { ROOM = 64, FILL = 'x' };

static int Check(const Case *c) {
    char text[ROOM];
    const size_t length = c->text != NULL ? strlen(c->text) : 0;
    int good = 1;
    size_t i;
    memset(text, FILL, sizeof text);
    if (c->getter(c->row, text, c->size) != c->result) {
        fprintf(stderr, "%s: result is not %d\n", c->what, (int)c->result);
        return 0;
    }
    for (i = 0; i < sizeof text; ++i) {
        char expected = FILL;
        switch (c->buffer) {
        case UNTOUCHED:
            break;
        case EMPTY:
            expected = i == 0 ? 0 : FILL;
            break;
        case TEXT:
            expected = i < length ? c->text[i] : i == length ? 0 : FILL;
            break;
        case TEXT_ZEROED:
            expected = i < length ? c->text[i] : i < (size_t)c->size ? 0 : FILL;
            break;
        }
        good = good && text[i] == expected;
    }
    if (!good)
        fprintf(stderr, "%s: the buffer does not hold what the header says\n", c->what);
    return good;
}

static int CheckAll(const Case *cases, size_t count) {
    int good = 1;
    size_t i;
    for (i = 0; i < count; ++i)
        good = Check(&cases[i]) && good;
    return good;
}

static void SetShootingRecord(void) {
    ShootingPrm record;
    int k;
    memset(&record, 0, sizeof record);
    strcpy(record.ModelName, "Zentrovar T4");
    record.ExposureMode = 1;
    record.SceneMode = 255;
    record.ParameterSelector = 1;
    record.Contrast = -1;
    record.FocalLength = record.LensFocalEnd1 = record.LensFocalEnd2 = KVX_NONE16;
    for (k = 0; k < 13; ++k)
        record.CustomFunc[k].Number = KVX_NONE16;
    record.CustomFunc[4].Number = 2;
    record.LastCustomFuncNumber = KVX_NONE16;
    record.BodyNumber = 0xFFFFFFFFu;
    record.Beep = 1;
    KvxSetShootingPrm(&record);
}

static void SetImageRecord(void) {
    ImageProp record;
    memset(&record, 0xFF, sizeof record);
    memset(record.FileName, 0, sizeof record.FileName);
    memset(record.ModelName, 0, sizeof record.ModelName);
    memset(record.TvString, 0, sizeof record.TvString);
    memset(record.AvString, 0, sizeof record.AvString);
    memset(record.ExpCompString, 0, sizeof record.ExpCompString);
    memset(record.BracketString, 0, sizeof record.BracketString);
    memset(record.FlashCompString, 0, sizeof record.FlashCompString);
    memset(record.OwnerName, 0, sizeof record.OwnerName);
    record.Contrast = 0;
    record.Sharpness = record.Saturation = 0x7FFF;
    record.IsMovie = 1;
    record.MovieSeconds = 12;
    record.MovieTenths = 3;
    record.FrameRate = 15;
    record.CustomFuncHeading = 0;
    record.AfPoint = 0x1000;
    record.HasBodyNumber = 1;
    record.BodyNumber = 0x1A2B002Au;
    KvxSetImageProp(&record);
}

int main(void) {
    /* Before any Set call: names and units, empty values. */
    static const Case initial[] = {
        {"initial shooting name", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_BEEP, ROOM, 16, TEXT,
         "Segnale acustico"},
        {"initial shooting value", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_BEEP, ROOM, 0, EMPTY,
         NULL},
        {"initial shooting unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_LENS, ROOM, 2, TEXT,
         "mm"},
        {"initial text row", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_OWNER, 20, 0, TEXT_ZEROED,
         ""},
        {"initial image heading", KvxGetStrImagePropVal, KVX_IMAGE_ROW_MOVIE, ROOM, 0, UNTOUCHED,
         NULL},
        {"initial image heading PARAMETERS", KvxGetStrImagePropVal, KVX_IMAGE_ROW_PARAMETERS, ROOM,
         0, UNTOUCHED, NULL},
        {"initial mapped heading", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_PARAMETERS, ROOM, 0,
         EMPTY, NULL},
        {"initial no name", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_CONTRAST, ROOM, 0, UNTOUCHED,
         NULL},
        {"initial no unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_BEEP, ROOM, 0, UNTOUCHED,
         NULL},
        {"initial empty name", KvxGetStrImageProp, KVX_IMAGE_ROW_MOVIE_LENGTH, ROOM, 0, EMPTY,
         NULL},
        {"initial empty unit", KvxGetStrImagePropUnit, KVX_IMAGE_ROW_AF_POINT, ROOM, 0, EMPTY,
         NULL},
        {"initial image text row", KvxGetStrImagePropVal, KVX_IMAGE_ROW_FILE_NAME, 20, 0,
         TEXT_ZEROED, ""},
    };
    static const Case shooting[] = {
        {"mapped value", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_SHOOTING_MODE, ROOM, 16, TEXT,
         "P (AE programma)"},
        {"catalogue text cut", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_BEEP, 4, 3, TEXT, "Seg"},
        {"cut to nothing", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_BEEP, 1, 0, EMPTY, NULL},
        {"size 0", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_BEEP, 0, 0, UNTOUCHED, NULL},
        {"heading PARAMETERS", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_PARAMETERS, ROOM, 0, EMPTY,
         NULL},
        {"heading CUSTOM_FUNCTIONS", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS,
         ROOM, 0, EMPTY, NULL},
        {"no name", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_CONTRAST, ROOM, 0, UNTOUCHED, NULL},
        {"no unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_BEEP, ROOM, 0, UNTOUCHED, NULL},
        {"no value: name", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_LENS, ROOM, 0, UNTOUCHED, NULL},
        {"no value: value", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_LENS, ROOM, 0, UNTOUCHED,
         NULL},
        {"no value: unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_LENS, ROOM, 0, UNTOUCHED,
         NULL},
        {"terminator name", KvxGetStrShootingPrm, KVX_SHOOTING_ROW_END, ROOM, 0, EMPTY, NULL},
        {"terminator unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_END, ROOM, 0, EMPTY, NULL},
        {"terminator value", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_END, ROOM, -1, UNTOUCHED,
         NULL},
        {"past the terminator", KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_END + 1, ROOM, -1,
         UNTOUCHED, NULL},
        {"below 0: value", KvxGetStrShootingPrmVal, -1, ROOM, -1, UNTOUCHED, NULL},
        {"below 0: name", KvxGetStrShootingPrm, -1, ROOM, 0, UNTOUCHED, NULL},
        {"past the terminator: unit", KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_END + 1, ROOM, 0,
         UNTOUCHED, NULL},
    };
    static const Case image[] = {
        {"heading CUSTOM_FUNCTIONS", KvxGetStrImagePropVal, KVX_IMAGE_ROW_CUSTOM_FUNCTIONS, ROOM, 0,
         EMPTY, NULL},
        {"heading MOVIE", KvxGetStrImagePropVal, KVX_IMAGE_ROW_MOVIE, ROOM, 0, UNTOUCHED, NULL},
        {"heading PARAMETERS", KvxGetStrImagePropVal, KVX_IMAGE_ROW_PARAMETERS, ROOM, 0, UNTOUCHED,
         NULL},
        {"self-labelled name", KvxGetStrImageProp, KVX_IMAGE_ROW_FRAME_RATE, ROOM, 0, EMPTY, NULL},
        {"unit without text", KvxGetStrImagePropUnit, KVX_IMAGE_ROW_AF_POINT, ROOM, 0, EMPTY, NULL},
        {"empty owner", KvxGetStrImagePropVal, KVX_IMAGE_ROW_OWNER, 20, 0, TEXT_ZEROED, ""},
        {"text row", KvxGetStrImagePropVal, KVX_IMAGE_ROW_BODY_NUMBER, 20, 9, TEXT_ZEROED,
         "1A2B00042"},
        {"text row cut", KvxGetStrImagePropVal, KVX_IMAGE_ROW_BODY_NUMBER, 8, 7, TEXT_ZEROED,
         "1A2B000"},
        {"terminator name", KvxGetStrImageProp, KVX_IMAGE_ROW_END, ROOM, 0, EMPTY, NULL},
        {"terminator unit", KvxGetStrImagePropUnit, KVX_IMAGE_ROW_END, ROOM, 0, EMPTY, NULL},
        {"terminator value", KvxGetStrImagePropVal, KVX_IMAGE_ROW_END, ROOM, -1, UNTOUCHED, NULL},
    };
    int good = CheckAll(initial, sizeof initial / sizeof initial[0]);
    SetShootingRecord();
    good = CheckAll(shooting, sizeof shooting / sizeof shooting[0]) && good;
    SetImageRecord();
    good = CheckAll(image, sizeof image / sizeof image[0]) && good;
    if (KvxGetStrShootingPrm(KVX_SHOOTING_ROW_BEEP, NULL, ROOM) != 0) {
        fputs("a null buffer does not give 0\n", stderr);
        good = 0;
    }
    if (KvxGetStrImagePropVal(KVX_IMAGE_ROW_END, NULL, ROOM) != -1) {
        fputs("a null buffer hides the end of the table\n", stderr);
        good = 0;
    }
    {
        char version[32];
        snprintf(version, sizeof version, "%d.%d.%d", KVPROPST_VERSION_MAJOR,
                 KVPROPST_VERSION_MINOR, KVPROPST_VERSION_PATCH);
        if (strcmp(version, KVPROPST_VERSION) != 0) {
            fprintf(stderr, "KVPROPST_VERSION \"%s\" is not %s\n", KVPROPST_VERSION, version);
            good = 0;
        }
    }
    return good ? 0 : 1;
}
