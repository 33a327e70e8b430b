/* An application as an MSVC toolchain builds it: the public header and
 * KvPropSt.lib, nothing else. No C runtime, so it brings its own entry point
 * and string helpers and reports through standard error and its exit code.
 * Its property streams are its own callbacks, called back from the DLL. */
#include "kvpropst.h"

/* Calls the library's C interface from a program without a C runtime and exits with the number of
   failed checks. It builds an image record from two in-memory streams, reads both tables through
   the global getters, which answer in Italian, then reads them again through an English session.
   The order in start matters, because the session reuses the prop and shooting records filled by
   the earlier steps. A failed check is printed to standard error and counted, and the run goes on,
   except that the session part ends early if no session opens. */
void __stdcall ExitProcess(unsigned code);
/* Declared by hand, as no Windows header is included. The signatures must match the system's:
   __stdcall decides who clears the stack on 32-bit x86, and unsigned long is the 32-bit DWORD
   there. */
void *__stdcall GetStdHandle(unsigned long which);
int __stdcall WriteFile(void *file, const void *data, unsigned long size, unsigned long *written,
                        void *overlapped);

#define STD_ERROR_HANDLE ((unsigned long)-12)

static unsigned failures;

static unsigned long Length(const char *text) {
    unsigned long n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

/* The loop stops at the first difference or at the end of a, so the last comparison is true only
   if both strings ended: "ab" against "abc" ends with 0 against 'c'. Neither pointer may be null. */
static int Same(const char *a, const char *b) {
    while (*a != 0 && *a == *b)
        ++a, ++b;
    return *a == *b;
}

static void Write(const char *text) {
    /* WriteFile needs somewhere to put the count when no overlapped structure is passed, though
       the count is not used. */
    unsigned long written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, Length(text), &written, 0);
}

static void Check(int ok, const char *what) {
    if (ok)
        return;
    ++failures;
    Write(what);
    Write("\n");
}

/* KVX_CALL belongs to the pointer type, so that calls through it use the convention the exports
   are declared with. */
typedef int32_t(KVX_CALL *Getter)(int32_t row, char *text, int32_t size);

/* The value getter's answer past the table's last row. */
static void CheckEnd(Getter get, int32_t end, const char *what) {
    char text[8];
    Check(get(end, text, (int32_t)sizeof text) == -1, what);
}

/* The getter's answer is `expected`, with its length as the result. */
static void CheckText(Getter get, int32_t row, const char *expected, const char *what) {
    /* Starts as an empty string, so a getter that stores nothing still leaves something Same and
       Write can read. */
    char text[64] = "";
    const int32_t length = get(row, text, (int32_t)sizeof text);
    /* The length is compared too: an expected "" needs the result 0, so the -1 of a row past the
       end does not pass for an empty text. */
    if (length == (int32_t)Length(expected) && Same(text, expected))
        return;
    ++failures;
    Write(what);
    Write(": \"");
    Write(text);
    Write("\"\n");
}

/* ------------------------------------------------------------------ */
/* A property stream over a byte array, logging each call as a letter. */
/* ------------------------------------------------------------------ */

typedef struct Stream {
    const unsigned char *data;
    uint32_t size;
    /* Stays between 0 and size, since reads stop at size and seeks beyond it are refused; size -
       position therefore cannot wrap. */
    uint32_t position;
    char log[16]; /* o open, t tell, e seek to the end, s seek from the start, r read, c close */
    unsigned calls;
} Stream;

/* Also clears *error, so a callback that wants to report an error must set it after this call. */
static void Log(Stream *s, char call, int32_t *error) {
    /* Only the first 15 letters are kept. The last byte stays 0 from the initialiser, which keeps
       log a string that Same can compare. */
    if (s->calls < sizeof s->log - 1)
        s->log[s->calls] = call;
    ++s->calls;
    *error = 0;
}

static int32_t KVX_CALL StreamOpen(void *context, int32_t mode, int32_t *error) {
    /* An unexpected mode still succeeds and only leaves '?' in the log, where the later comparison
       with "otetsrc" finds it. */
    Log(context, mode == 1 ? 'o' : '?', error);
    return 0;
}

static int32_t KVX_CALL StreamClose(void *context, int32_t *error) {
    Log(context, 'c', error);
    return 0;
}

static int32_t KVX_CALL StreamRead(void *context, void *buffer, uint32_t *count, int32_t *error) {
    Stream *s = context;
    unsigned char *out = buffer;
    uint32_t n = 0;
    /* Logged before the loop moves position: 'r' stands for a request of exactly the bytes that
       are left, 20 for a rewound stream1. *count comes in as the number wanted and goes out as the
       number copied. */
    Log(s, *count == s->size - s->position ? 'r' : '?', error);
    for (; n < *count && s->position < s->size; ++n)
        out[n] = s->data[s->position++];
    *count = n;
    return 0;
}

