// Every way a stream or a block allocation can fail during one call: the
// other blocks still count and, under the sanitizer build, nothing leaks.
#include <gtest/gtest.h>

#include <array>

#include "fake_prop_source.h"
#include "imageprop/block_allocation.h"
#include "kvpropst.h"

namespace {

using kvx_test::FakeStream;
using kvx_test::TaggedBytes;
using kvx_test::Words;

// Fails the allocation numbered failingAllocation, counting from 0.
int allocationCount = 0;
int failingAllocation = -1;
void *CountingAllocate(size_t size) {
    return allocationCount++ == failingAllocation ? nullptr : std::malloc(size);
}

class BuilderFailure : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = kvx::AllocateBlock;
        kvx::AllocateBlock = CountingAllocate;
        allocationCount = 0;
        failingAllocation = -1;
    }
    void TearDown() override { kvx::AllocateBlock = saved_; }

    // Quality of the record built over four streams whose blocks each hold
    // tag 9 with their number, stream `broken` failing at `failCall`.
    uint16_t QualityWith(int broken, int failCall) {
        std::array<std::unique_ptr<FakeStream>, 4> streams;
        PropSource sources[4];
        for (int i = 0; i < 4; ++i) {
            streams[i] = std::make_unique<FakeStream>(
                TaggedBytes{}.Add(9, Words({static_cast<uint16_t>(i + 1)})).bytes);
            if (i == broken)
                streams[i]->failCall = failCall;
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
    kvx::BlockAllocator saved_ = nullptr;
};

TEST_F(BuilderFailure, FailedAllocationEmptiesOnlyItsBlock) {
    failingAllocation = 2; // the third block's buffer
    EXPECT_EQ(QualityWith(-1, -1), 4);
    failingAllocation = 3;
    EXPECT_EQ(QualityWith(-1, -1), 3);
}

TEST_F(BuilderFailure, EveryOperationFailingInEveryStream) {
    for (int broken = 0; broken < 4; ++broken) {
        for (int failCall = kvx_test::OpenCall; failCall <= kvx_test::CloseCall; ++failCall) {
            const uint16_t quality = QualityWith(broken, failCall);
            // Block 3 wins unless it is the one that could not be read.
            const bool lost = broken == 2 && failCall != kvx_test::CloseCall;
            EXPECT_EQ(quality, lost ? 4 : 3) << broken << " " << failCall;
        }
    }
}

} // namespace
