// KvxSetImageProp: one image-property record into the image table's rows.
#pragma once

#include "imagedisplay/image_prop_table.h"
#include "kvpropst.h"

namespace kvx {

// Writes the table's state for `record`; a null record leaves every row
// without value.
void SetImageProp(ImageTableState &state, const ImageProp *record);

} // namespace kvx
