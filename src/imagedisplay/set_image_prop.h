// KvxSetImageProp: one image-property record into the image table's rows.
#pragma once

#include "frame/display_settings.h"
#include "imagedisplay/image_prop_table.h"
#include "kvpropst.h"

namespace kvx {

// Writes the table's state for `record`, its texts as `settings` say; a
// null record leaves every row without value.
void SetImageProp(ImageTableState &state, const ImageProp *record, const DisplaySettings &settings);

} // namespace kvx
