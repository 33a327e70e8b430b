// KvxMakeImageProp: fills an image-property record from the caller's
// records, arguments and property streams.
#pragma once

#include <cstdint>

#include "kvpropst.h"

namespace kvx {

// The arguments of KvxMakeImageProp before the record to fill, as the
// header documents them.
struct BuilderInputs {
    const ShotRecord *shotRecord;
    const ExposureRecord *exposureRecord;
    const char *modelName;
    const ImageRecord *imageRecord;
    const MovieRecord *movieRecord;
    const PropSource *sources[4];
    const char *altFileName;
    const char *fileName;
    const char *fileName2;
    int32_t time1;
    int32_t time2;
    uint32_t imageFileSize;
    uint32_t movieFileSize;
    int32_t dirNumber;
    int32_t fileNumber;
};

// -1, nothing read or written, without a shot record, a model name or a
// record to fill; otherwise 0.
int32_t MakeImageProp(const BuilderInputs &inputs, ImageProp *imageProp);

} // namespace kvx
