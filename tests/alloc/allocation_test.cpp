// The display paths allocate nothing; the builder allocates its block
// buffers only and releases every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "alloc/allocation_counter.h"
#include "support/sample_picture.h"
#include "kvpropst.h"

namespace {

using kvx::testing::AllocationLog;
using kvx::testing::SamplePicture;
using kvx::testing::StartCounting;
using kvx::testing::StopCounting;
using kvx::testing::StreamStep;

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

void ReadAllRows(Getter name, Getter value, Getter unit) {
    char text[256];
    for (int32_t row = 0; row < 100; ++row) {
        name(row, text, sizeof text);
        unit(row, text, sizeof text);
        if (value(row, text, sizeof text) < 0)
            return;
    }
}

void ShootingRound(const ShootingPrm &record) {
    KvxSetShootingPrm(&record);
    ReadAllRows(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit);
}

void ImageRound(const ImageProp &record) {
    KvxSetImageProp(&record);
    ReadAllRows(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit);
}

// The records that reach every formatting branch the samples do not.
std::vector<ImageProp> ImageRecords() {
    std::vector<ImageProp> records(4, kvx::testing::SampleImageProp());
    records[1].IsMovie = 1;
    records[1].MovieSeconds = 12;
    records[1].MovieTenths = 3;
    records[1].FrameRate = 15;
    records[1].IsoKind = 1;
    records[1].Iso = 15;
    records[1].DigitalZoomMode = 0;
    records[1].SerialNumber = 1000123;
    records[2].ShotTime = -1;
    records[2].DigitalZoomMode = 3;
    records[2].DigitalZoomDividend = records[2].DigitalZoomDivisor;
    records[3].ShotTime = 0x7FFFFFFF;
    std::memset(&records[3].FileName, 'x', sizeof records[3].FileName);
    return records;
}

TEST(DisplayAllocation, SetCallsAndGettersAllocateNothing) {
    const ShootingPrm shooting = kvx::testing::SampleShootingPrm();
    const std::vector<ImageProp> images = ImageRecords();
    // Whatever the C runtime sets up once (time zone, locale data) is not
    // the library's per-picture cost.
    ShootingRound(shooting);
    for (const ImageProp &record : images)
        ImageRound(record);

    for (int round = 0; round < 3; ++round) {
        StartCounting();
        ShootingRound(shooting);
        const AllocationLog shootingLog = StopCounting();
        EXPECT_EQ(shootingLog.allocations, 0) << "shooting round " << round;
        for (size_t i = 0; i < images.size(); ++i) {
            StartCounting();
            ImageRound(images[i]);
            const AllocationLog imageLog = StopCounting();
            EXPECT_EQ(imageLog.allocations, 0) << "image record " << i << ", round " << round
                                               << ", first size " << imageLog.sizes[0];
        }
    }
}

// The block buffers of one call, by size, against what the streams hold.
void ExpectOnlyBlockBuffers(const AllocationLog &log, std::vector<size_t> expected) {
    ASSERT_LE(log.allocations, AllocationLog::Kept);
    std::vector<size_t> sizes(log.sizes, log.sizes + log.allocations);
    std::sort(sizes.begin(), sizes.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(log.released, log.allocations) << "buffers not released";
}

// One buffer of each stream's size is what the builder may allocate.
std::vector<size_t> BlockSizes(const SamplePicture &picture) {
    std::vector<size_t> sizes;
    for (const auto &block : picture.blocks)
        sizes.push_back(block.size());
    return sizes;
}

TEST(BuilderAllocation, AllocatesOnlyBlockBuffersAndReleasesThem) {
    SamplePicture picture;
    ImageProp out;
    picture.Make(out); // one-time set-up of the C runtime
    picture.Rewind();

    StartCounting();
    EXPECT_EQ(picture.Make(out), 0);
    const AllocationLog log = StopCounting();
    ExpectOnlyBlockBuffers(log, BlockSizes(picture));
}

TEST(BuilderAllocation, AnUnknownDateAllocatesNothingMore) {
    SamplePicture picture;
    picture.image.Kind = 2; // time from the arguments; -1 = date unknown
    ImageProp out;
    const auto make = [&] {
        picture.Rewind();
        return KvxMakeImageProp(&picture.shot, &picture.exposure, "Zentrovar T5", &picture.image,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, -1, 0, 0, 0, 0, 0, &out);
    };
    make(); // one-time set-up of the C runtime
    StartCounting();
    EXPECT_EQ(make(), 0);
    const AllocationLog log = StopCounting();
    ExpectOnlyBlockBuffers(log, {});
}

TEST(BuilderAllocation, ReleasesTheBufferOfAFailedRead) {
    SamplePicture picture;
    ImageProp out;
    picture.streams[1].failAtCall = static_cast<int>(StreamStep::Read);
    StartCounting();
    EXPECT_EQ(picture.Make(out), 0);
    const AllocationLog log = StopCounting();
    ExpectOnlyBlockBuffers(log, BlockSizes(picture));
}

TEST(BuilderAllocation, AllocatesNothingWithoutStreams) {
    SamplePicture picture;
    ImageProp out;
    StartCounting();
    EXPECT_EQ(picture.Make(out, nullptr, nullptr, nullptr, nullptr), 0);
    const AllocationLog log = StopCounting();
    ExpectOnlyBlockBuffers(log, {});
}

} // namespace
