/* The C session round of one picture, as the Python round makes it: each
 * table set from its record and read whole by KvxSessionGetRows. Prints the
 * median time of one round in nanoseconds over 21 batches.
 *   session_round SHOOTING_FILE IMAGE_FILE (little-endian record files) */
#include <kvpropst.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

static int compare(const void *a, const void *b) {
    const double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static int read_file(const char *path, void *record, size_t size) {
    FILE *file = fopen(path, "rb");
    const int ok = file && fread(record, 1, size, file) == size;
    if (file)
        fclose(file);
    return ok;
}

int main(int argc, char **argv) {
    static ShootingPrm prm;
    static ImageProp prop;
    if (argc != 3 || !read_file(argv[1], &prm, sizeof prm) || !read_file(argv[2], &prop, sizeof prop))
        return 2;
    KvxSession *session;
    if (KvxOpenSession(NULL, &session) != KVX_OK)
        return 3;
    KvxRow rows[64];
    volatile int32_t sink = 0;
    enum { Batches = 21, Rounds = 20000 };
    double times[Batches];
    for (int b = 0; b < Batches; ++b) {
        const double start = now();
        for (int r = 0; r < Rounds; ++r) {
            KvxSessionSetShootingPrm(session, &prm);
            sink += KvxSessionGetRows(session, KVX_TABLE_SHOOTING, rows, 64);
            KvxSessionSetImageProp(session, &prop);
            sink += KvxSessionGetRows(session, KVX_TABLE_IMAGE, rows, 64);
        }
        times[b] = (now() - start) / Rounds;
    }
    qsort(times, Batches, sizeof times[0], compare);
    printf("%.1f\n", times[Batches / 2]);
    KvxCloseSession(session);
    return 0;
}
