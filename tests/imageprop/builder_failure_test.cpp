// Every way a stream or a block allocation can fail during one call: the
// other blocks still count and, under the sanitizer build, nothing leaks.
#include <gtest/gtest.h>

#include <array>

#include "kvpropst.h"
#include "support/block_allocation_fake.h"
#include "support/memory_stream.h"

namespace {

using kvx::testing::MemoryStream;
using kvx::testing::TaggedBytes;
using kvx::testing::Words;

// Fails the allocation numbered failingAllocation, counting from 0.
int allocationCount = 0;
int failingAllocation = -1;
void *CountingAllocate(size_t size) {
    return allocationCount++ == failingAllocation ? nullptr : std::malloc(size);
}

class BuilderFailure : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = kvx::testing::blockAllocator;
        kvx::testing::blockAllocator = CountingAllocate;
        allocationCount = 0;
        failingAllocation = -1;
    }
    void TearDown() override { kvx::testing::blockAllocator = saved_; }

    // Quality of the record built over four streams whose blocks each hold
    // tag 9 with their number, stream `broken` failing at `failCall`.
    uint16_t QualityWith(int broken, int failCall) {
        std::array<std::unique_ptr<MemoryStream>, 4> streams;
        PropSource sources[4];
        for (int i = 0; i < 4; ++i) {
            streams[i] = std::make_unique<MemoryStream>(
                TaggedBytes{}.Add(9, Words({static_cast<uint16_t>(i + 1)})).bytes);
            if (i == broken)
                streams[i]->failAtCall = failCall;
            sources[i] = streams[i]->Source();
        }
        ShotRecord shot{};
        ImageProp prop{};
        EXPECT_EQ(KvxMakeImageProp(&shot, nullptr, "Camera", nullptr, nullptr, &sources[0],
                                   &sources[1], &sources[2], &sources[3], nullptr, nullptr, nullptr,
                                   0, 0, 0, 0, 0, 0, &prop),
                  0);
        return prop.ImageQuality;
    }

  private:
    kvx::testing::BlockAllocator saved_ = nullptr;
};

TEST_F(BuilderFailure, FailedAllocationEmptiesOnlyItsBlock) {
    failingAllocation = 2; // the third block's buffer
    EXPECT_EQ(QualityWith(-1, -1), 4);
    failingAllocation = 3;
    EXPECT_EQ(QualityWith(-1, -1), 3);
}

TEST_F(BuilderFailure, EveryOperationFailingInEveryStream) {
    for (int broken = 0; broken < 4; ++broken) {
        for (int failCall = kvx::testing::StreamStep::Open;
             failCall <= kvx::testing::StreamStep::Close; ++failCall) {
            const uint16_t quality = QualityWith(broken, failCall);
            // Block 3 wins unless it is the one that could not be read.
            const bool lost = broken == 2 && failCall != kvx::testing::StreamStep::Close;
            EXPECT_EQ(quality, lost ? 4 : 3) << broken << " " << failCall;
        }
    }
}

} // namespace
