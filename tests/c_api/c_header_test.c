/* The public header compiles as C, with its layout checks, and links; the
 * getters leave the caller's buffer as the header says for each result, the
 * session functions answer as it says, and so do the records "not given"
 * and the result texts. */
#include "kvpropst.h"

#include <stdio.h>
#include <string.h>

/* Runs tables of cases against the C interface and prints each mismatch to stderr; main turns the
   combined outcome into the exit code. The buffer getters read a record shared by the whole
   process, so the cases for the initial state must run before the first KvxSet call, and each
   later table runs right after its record is set. Session checks open their own sessions and
   compare whole rows. Checks are joined as "check && good", with the call on the left, so that one
   failure does not stop the later checks. */
typedef int32_t(KVX_CALL *Getter)(int32_t row, char *text, int32_t size);

/* What a getter leaves in the buffer. */
typedef enum Buffer {
    UNTOUCHED,   /* every byte as the caller left it */
    EMPTY,       /* text[0] is 0, every other byte as it was */
    TEXT,        /* the text and its zero, every other byte as it was */
    TEXT_ZEROED, /* the text, then zero bytes up to size */
} Buffer;

/* One getter call and its expected outcome. The size passed to the getter must not exceed ROOM,
   the real length of the buffer in Check. A null text counts as length 0 and suits UNTOUCHED and
   EMPTY, which do not read it. */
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

/* Fills the whole buffer with FILL, calls the getter once, then works out the expected value of
   every byte, those beyond the given size included. A write past the size therefore shows up as a
   lost 'x'. With a wrong result it returns at once and does not look at the buffer. */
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
            /* For "Seg" with size 4, bytes 0 to 2 are the text, byte 3 is 0 and bytes 4 to 63 are
               still 'x'. */
            expected = i < length ? c->text[i] : i == length ? 0 : FILL;
            break;
        case TEXT_ZEROED:
            /* For a text of 9 characters with size 20, bytes 9 to 19 are 0 and bytes 20 to 63 are
               still 'x'. */
            expected = i < length ? c->text[i] : i < (size_t)c->size ? 0 : FILL;
            break;
        }
        good = good && text[i] == expected;
    }
    if (!good)
        fprintf(stderr, "%s: the buffer does not hold what the header says\n", c->what);
    return good;
}

/* Runs every case even after a failure, because Check stands to the left of &&; the other way
   round, the first failure would silence the rest. */
static int CheckAll(const Case *cases, size_t count) {
    int good = 1;
    size_t i;
    for (i = 0; i < count; ++i)
        good = Check(&cases[i]) && good;
    return good;
}

/* Builds the record in a zeroed local and copies it out whole, so the caller's variable needs no
   initial value. The expected texts in CheckSessions and main depend on these values; change them
   together. */
static void FillShootingRecord(ShootingPrm *out) {
    ShootingPrm record;
    int k;
    memset(&record, 0, sizeof record);
    strcpy(record.ModelName, "Zentrovar T4");
    /* Shows as "P (AE programma)", value id 2001, in the shooting mode row. SceneMode 255 is that
       field's "not given". */
    record.ExposureMode = 1;
    record.SceneMode = 255;
    record.ParameterSelector = 1;
    record.Contrast = -1;
    /* With no lens data the lens row has no name, value or unit, which the "no value" cases in
       main rely on. */
    record.FocalLength = record.LensFocalEnd1 = record.LensFocalEnd2 = KVX_NONE16;
    for (k = 0; k < 13; ++k)
        record.CustomFunc[k].Number = KVX_NONE16;
    /* One entry of the thirteen is given, all the others are not. */
    record.CustomFunc[4].Number = 2;
    record.LastCustomFuncNumber = KVX_NONE16;
    record.BodyNumber = 0xFFFFFFFFu;
    /* Shows as "ON", value id 3701, in the beep row. */
    record.Beep = 1;
    *out = record;
}

