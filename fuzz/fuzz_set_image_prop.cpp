// KvxSetImageProp on arbitrary records, then every getter on every row.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "getter_check.h"
#include "kvpropst.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Short inputs leave the rest of the record zero.
    ImageProp record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
    if (KvxSetImageProp(&record) != 0)
        __builtin_trap();
    kvx::fuzz::CheckTable(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit,
                          KVX_IMAGE_ROW_END);
    return 0;
}
