/*
 * The display rounds of bench/rounds.cpp over a caller's record, compiled
 * twice: into a WebAssembly module with the library, where the JavaScript
 * benchmark times them inside the module, and natively against the shared
 * library, where a small main below times them.
 *   KvxBenchRounds(round, record, count): runs the round count times and
 *   returns the sum of the texts' lengths, which keeps the work.
 * Rounds: 0 classic shooting (KvxSetShootingPrm and every getter of every
 * row into 128-byte buffers), 1 classic image, 2 session shooting (Set and
 * KvxSessionGetRows), 3 session image.
 */
#include <kvpropst.h>
#include <string.h>

enum { BufferSize = 128, MaxRows = 64 };

typedef int32_t(KVX_CALL *Getter)(int32_t, char *, int32_t);

static int32_t ReadAllRows(Getter name, Getter value, Getter unit) {
    static char texts[3][BufferSize];
    int32_t total = 0, row;
    for (row = 0;; ++row) {
        int32_t v;
        total += name(row, texts[0], BufferSize);
        v = value(row, texts[1], BufferSize);
        total += unit(row, texts[2], BufferSize);
        if (v < 0)
            return total;
        total += v;
    }
}

static int32_t ReadSessionRows(KvxSession *session, int32_t table) {
    static KvxRow rows[MaxRows];
    int32_t count = KvxSessionGetRows(session, table, rows, MaxRows), total = 0, i;
    for (i = 0; i < count; ++i)
        total += rows[i].NameLength + rows[i].ValueLength + rows[i].UnitLength;
    return total;
}

static KvxSession *ClassicSession(void) {
    static KvxSession *session;
    if (session == NULL) {
        KvxSessionOptions options;
        memset(&options, 0, sizeof options);
        options.Size = sizeof options;
        options.Encoding = KVX_ENCODING_SYSTEM;
        KvxOpenSession(&options, &session);
    }
    return session;
}

int32_t KvxBenchRounds(int32_t round, const void *record, int32_t count) {
    int32_t total = 0, k;
    KvxSession *session = ClassicSession();
    for (k = 0; k < count; ++k) {
        switch (round) {
        case 0:
            KvxSetShootingPrm(record);
            total += ReadAllRows(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal,
                                 KvxGetStrShootingPrmUnit);
            break;
        case 1:
            KvxSetImageProp(record);
            total += ReadAllRows(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit);
            break;
        case 2:
            KvxSessionSetShootingPrm(session, record);
            total += ReadSessionRows(session, KVX_TABLE_SHOOTING);
            break;
        default:
            KvxSessionSetImageProp(session, record);
            total += ReadSessionRows(session, KVX_TABLE_IMAGE);
            break;
        }
    }
    return total;
}

#ifdef KVX_BENCH_MAIN
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* rounds ROUND FILE COUNT: the median of 11 runs of COUNT rounds on the
 * record in FILE, in nanoseconds a round. */
static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static int Compare(const void *a, const void *b) {
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

int main(int argc, char **argv) {
    static unsigned char record[2048];
    double times[11];
    FILE *file;
    int32_t round, count, k;
    if (argc != 4 || (file = fopen(argv[2], "rb")) == NULL)
        return 2;
    fread(record, 1, sizeof record, file);
    fclose(file);
    round = atoi(argv[1]);
    count = atoi(argv[3]);
    KvxBenchRounds(round, record, count); /* warm */
    for (k = 0; k < 11; ++k) {
        double start = Seconds();
        volatile int32_t sink = KvxBenchRounds(round, record, count);
        (void)sink;
        times[k] = (Seconds() - start) / count * 1e9;
    }
    qsort(times, 11, sizeof times[0], Compare);
    printf("%.1f\n", times[5]);
    return 0;
}
#endif
