/* What loading the library costs a C host, measured in a fresh process:
 *
 *   kvpropst_load_cost library PATH  dlopen(PATH), dlsym and the first getter
 *                                    call (a name of the shooting table)
 *   kvpropst_load_cost date PATH     the same, then KvxSetImageProp and the
 *                                    shot date's value, the first date shown
 *   kvpropst_load_cost locale        the locale work the library does at load:
 *                                    the user's LC_CTYPE codeset
 *   kvpropst_load_cost locales       that and the user's LC_TIME locale, which
 *                                    the library makes at its first date
 *
 * Prints the nanoseconds taken and the heap allocations made (the program
 * replaces malloc and its family, so the loader's, the C runtime's and the
 * library's are all seen). Meant to be run many times, one fresh process
 * each, and the medians compared. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "kvpropst.h"

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void *__libc_memalign(size_t, size_t);
extern void __libc_free(void *);

/* The replacements are seen by every library only when exported. */
#define EXPORTED __attribute__((visibility("default")))

static int counting;
static long allocations;

static void Count(void) {
    if (counting)
        ++allocations;
}

EXPORTED void *malloc(size_t size) {
    Count();
    return __libc_malloc(size);
}
EXPORTED void *calloc(size_t count, size_t size) {
    Count();
    return __libc_calloc(count, size);
}
EXPORTED void *realloc(void *p, size_t size) {
    Count();
    return __libc_realloc(p, size);
}
EXPORTED void *memalign(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
EXPORTED void *aligned_alloc(size_t alignment, size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
EXPORTED int posix_memalign(void **p, size_t alignment, size_t size) {
    Count();
    *p = __libc_memalign(alignment, size);
    return *p != NULL ? 0 : 12;
}
EXPORTED void free(void *p) { __libc_free(p); }

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

typedef int32_t(KVX_CALL *Getter)(int32_t, char *, int32_t);
typedef void(KVX_CALL *SetImageProp)(const ImageProp *);

/* Stores dlsym's object pointer in the function pointer at `function`, the
 * way POSIX allows; false when the library lacks the name. */
static int Bind(void *function, void *library, const char *name) {
    void *address = dlsym(library, name);
    memcpy(function, &address, sizeof address);
    return address != NULL;
}

static int LoadAndCall(const char *path, int withDate) {
    static ImageProp record;
    char text[128];
    record.ShotTime = 1719842400;
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return -1;
    }
    Getter name;
    if (!Bind(&name, library, "KvxGetStrShootingPrm"))
        return -1;
    int result = name(KVX_SHOOTING_ROW_SHOOTING_MODE, text, sizeof text);
    if (withDate) {
        SetImageProp set;
        Getter value;
        if (!Bind(&set, library, "KvxSetImageProp") ||
            !Bind(&value, library, "KvxGetStrImagePropVal"))
            return -1;
        set(&record);
        result += value(KVX_IMAGE_ROW_SHOT_DATE, text, sizeof text);
    }
    return result;
}

static int LocaleWork(int withTime) {
    locale_t ctype = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
    int result = 0;
    if (ctype != (locale_t)0) {
        result = (int)strlen(nl_langinfo_l(CODESET, ctype));
        freelocale(ctype);
    }
    if (withTime && newlocale(LC_TIME_MASK, "", (locale_t)0) != (locale_t)0)
        ++result;
    return result;
}

int main(int argc, char **argv) {
    const char *mode = argc > 1 ? argv[1] : "";
    int result;
    double start;
    Now(); /* the clock's own first call is not the library's */
    counting = 1;
    start = Now();
    if (strcmp(mode, "library") == 0 && argc == 3)
        result = LoadAndCall(argv[2], 0);
    else if (strcmp(mode, "date") == 0 && argc == 3)
        result = LoadAndCall(argv[2], 1);
    else if (strcmp(mode, "locale") == 0)
        result = LocaleWork(0);
    else if (strcmp(mode, "locales") == 0)
        result = LocaleWork(1);
    else {
        counting = 0;
        fprintf(stderr, "usage: %s library|date PATH, or locale|locales\n", argv[0]);
        return 2;
    }
    const double elapsed = Now() - start;
    counting = 0;
    if (result < 0)
        return 1;
    printf("%.0f %ld\n", elapsed, allocations);
    return 0;
}