static int32_t KVX_CALL StreamSeek(void *context, int32_t origin, int32_t offset, int32_t *error) {
    Stream *s = context;
    if (origin == KVX_SEEK_END && offset == 0) {
        Log(s, 'e', error);
        s->position = s->size;
    } else if (origin == KVX_SEEK_SET && offset >= 0 && (uint32_t)offset <= s->size) {
        /* An offset equal to size is accepted and leaves nothing to read. */
        Log(s, 's', error);
        s->position = (uint32_t)offset;
    } else {
        /* A refused seek leaves position where it was and reports through *error, not through the
           result. */
        Log(s, '?', error);
        *error = 1;
    }
    return 0;
}

static uint32_t KVX_CALL StreamTell(void *context, int32_t *error) {
    Stream *s = context;
    Log(s, 't', error);
    return s->position;
}

/* Tagged entries: u16 tag, u32 length, payload, all little-endian. */
/* clang-format off */
static const unsigned char Block1[] = {
    12, 0, 2, 0, 0, 0, 0x40, 0x06,          /* ISO speed 1600 */
    20, 0, 6, 0, 0, 0, 210, 0, 70, 0, 10, 0 /* lens 7.0 to 21.0 mm */
};
/* The payload is two little-endian words, 42 and then 0x1A2B, which become the low and high halves
   of BodyNumber. */
static const unsigned char Block4[] = {
    14, 0, 4, 0, 0, 0, 42, 0, 0x2B, 0x1A    /* body number 1A2B, 42 */
};
/* clang-format on */

static Stream stream1 = {Block1, sizeof Block1, 0, {0}, 0};
static Stream stream4 = {Block4, sizeof Block4, 0, {0}, 0};
static ShotRecord shot = {1000000000, 1234567, "Ada"};
/* Static, so the members not assigned below are zero. */
static ImageRecord image;
static ImageProp prop;
static ShootingPrm shooting;

static void MakeAndShowImageProp(void) {
    /* The members are set by position and must follow the order in kvpropst.h. The stream's
       address comes back to the callbacks as context. */
    const PropSource source1 = {&stream1,   0, StreamOpen, StreamClose,
                                StreamRead, 0, StreamSeek, StreamTell};
    const PropSource source4 = {&stream4,   0, StreamOpen, StreamClose,
                                StreamRead, 0, StreamSeek, StreamTell};
    image.Kind = 1; /* numbered by directory and file */
    image.Width = 640;
    image.Height = 480;

    /* This call must fail before it touches the streams: their logs are not reset, so one extra
       letter would break the comparisons after the next call. */
    Check(KvxMakeImageProp(0, 0, "Zentrovar T4", &image, 0, &source1, 0, 0, &source4, "ALT.JPG",
                           "IMG_0001.JPG", 0, 0, 0, 2097152, 7, 100, 42, &prop) == -1,
          "KvxMakeImageProp accepted a null shot record");
    Check(KvxMakeImageProp(&shot, 0, "Zentrovar T4", &image, 0, &source1, 0, 0, &source4, "ALT.JPG",
                           "IMG_0001.JPG", 0, 0, 0, 2097152, 7, 100, 42, &prop) == 0,
          "KvxMakeImageProp failed");
    /* Tell, seek to the end and tell again give the block's size, 20 bytes here; the seek from the
       start then rewinds for a single read. */
    Check(Same(stream1.log, "otetsrc"),
          "stream 1 was not read open-tell-seek-tell-seek-read-close");
    Check(Same(stream4.log, "otetsrc"),
          "stream 4 was not read open-tell-seek-tell-seek-read-close");
    Check(prop.ShotTime == 1000000000, "ShotTime");
    Check(Same(prop.AltFileName, "ALT.JPG") && Same(prop.FileName, "IMG_0001.JPG"), "file names");
    Check(Same(prop.ModelName, "Zentrovar T4") && Same(prop.OwnerName, "Ada"), "model and owner");
    Check(prop.ImageWidth == 640 && prop.ImageHeight == 480, "image size");
    Check(prop.FileSize == 2097152, "the image file size");
    Check(prop.DirNumber == 100 && prop.FileNumber == 42, "directory and file numbers");
    /* The payload bytes 0x40, 0x06 are 0x0640, which is 1600. */
    Check(prop.IsoKind == 0 && prop.Iso == 1600, "ISO speed from stream 1");
    Check(prop.HasBodyNumber == 1 && prop.BodyNumber == (0x1A2Bu << 16 | 42u),
          "body number from stream 4");

    Check(KvxSetImageProp(&prop) == 0, "KvxSetImageProp did not return 0");
    /* \xE0 is à as one byte of Windows-1252, so this expects the getters to answer in that code
       page. The blank after it ends the hex escape. */
    CheckText(KvxGetStrImageProp, KVX_IMAGE_ROW_ISO, "Velocit\xE0 ISO", "ISO row name");
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_ISO, "1600", "ISO row value");
    /* The stream gives 210, 70 and 10: 70 / 10 is 7.0 and 210 / 10 is 21.0, shown with the shorter
       end first. */
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_LENS, "7.0 - 21.0", "lens row value");
    CheckText(KvxGetStrImagePropUnit, KVX_IMAGE_ROW_LENS, "mm", "lens row unit");
    /* The file number is padded to four digits, 42 to 0042. */
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_SERIAL_NUMBER, "100-0042", "serial number");
    /* The high half is shown as hex, 1A2B, and the low half as five decimal digits, 00042. */
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_BODY_NUMBER, "1A2B00042", "body number");
    /* 2097152 / 1024 is 2048. */
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_FILE_SIZE, "2048KB", "file size");
    CheckEnd(KvxGetStrImagePropVal, KVX_IMAGE_ROW_END, "the image table's end");
}

