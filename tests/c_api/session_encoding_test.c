/* KvxSessionEncoding names the encoding a session's texts are in: UTF-8 for
 * a UTF-8 session; for a session of the system's encoding EXPECTED, the
 * name this test is run with for the locale it is run in. On POSIX the
 * name is also what the texts really are: converted from it by iconv, each
 * text of every row of both tables is the UTF-8 session's text, but where
 * the codeset lacks a character and the library wrote '?'.
 *   session_encoding_test EXPECTED LANGUAGE
 * On Windows EXPECTED is not read: the name is "CP" and the ANSI code
 * page's number, or UTF-8 for code page 65001. */
#include "kvpropst.h"

#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <errno.h>
#include <iconv.h>
#endif

static KvxSession *Open(const char *language, int32_t encoding) {
    KvxSessionOptions options;
    KvxSession *session = NULL;
    memset(&options, 0, sizeof options);
    options.Size = sizeof options;
    options.Language = language;
    options.Encoding = encoding;
#ifndef _WIN32
    /* Dates in the C locale's formats, ASCII in every encoding: this test
     * is about the catalogue's texts. */
    options.DateLocale = "C";
#endif
    return KvxOpenSession(&options, &session) == KVX_OK ? session : NULL;
}

#ifndef _WIN32
/* `text` converted from `name` to UTF-8 equals `utf8`, where a '?' of text
 * may stand for any one character of utf8. */
static int SameText(iconv_t converter, const char *text, const char *utf8) {
    char converted[1024];
    char *in = (char *)text, *out = converted;
    size_t inLeft = strlen(text), outLeft = sizeof converted - 1;
    const char *a = converted, *b = utf8;
    iconv(converter, NULL, NULL, NULL, NULL);
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == (size_t)-1)
        return 0;
    *out = 0;
    while (*a != 0 && *b != 0) {
        if (*a == '?' && *b != '?') {
            ++a;
            ++b; /* the lead byte, then its continuation bytes */
            while ((*b & 0xC0) == 0x80)
                ++b;
        } else if (*a++ != *b++) {
            return 0;
        }
    }
    return *a == *b;
}

/* Every row's texts in the system session, read as `name`, are the UTF-8
 * session's. */
static int SameRows(const char *name, KvxSession *system, KvxSession *utf8) {
    const iconv_t converter = iconv_open("UTF-8", name);
    ShootingPrm shooting;
    ImageProp image;
    int32_t table, row;
    int good = 1;
    if (converter == (iconv_t)-1) {
        fprintf(stderr, "iconv knows no encoding \"%s\" (%d)\n", name, errno);
        return 0;
    }
    KvxInitShootingPrm(&shooting);
    shooting.ExposureMode = 1;
    shooting.WhiteBalance = 1;
    shooting.ParameterSelector = 1;
    KvxInitImageProp(&image);
    image.ShotTime = 1700000000;
    image.ShootingMode = 1;
    image.CustomFuncHeading = 0;
    image.IsMovie = 1;
    KvxSessionSetShootingPrm(system, &shooting);
    KvxSessionSetShootingPrm(utf8, &shooting);
    KvxSessionSetImageProp(system, &image);
    KvxSessionSetImageProp(utf8, &image);
    for (table = KVX_TABLE_SHOOTING; table <= KVX_TABLE_IMAGE; ++table) {
        for (row = 0;; ++row) {
            KvxRow a, b;
            if (KvxSessionGetRow(system, table, row, &a) != KVX_OK ||
                KvxSessionGetRow(utf8, table, row, &b) != KVX_OK)
                break;
            if (!SameText(converter, a.Name, b.Name) || !SameText(converter, a.Value, b.Value) ||
                !SameText(converter, a.Unit, b.Unit)) {
                fprintf(stderr, "table %d, row %d: \"%s\" read as %s is not \"%s\"\n", (int)table,
                        (int)row, a.Name, name, b.Name);
                good = 0;
            }
        }
    }
    iconv_close(converter);
    return good;
}
#endif

int main(int argc, char **argv) {
    KvxSession *utf8, *system;
    const char *name;
    int good = 1;
    if (argc != 3) {
        fputs("usage: session_encoding_test EXPECTED LANGUAGE\n", stderr);
        return 2;
    }
    utf8 = Open(argv[2], KVX_ENCODING_UTF8);
    system = Open(argv[2], KVX_ENCODING_SYSTEM);
    if (utf8 == NULL || system == NULL) {
        fputs("KvxOpenSession failed\n", stderr);
        return 1;
    }
    name = KvxSessionEncoding(utf8);
    if (name == NULL || strcmp(name, "UTF-8") != 0) {
        fprintf(stderr, "a UTF-8 session's texts are in \"%s\"\n", name ? name : "(null)");
        good = 0;
    }
    name = KvxSessionEncoding(system);
    {
#ifdef _WIN32
        char expected[16];
        if (GetACP() == CP_UTF8)
            strcpy(expected, "UTF-8");
        else
            sprintf(expected, "CP%u", GetACP());
#else
        const char *expected = argv[1];
#endif
        if (name == NULL || strcmp(name, expected) != 0) {
            fprintf(stderr, "the system's encoding is \"%s\", not \"%s\"\n", name ? name : "(null)",
                    expected);
            good = 0;
        }
    }
#ifndef _WIN32
    good = good && SameRows(name, system, utf8);
#endif
    KvxCloseSession(system);
    KvxCloseSession(utf8);
    return good ? 0 : 1;
}
