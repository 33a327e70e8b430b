// The image-property display table and the texts its rows show.
#pragma once

#include "frame/display_row.h"
#include "kvpropst.h"

namespace kvx {

// The rows of kvpropst.h and the terminator; a definition with another
// count of rows does not compile.
extern DisplayRow ImagePropTable[KVX_IMAGE_ROW_END + 1];

// Texts of the text rows, written only by KvxSetImageProp.
extern char FileNameText[260];
extern char ModelNameText[64];
extern char ShotDateText[64];
extern char TvText[16];
extern char AvText[16];
extern char ExposureCompText[16];
extern char BracketText[16];
extern char IsoText[16];
extern char ImageLensRangeText[16];
extern char ImageFocalLengthText[16];
extern char DigitalZoomText[16];
extern char ImageSizeText[16];
extern char MovieLengthText[32];
extern char FrameRateText[32];
extern char FlashCompText[16];
extern char FileSizeText[16];
extern char SerialNumberText[16];
extern char ImageOwnerNameText[32];
extern char ImageBodyNumberText[16];

} // namespace kvx