static void SetAndShowShootingPrm(void) {
    unsigned long i;
    /* Comes before the assignments, so that members not set below keep the values it gives them. */
    KvxInitShootingPrm(&shooting);
    Check(shooting.SceneMode == 255 && shooting.BodyNumber == 0xFFFFFFFFu &&
              shooting.CustomFunc[12].Number == KVX_NONE16 && shooting.Beep == 0,
          "KvxInitShootingPrm");
    /* sizeof counts the literal's closing zero, so 13 bytes are copied and the name is terminated. */
    for (i = 0; i < sizeof "Zentrovar T4"; ++i)
        shooting.ModelName[i] = "Zentrovar T4"[i];
    shooting.ExposureMode = 1;
    /* 5000 units at 100 to the millimetre are the 50.0 expected below. */
    shooting.FocalLength = 5000;
    shooting.FocalUnitsPerMm = 100;
    Check(KvxSetShootingPrm(&shooting) == 0, "KvxSetShootingPrm did not return 0");
    CheckText(KvxGetStrShootingPrm, KVX_SHOOTING_ROW_SHOOTING_MODE, "Modalit\xE0 scatto",
              "shooting mode row name");
    CheckText(KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_SHOOTING_MODE, "P (AE programma)",
              "shooting mode row value");
    CheckText(KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_FOCAL_LENGTH, "50.0", "focal length");
    CheckText(KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_FOCAL_LENGTH, "mm", "focal length unit");
    CheckEnd(KvxGetStrShootingPrmVal, KVX_SHOOTING_ROW_END, "the shooting table's end");
}

/* A record "not given" shows only the rows that always show. */
static void SetAndShowNotGivenImageProp(void) {
    /* Zeroed at the start, so the values other than 0 checked next can only come from
       KvxInitImageProp. */
    static ImageProp none;
    KvxInitImageProp(&none);
    Check(none.ShotTime == -1 && none.Contrast == 0x7FFF && none.CustomFunc[0] == KVX_NONE16 &&
              none.FileSize == 0,
          "KvxInitImageProp");
    /* Replaces the record behind the global getters but leaves prop itself alone, which
       ShowSession still needs. */
    KvxSetImageProp(&none);
    /* A size of 0 is shown as a size, whereas the ISO speed has a "not given" value that leaves
       its row empty. */
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_FILE_SIZE, "0KB", "file size not given");
    CheckText(KvxGetStrImagePropVal, KVX_IMAGE_ROW_ISO, "", "ISO speed not given");
    CheckText(KvxGetStrImageProp, KVX_IMAGE_ROW_SHOT_DATE, "", "shooting date not given");
}

/* ------------------------------------------------------------------ */
/* A session: its options and rows cross the ABI as records.          */
/* ------------------------------------------------------------------ */

/* The row holds exactly these texts, ids and lengths. */
static void CheckRow(const KvxRow *row, int32_t index, int32_t nameId, const char *name,
                     int32_t valueId, const char *value, int32_t unitId, const char *unit,
                     const char *what) {
    const int ok = row->Index == index && row->NameId == nameId && row->ValueId == valueId &&
                   row->UnitId == unitId && Same(row->Name, name) && Same(row->Value, value) &&
                   Same(row->Unit, unit) && row->NameLength == (int32_t)Length(name) &&
                   row->ValueLength == (int32_t)Length(value) &&
                   row->UnitLength == (int32_t)Length(unit);
    if (ok)
        return;
    ++failures;
    Write(what);
    Write(": \"");
    Write(row->Name != 0 ? row->Name : "(null)");
    Write("\" \"");
    Write(row->Value != 0 ? row->Value : "(null)");
    Write("\"\n");
}