static void FillImageRecord(ImageProp *out) {
    ImageProp record;
    /* Sets every bit of every field first. The text fields are then cleared one by one, since
       bytes of 0xFF would leave them without a terminating zero; a text field added to the struct
       needs the same treatment. */
    memset(&record, 0xFF, sizeof record);
    memset(record.FileName, 0, sizeof record.FileName);
    memset(record.ModelName, 0, sizeof record.ModelName);
    memset(record.TvString, 0, sizeof record.TvString);
    memset(record.AvString, 0, sizeof record.AvString);
    memset(record.ExpCompString, 0, sizeof record.ExpCompString);
    memset(record.BracketString, 0, sizeof record.BracketString);
    memset(record.FlashCompString, 0, sizeof record.FlashCompString);
    memset(record.OwnerName, 0, sizeof record.OwnerName);
    /* For these three fields 0 is a real setting and 0x7FFF is "not given", so only the contrast
       is given here. */
    record.Contrast = 0;
    record.Sharpness = record.Saturation = 0x7FFF;
    record.IsMovie = 1;
    record.MovieSeconds = 12;
    record.MovieTenths = 3;
    record.FrameRate = 15;
    record.CustomFuncHeading = 0;
    record.AfPoint = 0x1000;
    record.HasBodyNumber = 1;
    /* The upper 16 bits appear in hexadecimal and the lower 16 in decimal with five digits: 0x1A2B
       and 0x002A, which is 42, make "1A2B00042". */
    record.BodyNumber = 0x1A2B002Au;
    *out = record;
}

/* Sets the record behind the getters that take no session; sessions are given theirs separately.
   The local record goes out of scope on return, yet the getters are called afterwards. */
static void SetShootingRecord(void) {
    ShootingPrm record;
    FillShootingRecord(&record);
    KvxSetShootingPrm(&record);
}

static void SetImageRecord(void) {
    ImageProp record;
    FillImageRecord(&record);
    KvxSetImageProp(&record);
}

/* ------------------------------------------------------------------ */
/* Sessions                                                            */
/* ------------------------------------------------------------------ */

/* Options of this version followed by a field of a later one. */
typedef struct LaterOptions {
    /* Must stay the first member: CheckOpen passes its address together with a size that can cover
       the whole of LaterOptions. */
    KvxSessionOptions options;
    uint32_t later;
} LaterOptions;

/* The size is what the caller claims in Size, not what is really allocated; CheckOpen always
   supplies a full LaterOptions, so a claim up to that length stays within real memory. */
typedef struct OpenCase {
    const char *what;
    uint32_t size; /* 0: sizeof(KvxSessionOptions) */
    const char *language;
    int32_t encoding;
    const char *dateLocale;
    uint32_t later;
    int32_t result;
} OpenCase;

static int CheckOpen(const OpenCase *c) {
    LaterOptions record;
    KvxSession *session = (KvxSession *)&record; /* a failed open must clear it */
    int32_t result;
    /* Clears padding as well as fields. With the size of LaterOptions the library is given bytes
       beyond its own options, and stray values there could be taken for a set field. */
    memset(&record, 0, sizeof record);
    record.options.Size = c->size != 0 ? c->size : (uint32_t)sizeof(KvxSessionOptions);
    record.options.Language = c->language;
    record.options.Encoding = c->encoding;
    record.options.DateLocale = c->dateLocale;
    record.later = c->later;
    result = KvxOpenSession(&record.options, &session);
    /* Closes only a session that was really opened. After a failure the variable might still hold
       the address of the local record, which must not reach KvxCloseSession. */
    KvxCloseSession(result == KVX_OK ? session : NULL);
    /* The second test demands that the session is null exactly when the call fails: an error with
       a session left in place is wrong, and so is success with a null one. */
    if (result != c->result || (result != KVX_OK) != (session == NULL)) {
        fprintf(stderr, "%s: KvxOpenSession gave %d, not %d\n", c->what, (int)result,
                (int)c->result);
        return 0;
    }
    return 1;
}

/* An id of -1 goes with a part that is absent and has an empty text. A value taken from the record
   as text has id 0, even when it is empty, as for the owner. */
typedef struct RowCase {
    const char *what;
    int32_t table, row;
    int32_t nameId;
    const char *name;
    int32_t valueId;
    const char *value;
    int32_t unitId;
    const char *unit;
} RowCase;

