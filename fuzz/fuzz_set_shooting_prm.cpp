// KvxSetShootingPrm on arbitrary records, then every getter on every row.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "getter_check.h"
#include "kvpropst.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Short inputs leave the rest of the record zero.
    ShootingPrm record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, data, size < sizeof record ? size : sizeof record);
    if (KvxSetShootingPrm(&record) != 0)
        __builtin_trap();
    kvx::fuzz::CheckTable(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit,
                          KVX_SHOOTING_ROW_END);
    return 0;
}
