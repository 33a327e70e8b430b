// KvxSetImageProp: one image-property record into the image table's rows.
#pragma once

#include "kvpropst.h"

namespace kvx {

// A null record leaves every row without value.
void SetImageProp(const ImageProp *record);

} // namespace kvx