/* The length is counted in bytes without the final zero. "Modalit\xC3\xA0 scatto" has 15
   characters but 16 bytes, because its accented letter takes two in UTF-8. */
static int SameText(const char *text, int32_t length, const char *expected) {
    return text != NULL && strcmp(text, expected) == 0 && length == (int32_t)strlen(expected);
}

/* Compares one row in full: its index, the three ids, and the three texts with their lengths. The
   session must already hold the record the case was written for. */
static int CheckRow(const KvxSession *session, const RowCase *c) {
    KvxRow row;
    memset(&row, 0, sizeof row);
    if (KvxSessionGetRow(session, c->table, c->row, &row) != KVX_OK || row.Index != c->row ||
        row.NameId != c->nameId || row.ValueId != c->valueId || row.UnitId != c->unitId ||
        !SameText(row.Name, row.NameLength, c->name) ||
        !SameText(row.Value, row.ValueLength, c->value) ||
        !SameText(row.Unit, row.UnitLength, c->unit)) {
        fprintf(stderr, "%s: the row is not as expected\n", c->what);
        return 0;
    }
    return 1;
}

/* Field by field: the record has padding on 64-bit targets. */
static int SameRow(const KvxRow *a, const KvxRow *b) {
    /* Texts are compared by pointer, not by content: both calls have to hand out the same stored
       text, not equal copies. */
    return a->Index == b->Index && a->NameId == b->NameId && a->ValueId == b->ValueId &&
           a->UnitId == b->UnitId && a->Name == b->Name && a->Value == b->Value &&
           a->Unit == b->Unit && a->NameLength == b->NameLength &&
           a->ValueLength == b->ValueLength && a->UnitLength == b->UnitLength;
}

/* The rows KvxSessionGetRows hands out are KvxSessionGetRow's, and it
 * writes no row past its capacity. */
static int CheckRows(const KvxSession *session, int32_t table, int32_t count) {
    /* Sized for the image table and used for both, so the count passed in must not exceed
       KVX_IMAGE_ROW_END. */
    KvxRow rows[KVX_IMAGE_ROW_END + 1];
    KvxRow one;
    int32_t i;
    int good = 1;
    memset(rows, 0x5A, sizeof rows);
    /* A null array with capacity 0 is a valid way to ask for the count alone. */
    good = KvxSessionGetRows(session, table, NULL, 0) == count && good;
    /* With capacity 3 the result is still the full count, while rows[3] must keep the 0x5A
       pattern. A caller can thus tell that its array was too small. */
    good = KvxSessionGetRows(session, table, rows, 3) == count && good;
    good = rows[3].Index == 0x5A5A5A5A && good;
    good = KvxSessionGetRows(session, table, rows, count) == count && good;
    for (i = 0; i < count; ++i) {
        good =
            KvxSessionGetRow(session, table, i, &one) == KVX_OK && SameRow(&one, &rows[i]) && good;
    }
    if (!good)
        fprintf(stderr, "table %d: KvxSessionGetRows does not hand out the rows\n", (int)table);
    return good;
}

