/* Prints every row of one table of a session for a record file, one line
 * a row: index, the three ids and the three texts in hexadecimal (so that
 * any byte survives), "-" for an empty text.
 *   rows TABLE FILE|- LANGUAGE ENCODING [DATE_LOCALE]
 * TABLE shooting or image; "-" sets the table from a NULL record; LANGUAGE
 * "" for the library's own; ENCODING 0 (UTF-8) or 1 (system). Little-endian
 * hosts only: the record file's bytes are the record. */
#include <kvpropst.h>
#include <stdio.h>
#include <string.h>

static void hex(const char *text, int32_t length) {
    putchar(' ');
    if (length == 0)
        putchar('-');
    for (int32_t k = 0; k < length; ++k)
        printf("%02x", (unsigned char)text[k]);
}

int main(int argc, char **argv) {
    if (argc < 5)
        return 2;
    const int image = strcmp(argv[1], "image") == 0;
    static ImageProp prop;
    static ShootingPrm prm;
    void *record = image ? (void *)&prop : (void *)&prm;
    const size_t size = image ? sizeof prop : sizeof prm;
    if (strcmp(argv[2], "-") != 0) {
        FILE *file = fopen(argv[2], "rb");
        if (!file || fread(record, 1, size, file) != size)
            return 3;
        fclose(file);
    } else {
        record = NULL;
    }
    KvxSessionOptions options;
    memset(&options, 0, sizeof options);
    options.Size = sizeof options;
    options.Language = argv[3];
    options.Encoding = argv[4][0] == '1' ? KVX_ENCODING_SYSTEM : KVX_ENCODING_UTF8;
    options.DateLocale = argc > 5 ? argv[5] : NULL;
    KvxSession *session = NULL;
    const int32_t opened = KvxOpenSession(&options, &session);
    if (opened != KVX_OK) {
        printf("open %d\n", (int)opened);
        return 0;
    }
    if (image)
        KvxSessionSetImageProp(session, record);
    else
        KvxSessionSetShootingPrm(session, record);
    KvxRow rows[64];
    const int32_t count =
        KvxSessionGetRows(session, image ? KVX_TABLE_IMAGE : KVX_TABLE_SHOOTING, rows, 64);
    for (int32_t k = 0; k < count && k < 64; ++k) {
        printf("%d %d %d %d", (int)rows[k].Index, (int)rows[k].NameId, (int)rows[k].ValueId,
               (int)rows[k].UnitId);
        hex(rows[k].Name, rows[k].NameLength);
        hex(rows[k].Value, rows[k].ValueLength);
        hex(rows[k].Unit, rows[k].UnitLength);
        putchar('\n');
    }
    KvxCloseSession(session);
    return 0;
}
