// Exported getters of both tables.
#include "kvpropst.h"

#include "imagedisplay/image_prop_table.h"
#include "shooting/shooting_table.h"

using kvx::GetRowName;
using kvx::GetRowUnit;
using kvx::GetRowValue;

extern "C" {

// These getters only bind a table: row, text and size pass on unchanged, so what happens for a row
// out of range or a null text is settled in GetRowName.
int32_t KVX_CALL KvxGetStrImageProp(int32_t row, char *text, int32_t size) {
    return GetRowName(kvx::ImagePropTable, row, text, size);
}
int32_t KVX_CALL KvxGetStrImagePropUnit(int32_t row, char *text, int32_t size) {
    return GetRowUnit(kvx::ImagePropTable, row, text, size);
}
int32_t KVX_CALL KvxGetStrImagePropVal(int32_t row, char *text, int32_t size) {
    return GetRowValue(kvx::ImagePropTable, row, text, size);
}

// From here row counts within ShootingTable, so a row number of the image getters must not be
// reused here.
int32_t KVX_CALL KvxGetStrShootingPrm(int32_t row, char *text, int32_t size) {
    return GetRowName(kvx::ShootingTable, row, text, size);
}
int32_t KVX_CALL KvxGetStrShootingPrmUnit(int32_t row, char *text, int32_t size) {
    return GetRowUnit(kvx::ShootingTable, row, text, size);
}
int32_t KVX_CALL KvxGetStrShootingPrmVal(int32_t row, char *text, int32_t size) {
    return GetRowValue(kvx::ShootingTable, row, text, size);
}

} // extern "C"