static int CheckSessions(void) {
    /* Size rules are tried at both ends. A longer record opens as long as its extra field is 0 and
       is refused once that is 1; the 1.1 size opens, and one byte less is refused. Language names
       are accepted in upper case, and a date locale with a path in it is refused as an unknown
       locale. */
    static const OpenCase opens[] = {
        {"the defaults spelt out", 0, NULL, KVX_ENCODING_UTF8, NULL, 0, KVX_OK},
        {"another language and encoding", 0, "en", KVX_ENCODING_SYSTEM, NULL, 0, KVX_OK},
        {"a later version's options, its field unset", sizeof(LaterOptions), "", 0, NULL, 0,
         KVX_OK},
        {"a later version's options, its field set", sizeof(LaterOptions), NULL, 0, NULL, 1,
         KVX_ERROR_ARGUMENT},
        {"the options of 1.1", KVX_SESSION_OPTIONS_SIZE_1_1, "en", 0, NULL, 0, KVX_OK},
        {"options smaller than 1.1's", KVX_SESSION_OPTIONS_SIZE_1_1 - 1, NULL, 0, NULL, 0,
         KVX_ERROR_ARGUMENT},
        {"an unknown encoding", 0, NULL, 2, NULL, 0, KVX_ERROR_ARGUMENT},
        {"an unknown language", 0, "xx", 0, NULL, 0, KVX_ERROR_LANGUAGE},
        {"a language in upper case", 0, "IT", 0, NULL, 0, KVX_OK},
        {"a date locale with a path", 0, NULL, 0, "../it_IT", 0, KVX_ERROR_LOCALE},
    };
    /* These run while only the shooting record is set, in a session opened in Italian. The lens
       case covers a row whose fields are not given: all its ids are -1 and all its texts empty. */
    static const RowCase shooting[] = {
        {"mapped row", KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_SHOOTING_MODE, 1000,
         "Modalit\xC3\xA0 scatto", 2001, "P (AE programma)", -1, ""},
        {"mapped heading", KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_PARAMETERS, 1016, "Parametri", -1,
         "", -1, ""},
        {"row without value", KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_LENS, -1, "", -1, "", -1, ""},
        {"on and off", KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_BEEP, 1020, "Segnale acustico", 3701,
         "ON", -1, ""},
    };
    /* These run after the image record is set. The last case reads the shooting table again, to
       show that setting one record does not disturb the other. */
    static const RowCase image[] = {
        {"text row", KVX_TABLE_IMAGE, KVX_IMAGE_ROW_BODY_NUMBER, 1019, "Corpo fotocamera N.", 0,
         "1A2B00042", -1, ""},
        {"empty text row", KVX_TABLE_IMAGE, KVX_IMAGE_ROW_OWNER, 1018, "Proprietario fotocamera", 0,
         "", -1, ""},
        {"text heading", KVX_TABLE_IMAGE, KVX_IMAGE_ROW_MOVIE, 1057, "Filmato", -1, "", -1, ""},
        {"shooting table left as it was", KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_BEEP, 1020,
         "Segnale acustico", 3701, "ON", -1, ""},
    };
    /* Applies once the image record has been taken away: even the name of the row is gone, not
       just its value. */
    static const RowCase none[] = {
        {"no record", KVX_TABLE_IMAGE, KVX_IMAGE_ROW_BODY_NUMBER, -1, "", -1, "", -1, ""},
    };
    KvxSessionOptions options;
    KvxSession *session = NULL;
    ShootingPrm shootingRecord;
    ImageProp imageRecord;
    KvxRow row;
    size_t i;
    int good = 1;

    good = strcmp(KvxGetVersion(), KVPROPST_VERSION) == 0 && good;
    /* Italian has to come first in the list, followed by a space, and English somewhere after a
       space. */
    good = strncmp(KvxGetLanguages(), "it ", 3) == 0 && strstr(KvxGetLanguages(), " en") && good;
    good = KvxOpenSession(NULL, NULL) == KVX_ERROR_ARGUMENT && good;
    if (!good)
        fputs("the version, the languages or a null session pointer\n", stderr);
    for (i = 0; i < sizeof opens / sizeof opens[0]; ++i)
        good = CheckOpen(&opens[i]) && good;

    memset(&options, 0, sizeof options);
    options.Size = sizeof options;
    options.Language = "it";
    if (KvxOpenSession(&options, &session) != KVX_OK) {
        fputs("KvxOpenSession failed\n", stderr);
        return 0;
    }
    FillShootingRecord(&shootingRecord);
    FillImageRecord(&imageRecord);
    /* The shooting rows are checked before the image record is set, so they cannot depend on it. */
    good = KvxSessionSetShootingPrm(session, &shootingRecord) == KVX_OK && good;
    for (i = 0; i < sizeof shooting / sizeof shooting[0]; ++i)
        good = CheckRow(session, &shooting[i]) && good;
    good = KvxSessionSetImageProp(session, &imageRecord) == KVX_OK && good;
    for (i = 0; i < sizeof image / sizeof image[0]; ++i)
        good = CheckRow(session, &image[i]) && good;
    /* The END constant of a table equals its row count, so valid rows run from 0 to END - 1. */
    good = CheckRows(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_END) && good;
    good = CheckRows(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END) && good;

    /* None of the calls below may write to the row: its Index must still be 0x5A5A5A5A at the end. */
    memset(&row, 0x5A, sizeof row);
    /* A row outside the table, -1 included, gives KVX_END, while an unknown table, a null pointer
       or a negative capacity gives KVX_ERROR_ARGUMENT. A null array is refused here because the
       capacity is 1; CheckRows passes one with capacity 0 and gets the count. */
    if (KvxSessionGetRow(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END, &row) != KVX_END ||
        KvxSessionGetRow(session, KVX_TABLE_IMAGE, -1, &row) != KVX_END ||
        KvxSessionGetRow(session, 2, 0, &row) != KVX_ERROR_ARGUMENT ||
        KvxSessionGetRow(session, KVX_TABLE_IMAGE, 0, NULL) != KVX_ERROR_ARGUMENT ||
        KvxSessionGetRows(session, KVX_TABLE_IMAGE, &row, -1) != KVX_ERROR_ARGUMENT ||
        KvxSessionGetRows(session, KVX_TABLE_IMAGE, NULL, 1) != KVX_ERROR_ARGUMENT ||
        KvxSessionGetRows(NULL, KVX_TABLE_IMAGE, &row, 1) != KVX_ERROR_ARGUMENT ||
        KvxSessionSetImageProp(NULL, &imageRecord) != KVX_ERROR_ARGUMENT ||
        KvxSessionSetShootingPrm(NULL, &shootingRecord) != KVX_ERROR_ARGUMENT ||
        row.Index != 0x5A5A5A5A) {
        fputs("a row outside the table or a bad argument\n", stderr);
        good = 0;
    }
    /* A null record is accepted and removes the one set before, unlike a null session, which is an
       error. */
    good = KvxSessionSetImageProp(session, NULL) == KVX_OK && good;
    for (i = 0; i < sizeof none / sizeof none[0]; ++i)
        good = CheckRow(session, &none[i]) && good;
    KvxCloseSession(session);
    /* Closing no session must do nothing. */
    KvxCloseSession(NULL);
    return good;
}