static void ShowSession(void) {
    /* English, against the Italian of the global getters, so a session that ignored its own
       language would fail the text checks. */
    KvxSessionOptions options = {sizeof(KvxSessionOptions), "en", KVX_ENCODING_UTF8, "it-IT"};
    KvxSessionOptions small = options;
    static char notASession;
    KvxSession *session = (KvxSession *)&notASession; /* the failed open must clear it */
    /* One row more than the table has; the spare one shows whether the library writes past the
       capacity it was given. */
    static KvxRow rows[KVX_IMAGE_ROW_END + 1];
    KvxRow row;
    const char *languages = KvxGetLanguages();

    Check(Same(KvxGetVersion(), KVPROPST_VERSION), "KvxGetVersion");
    /* The blank is checked as well, so a longer code that merely starts with "it" does not pass.
       The && stops at the first mismatch, so a shorter list is not read past its end. */
    Check(languages[0] == 'i' && languages[1] == 't' && languages[2] == ' ',
          "KvxGetLanguages does not start with the build's language");
    /* One byte short is enough to be refused. */
    small.Size = sizeof small - 1;
    Check(KvxOpenSession(&small, &session) == KVX_ERROR_ARGUMENT && session == 0,
          "KvxOpenSession took options too small");
    Check(KvxOpenSession(&options, &session) == KVX_OK && session != 0, "KvxOpenSession failed");
    if (session == 0)
        return;
    Check(Same(KvxSessionEncoding(session), "UTF-8") && KvxSessionEncoding(0) == 0,
          "KvxSessionEncoding");
    Check(Same(KvxResultText(KVX_ERROR_LANGUAGE), "no catalogue of that language in this library"),
          "KvxResultText");

    /* The global getters were last given an empty record, so the texts below must come from the
       session's own copy of the table. */
    Check(KvxSessionSetImageProp(session, &prop) == KVX_OK, "KvxSessionSetImageProp");
    Check(KvxSessionGetRow(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_ISO, &row) == KVX_OK,
          "KvxSessionGetRow");
    /* A composed value such as 1600 is expected with value id 0 and a missing unit with id -1 and
       an empty text; a catalogue value has its own id, like 2001 further down. */
    CheckRow(&row, KVX_IMAGE_ROW_ISO, 1054, "ISO speed", 0, "1600", -1, "", "session ISO row");
    /* Without a buffer the call only gives the number of rows. */
    Check(KvxSessionGetRows(session, KVX_TABLE_IMAGE, 0, 0) == KVX_IMAGE_ROW_END,
          "the image table's row count");
    rows[KVX_IMAGE_ROW_END].Index = 12345;
    Check(KvxSessionGetRows(session, KVX_TABLE_IMAGE, rows, KVX_IMAGE_ROW_END) == KVX_IMAGE_ROW_END,
          "KvxSessionGetRows");
    CheckRow(&rows[KVX_IMAGE_ROW_LENS], KVX_IMAGE_ROW_LENS, 1009, "Lens", 0, "7.0 - 21.0", 5701,
             "mm", "session lens row");
    /* Compares pointers, not characters: both getters must hand out the same stored text. row
       still holds the ISO row here, so no other row may be fetched into it before this check. */
    Check(rows[KVX_IMAGE_ROW_ISO].Name == row.Name && rows[KVX_IMAGE_ROW_ISO].Value == row.Value,
          "the two getters hand out different texts");
    Check(rows[KVX_IMAGE_ROW_END].Index == 12345, "KvxSessionGetRows wrote past its capacity");
    Check(KvxSessionGetRow(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END, &row) == KVX_END,
          "the session's image table's end");

    Check(KvxSessionSetShootingPrm(session, &shooting) == KVX_OK, "KvxSessionSetShootingPrm");
    Check(KvxSessionGetRow(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_SHOOTING_MODE, &row) ==
              KVX_OK,
          "KvxSessionGetRow, shooting");
    CheckRow(&row, KVX_SHOOTING_ROW_SHOOTING_MODE, 1000, "Shooting mode", 2001, "P (Program AE)",
             -1, "", "session shooting mode row");
    Check(KvxSessionGetRow(session, 2, 0, &row) == KVX_ERROR_ARGUMENT, "an unknown table");
    KvxCloseSession(session);
    /* Closing a null session must be harmless; there is no result to check, only that the program
       goes on. */
    KvxCloseSession(0);
}

void start(void) {
    MakeAndShowImageProp();
    SetAndShowShootingPrm();
    SetAndShowNotGivenImageProp();
    ShowSession();
    /* start has no caller that would turn a result into an exit code, so the count is passed on
       here, 0 meaning success. */
    ExitProcess(failures);
}
