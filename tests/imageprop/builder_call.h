// One call of KvxMakeImageProp with records that say nothing unless a test
// sets them, and property blocks given as bytes.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "kvpropst.h"
#include "support/memory_stream.h"

namespace kvx::testing {

struct BuilderCall {
    ShotRecord shot{};
    ExposureRecord exposure{-1.0f, 100.0f, 100.0f, -1.0f, 0, 255, 0};
    bool withExposure = true;
    std::string model = "Camera";
    ImageRecord image{};
    bool withImage = true;
    MovieRecord movie{};
    bool withMovie = false;
    std::array<TaggedBytes, 4> blocks; // a stream for each block with bytes
    const char *altFileName = nullptr;
    const char *fileName = nullptr;
    const char *fileName2 = nullptr;
    int32_t time1 = 0;
    int32_t time2 = 0;
    uint32_t imageFileSize = 0;
    uint32_t movieFileSize = 0;
    int32_t dirNumber = 0;
    int32_t fileNumber = 0;

    BuilderCall &Tag(uint16_t tag, const Bytes &payload, size_t block = 1) {
        blocks[block - 1].Add(tag, payload);
        return *this;
    }

    // The record after the call, over a record filled with `fill`.
    ImageProp Run(uint8_t fill = 0xA5, int32_t *result = nullptr) const {
        ImageProp prop;
        std::memset(&prop, fill, sizeof prop);
        std::array<std::unique_ptr<MemoryStream>, 4> streams;
        std::array<PropSource, 4> sources{};
        std::array<const PropSource *, 4> given{};
        for (size_t i = 0; i < 4; ++i) {
            if (blocks[i].bytes.empty())
                continue;
            streams[i] = std::make_unique<MemoryStream>(blocks[i].bytes);
            sources[i] = streams[i]->Source();
            given[i] = &sources[i];
        }
        const int32_t r =
            KvxMakeImageProp(&shot, withExposure ? &exposure : nullptr, model.c_str(),
                             withImage ? &image : nullptr, withMovie ? &movie : nullptr, given[0],
                             given[1], given[2], given[3], altFileName, fileName, fileName2, time1,
                             time2, imageFileSize, movieFileSize, dirNumber, fileNumber, &prop);
        if (result != nullptr)
            *result = r;
        return prop;
    }
};

} // namespace kvx::testing