/* ------------------------------------------------------------------ */
/* Records "not given", and the result texts                           */
/* ------------------------------------------------------------------ */

/* A record "not given" field by field, and every other byte 0. */
static int CheckNotGivenFields(void) {
    ShootingPrm shooting, zero;
    ImageProp image, expected;
    int good = 1, k;
    /* Any byte the Init call leaves unwritten stays 0x5A and makes the comparison fail. */
    memset(&shooting, 0x5A, sizeof shooting);
    KvxInitShootingPrm(&shooting);
    memset(&zero, 0, sizeof zero);
    zero.SceneMode = 255;
    zero.ParameterSelector = zero.FocalLength = KVX_NONE16;
    zero.LensFocalEnd1 = zero.LensFocalEnd2 = KVX_NONE16;
    for (k = 0; k < 13; ++k)
        zero.CustomFunc[k].Number = KVX_NONE16;
    zero.LastCustomFuncNumber = KVX_NONE16;
    zero.BodyNumber = 0xFFFFFFFFu;
    /* memcmp covers padding too, so the expected record is built on zeroed memory and the Init
       call has to write every byte. A new field whose "not given" is not 0 must be added above. */
    good = memcmp(&shooting, &zero, sizeof zero) == 0 && good;

    memset(&image, 0x5A, sizeof image);
    KvxInitImageProp(&image);
    memset(&expected, 0, sizeof expected);
    expected.ShotTime = expected.SerialNumber = -1;
    expected.ShootingMode = expected.MeteringMode = expected.Iso = KVX_NONE16;
    expected.LensToWhole = expected.LensFromWhole = expected.FocalWhole = KVX_NONE16;
    expected.DigitalZoomMode = expected.ImageQuality = expected.FlashFired = KVX_NONE16;
    expected.FlashMode = expected.FlashSync = expected.WhiteBalance = KVX_NONE16;
    expected.AfMode = expected.AfPoint = expected.DirNumber = KVX_NONE16;
    expected.CustomFuncHeading = expected.DriveMode = expected.ImageStabilizer = KVX_NONE16;
    expected.FlashType = expected.Macro = expected.Landscape = KVX_NONE16;
    /* These three use 0x7FFF instead of KVX_NONE16, the value the other fields here use. */
    expected.Contrast = expected.Sharpness = expected.Saturation = 0x7FFF;
    for (k = 0; k < 13; ++k)
        expected.CustomFunc[k] = KVX_NONE16;
    good = memcmp(&image, &expected, sizeof expected) == 0 && good;

    /* Null is accepted and ignored; the test only needs to survive the calls. */
    KvxInitShootingPrm(NULL);
    KvxInitImageProp(NULL);
    if (!good)
        fputs("KvxInitShootingPrm or KvxInitImageProp: a field is not its \"not given\"\n", stderr);
    return good;
}

