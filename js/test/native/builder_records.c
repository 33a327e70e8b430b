/*
 * The native builder's records for the builds on standard input, for the
 * JavaScript tests to compare with the module's: each build is
 *   u8 mask (1 exposure, 2 image, 4 movie, 8 altFileName, 16 fileName,
 *            32 fileName2 given), ShotRecord, the records the mask gives,
 *   u16 length and bytes of modelName and of each file name given,
 *   i32 time1, time2, u32 imageFileSize, movieFileSize, i32 dirNumber,
 *   fileNumber, then four streams, each an i32 length (-1: none) and its
 *   bytes,
 * every number little-endian; each build's ImageProp, zeroed first, goes to
 * standard output.
 */
#include <kvpropst.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct Stream {
    unsigned char *bytes;
    uint32_t size, position;
} Stream;

static int32_t Open(void *context, int32_t mode, int32_t *error) {
    (void)context;
    *error = mode == 1 ? 0 : 1;
    return 0;
}
static int32_t Close(void *context, int32_t *error) {
    (void)context;
    *error = 0;
    return 0;
}
static int32_t Read(void *context, void *buffer, uint32_t *count, int32_t *error) {
    Stream *stream = context;
    uint32_t left = stream->size - stream->position;
    if (*count > left)
        *count = left;
    memcpy(buffer, stream->bytes + stream->position, *count);
    stream->position += *count;
    *error = 0;
    return 0;
}
static int32_t Seek(void *context, int32_t origin, int32_t offset, int32_t *error) {
    Stream *stream = context;
    int64_t target = (origin == KVX_SEEK_END ? (int64_t)stream->size : 0) + offset;
    *error = target < 0 || target > stream->size;
    if (!*error)
        stream->position = (uint32_t)target;
    return 0;
}
static uint32_t Tell(void *context, int32_t *error) {
    *error = 0;
    return ((Stream *)context)->position;
}

static int Take(void *out, size_t size) { return fread(out, 1, size, stdin) == size; }

static uint32_t Number(void) {
    unsigned char b[4];
    if (!Take(b, 4))
        exit(1);
    return b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

static char *Text(void) {
    unsigned char b[2];
    char *text;
    if (!Take(b, 2))
        exit(1);
    text = calloc((size_t)(b[0] | b[1] << 8) + 1, 1);
    if (text == NULL || !Take(text, (size_t)(b[0] | b[1] << 8)))
        exit(1);
    return text;
}

int main(void) {
    unsigned char mask;
    while (Take(&mask, 1)) {
        ShotRecord shot;
        ExposureRecord exposure;
        ImageRecord image;
        MovieRecord movie;
        char *model, *names[3] = {NULL, NULL, NULL};
        int32_t numbers[6];
        Stream streams[4];
        PropSource sources[4];
        const PropSource *given[4];
        ImageProp prop;
        int k;
        if (!Take(&shot, sizeof shot) || ((mask & 1) && !Take(&exposure, sizeof exposure)) ||
            ((mask & 2) && !Take(&image, sizeof image)) ||
            ((mask & 4) && !Take(&movie, sizeof movie)))
            return 1;
        model = Text();
        for (k = 0; k < 3; ++k)
            if (mask & (8 << k))
                names[k] = Text();
        for (k = 0; k < 6; ++k)
            numbers[k] = (int32_t)Number();
        for (k = 0; k < 4; ++k) {
            int32_t length = (int32_t)Number();
            given[k] = NULL;
            if (length < 0)
                continue;
            streams[k].bytes = malloc((size_t)length + 1);
            streams[k].size = (uint32_t)length;
            streams[k].position = 0;
            if (streams[k].bytes == NULL || !Take(streams[k].bytes, (size_t)length))
                return 1;
            sources[k] = (PropSource){&streams[k], NULL, Open, Close, Read, NULL, Seek, Tell};
            given[k] = &sources[k];
        }
        memset(&prop, 0, sizeof prop);
        KvxMakeImageProp(&shot, (mask & 1) ? &exposure : NULL, model, (mask & 2) ? &image : NULL,
                         (mask & 4) ? &movie : NULL, given[0], given[1], given[2], given[3],
                         names[0], names[1], names[2], numbers[0], numbers[1], (uint32_t)numbers[2],
                         (uint32_t)numbers[3], numbers[4], numbers[5], &prop);
        fwrite(&prop, sizeof prop, 1, stdout);
        free(model);
        for (k = 0; k < 3; ++k)
            free(names[k]);
        for (k = 0; k < 4; ++k)
            if (given[k] != NULL)
                free(streams[k].bytes);
    }
    return 0;
}
