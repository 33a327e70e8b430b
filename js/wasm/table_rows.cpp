// A table's rows and the texts that are not the catalogue's, in one call.
#include <cstring>

#include "module_exports.h"

namespace {

// Appends a written text and its zero; false where it does not fit.
bool Append(int32_t id, const char *text, int32_t length, char *texts, int32_t room,
            int32_t &used) {
    if (id > 0 || length <= 0)
        return true;
    if (length >= room - used)
        return false;
    std::memcpy(texts + used, text, static_cast<size_t>(length) + 1);
    used += length + 1;
    return true;
}

} // namespace

extern "C" int32_t KvxHostTableRows(const KvxSession *session, int32_t table, KvxRow *rows,
                                    int32_t capacity, char *texts, int32_t room) {
    const int32_t count = KvxSessionGetRows(session, table, rows, capacity);
    if (count < 0 || texts == nullptr || room < 0)
        return count < 0 ? count : KVX_ERROR_ARGUMENT;
    int32_t used = 0;
    for (int32_t i = 0; i < count && i < capacity; ++i) {
        const KvxRow &row = rows[i];
        if (!Append(row.NameId, row.Name, row.NameLength, texts, room, used) ||
            !Append(row.ValueId, row.Value, row.ValueLength, texts, room, used) ||
            !Append(row.UnitId, row.Unit, row.UnitLength, texts, room, used))
            return KVX_ERROR_ARGUMENT;
    }
    return count;
}