/* The rows that show for a record "not given": those whose fields have no
 * such value, and the image rows that always show. */
static const int32_t ShownShootingRows[] = {
    KVX_SHOOTING_ROW_AF_MODE,    KVX_SHOOTING_ROW_FLASH_COMP, KVX_SHOOTING_ROW_EXPOSURE_COMP,
    KVX_SHOOTING_ROW_BRACKETING, KVX_SHOOTING_ROW_METERING,   KVX_SHOOTING_ROW_WHITE_BALANCE,
    KVX_SHOOTING_ROW_FLASH,      KVX_SHOOTING_ROW_IMAGE_SIZE, KVX_SHOOTING_ROW_DRIVE_MODE,
    KVX_SHOOTING_ROW_BEEP,
};
/* The image rows that show with nothing given: file size and owner. Shooting rows show more, since
   several of their fields have 0 as an ordinary value. */
static const int32_t ShownImageRows[] = {KVX_IMAGE_ROW_FILE_SIZE, KVX_IMAGE_ROW_OWNER};

/* Returns exactly 1 or 0, never another non-zero value, because CheckShownRows compares it with
   the outcome of ||. */
static int Listed(const int32_t *rows, size_t count, int32_t row) {
    size_t i;
    for (i = 0; i < count; ++i) {
        if (rows[i] == row)
            return 1;
    }
    return 0;
}

/* Each row of a table shows (has a text) exactly when it is listed. */
static int CheckShownRows(const char *what, Getter name, Getter value, Getter unit,
                          const KvxSession *session, int32_t table, const int32_t *shown,
                          size_t count) {
    KvxRow rows[KVX_IMAGE_ROW_END];
    /* The result is the full row count even if the array is shorter, so the loop below stays in
       bounds only while neither table has more than KVX_IMAGE_ROW_END rows. */
    const int32_t end = KvxSessionGetRows(session, table, rows, KVX_IMAGE_ROW_END);
    int32_t row;
    int good = 1;
    for (row = 0; row < end; ++row) {
        /* Starts the buffers empty, since a getter leaves its buffer untouched for a row without a
           text; otherwise old bytes would count as shown. */
        char texts[3][ROOM] = {"", "", ""};
        const int listed = Listed(shown, count, row);
        name(row, texts[0], ROOM);
        value(row, texts[1], ROOM);
        unit(row, texts[2], ROOM);
        /* Checks both ways to read a row, the buffer getters and the session's rows. One text
           among name, value and unit is enough for a row to show. */
        if ((texts[0][0] || texts[1][0] || texts[2][0]) != listed ||
            (rows[row].NameLength || rows[row].ValueLength || rows[row].UnitLength) != listed) {
            fprintf(stderr, "%s, row %d: %s\n", what, (int)row,
                    listed ? "shows nothing" : "shows a value of a field not given");
            good = 0;
        }
    }
    return good;
}

