// The WebAssembly module's entry points beside those of kvpropst.h, for
// the package's JavaScript side (js/src/module.js) alone: they are no part
// of the C interface.
#pragma once

#include <stdint.h>

#include "kvpropst.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A stream of bytes in the module's memory, read through a PropSource. */
typedef struct KvxHostStream {
    const uint8_t *Bytes;
    uint32_t Size;
    uint32_t Position;
} KvxHostStream;

/*
 * KvxHostMemorySource: fills *source with operations that read the `size`
 * bytes at `bytes` through *stream, for KvxMakeImageProp. The bytes and the
 * stream must stay until the call that reads them returns.
 */
void KvxHostMemorySource(PropSource *source, KvxHostStream *stream, const uint8_t *bytes,
                         uint32_t size);

/*
 * KvxHostTableRows: a table's rows in one call, for a host that pays for
 * each call into the module and for each text it decodes.
 *
 * As KvxSessionGetRows into rows (capacity records); besides, the texts of
 * the rows' columns whose id is 0 or less and whose length is above 0 (the
 * texts the library wrote or copied), in row order and name, value, unit
 * within a row, each followed by a zero, into texts (room bytes). The other
 * texts are catalogue texts, each the same for its id in a language.
 *
 * Returns the table's row count, or KVX_ERROR_ARGUMENT as KvxSessionGetRows
 * does and when the texts do not fit in room (texts then holds nothing
 * defined).
 */
int32_t KvxHostTableRows(const KvxSession *session, int32_t table, KvxRow *rows, int32_t capacity,
                         char *texts, int32_t room);

#ifdef __cplusplus
} /* extern "C" */
#endif
