#include "imageprop/make_image_prop.h"

#include <ctime>

#include "imageprop/block_allocation.h"
#include "imageprop/builder_notes.h"
#include "imageprop/image_prop_rules.h"
#include "imageprop/prop_stream.h"
#include "imageprop/tagged_block.h"
#include "kvpropst.h"
#include "platform/once.h"

namespace kvx {

namespace {

// The four block buffers of one call.
struct BlockBuffers {
    // Null from the start, so the destructor can release all four slots even when some were not
    // filled.
    unsigned char *buffers[4] = {};
    PropBlocks blocks{};

    BlockBuffers() = default;
    // A copy would release the same buffers a second time.
    BlockBuffers(const BlockBuffers &) = delete;
    BlockBuffers &operator=(const BlockBuffers &) = delete;
    ~BlockBuffers() {
        for (unsigned char *buffer : buffers)
            ReleaseBlock(buffer);
    }
};

// Source i always fills slot i; a null source leaves its slot as an empty block.
void ReadStreams(const PropSource *const (&sources)[4], BlockBuffers &owned) {
    for (size_t i = 0; i < 4; ++i) {
        if (sources[i] == nullptr)
            continue;
        const uint32_t length = ReadWholeStream(*sources[i], owned.buffers[i]);
        // Without a buffer the length is forced to 0, so that no block claims bytes behind a null
        // pointer.
        owned.blocks[i] = {owned.buffers[i], owned.buffers[i] != nullptr ? length : 0};
    }
}

// 31 December 2035, 23:00 local time, daylight saving as the local rules say.
// Worked out once, by whichever thread first needs it: mktime re-reads the
// zone setting on every call (with TZ unset glibc copies its name to the
// heap and checks the zone file each time), and the display side reads the
// zone once as well.
platform::OnceFlag gUnknownDateKnown;
int32_t gUnknownDate = 0;

int32_t UnknownDateTime() {
    platform::RunOnce(gUnknownDateKnown, [] {
        std::tm calendar{};
        calendar.tm_sec = 0;
        calendar.tm_min = 0;
        calendar.tm_hour = 23;
        calendar.tm_mday = 31;
        calendar.tm_mon = 11;
        calendar.tm_year = 2035 - 1900;
        calendar.tm_isdst = -1;
        // The date lies before January 2038, so it fits 32 bits.
        gUnknownDate = static_cast<int32_t>(std::mktime(&calendar));
    });
    return gUnknownDate;
}

} // namespace

int32_t MakeImageProp(const BuilderInputs &in, ImageProp *imageProp) {
    if (in.shotRecord == nullptr || in.modelName == nullptr || imageProp == nullptr)
        return -1;
    BlockBuffers owned;
    ReadStreams(in.sources, owned);
    NoNotes notes;
    builder::FillImageProp(*imageProp, in, IndexTags(owned.blocks), UnknownDateTime, notes);
    return 0; // the blocks are released on the way out
}

} // namespace kvx