static int CheckNotGivenRows(void) {
    ShootingPrm shooting;
    ImageProp image;
    KvxSession *session;
    int good = 1;
    if (KvxOpenSession(NULL, &session) != KVX_OK)
        return 0;
    KvxInitShootingPrm(&shooting);
    KvxInitImageProp(&image);
    /* The same record goes to the process-wide state and to the session, because CheckShownRows
       compares both with one list. */
    KvxSetShootingPrm(&shooting);
    KvxSessionSetShootingPrm(session, &shooting);
    good = CheckShownRows("shooting", KvxGetStrShootingPrm, KvxGetStrShootingPrmVal,
                          KvxGetStrShootingPrmUnit, session, KVX_TABLE_SHOOTING, ShownShootingRows,
                          sizeof ShownShootingRows / sizeof ShownShootingRows[0]) &&
           good;
    KvxSetImageProp(&image);
    KvxSessionSetImageProp(session, &image);
    good = CheckShownRows("image", KvxGetStrImageProp, KvxGetStrImagePropVal,
                          KvxGetStrImagePropUnit, session, KVX_TABLE_IMAGE, ShownImageRows,
                          sizeof ShownImageRows / sizeof ShownImageRows[0]) &&
           good;
    KvxCloseSession(session);
    return good;
}

/* Covers each named result and three numbers that name none, INT32_MIN among them. Those must give
   the fallback text, not null, so that a caller can print the answer unchecked. */
static int CheckResultTexts(void) {
    static const struct {
        int32_t result;
        const char *text;
    } cases[] = {
        {KVX_OK, "success"},
        {KVX_END, "past the last row"},
        {KVX_ERROR_ARGUMENT, "null or malformed argument, unknown table or option"},
        {KVX_ERROR_LANGUAGE, "no catalogue of that language in this library"},
        {KVX_ERROR_LOCALE, "the system does not know the date locale"},
        {KVX_ERROR_MEMORY, "no memory for the session"},
        {KVX_ERROR_CODESET, "no converter for the locale's codeset"},
        {1, "unknown result"},
        {-7, "unknown result"},
        {INT32_MIN, "unknown result"},
    };
    size_t i;
    int good = 1;
    for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const char *text = KvxResultText(cases[i].result);
        if (text == NULL || strcmp(text, cases[i].text) != 0) {
            fprintf(stderr, "KvxResultText(%d) is not \"%s\"\n", (int)cases[i].result,
                    cases[i].text);
            good = 0;
        }
    }
    return good;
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
    /* Expect the record of FillShootingRecord. The end of the table differs by getter: the value
       getter gives -1 and leaves the buffer alone, while name and unit give 0 and an empty text.
       Past the end or below 0 nothing is written at all. */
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
    /* Expect the record of FillImageRecord. Cutting a text row still leaves room for its zero:
       with size 8, "1A2B00042" becomes "1A2B000" with result 7, byte 7 is 0 and byte 8 onwards is
       untouched. */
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
    /* Has to come before any KvxSet call. The lens unit shows why: it is "mm" now, but the row has
       no unit once a record without lens data is set. */
    int good = CheckAll(initial, sizeof initial / sizeof initial[0]);
    SetShootingRecord();
    good = CheckAll(shooting, sizeof shooting / sizeof shooting[0]) && good;
    SetImageRecord();
    good = CheckAll(image, sizeof image / sizeof image[0]) && good;
    good = CheckSessions() && good;
    good = CheckNotGivenFields() && good;
    good = CheckNotGivenRows() && good;
    good = CheckResultTexts() && good;
    if (KvxSessionEncoding(NULL) != NULL) {
        fputs("KvxSessionEncoding names an encoding for no session\n", stderr);
        good = 0;
    }
    if (KvxGetStrShootingPrm(KVX_SHOOTING_ROW_BEEP, NULL, ROOM) != 0) {
        fputs("a null buffer does not give 0\n", stderr);
        good = 0;
    }
    /* The end is reported even without a buffer, so a loop that stops at -1 still ends; for the
       name getter above, a null buffer simply gives 0. */
    if (KvxGetStrImagePropVal(KVX_IMAGE_ROW_END, NULL, ROOM) != -1) {
        fputs("a null buffer hides the end of the table\n", stderr);
        good = 0;
    }
    {
        /* Rebuilds the version from its three numbers, so that a change to one macro alone is
           caught. CheckSessions compares the library's own answer with the same string. */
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
