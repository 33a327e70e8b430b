// Every step of reading a property stream failing, and every block
// allocation failing: the call still succeeds, and the record is what it
// would be without that stream (or, where the failure is ignored, with it).
#include <gtest/gtest.h>

#include <cstring>

#include "kvpropst.h"
#include "support/block_allocation_fake.h"
#include "support/sample_picture.h"

namespace {

using kvx::testing::SamplePicture;
using kvx::testing::StreamStep;

constexpr unsigned char Fill = 0xA5; // fields a call leaves unwritten keep it

struct Made {
    int32_t result;
    ImageProp record;
};

// Builds with the sample inputs; a source index from 0 to 3 may be left out.
Made MakeWithout(SamplePicture &picture, int without) {
    Made made{};
    std::memset(&made.record, Fill, sizeof made.record);
    const PropSource *s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = i == without ? nullptr : &picture.sources[static_cast<size_t>(i)];
    picture.Rewind();
    made.result = picture.Make(made.record, s[0], s[1], s[2], s[3]);
    picture.Rewind();
    return made;
}

Made MakeWithAll(SamplePicture &picture) { return MakeWithout(picture, -1); }

bool SameRecord(const ImageProp &a, const ImageProp &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What a failure at each step leaves behind.
struct StepCase {
    StreamStep step;
    bool blockKept; // the failure is ignored and the block read
    int closes;
    int reads;
};

// A failed seek back leaves the stream at its end: Read delivers nothing.
constexpr StepCase StepCases[] = {
    {StreamStep::Open, false, 0, 0},     {StreamStep::TellStart, false, 1, 0},
    {StreamStep::SeekEnd, false, 1, 0},  {StreamStep::TellEnd, false, 1, 0},
    {StreamStep::SeekBack, false, 1, 1}, {StreamStep::Read, false, 1, 1},
    {StreamStep::Close, true, 1, 1},
};

class StreamFault : public ::testing::TestWithParam<std::tuple<int, StepCase>> {};

TEST_P(StreamFault, LeavesTheRecordAsWithoutThatStream) {
    const auto [source, c] = GetParam();
    SamplePicture picture;
    const Made full = MakeWithAll(picture);
    const Made absent = MakeWithout(picture, source);
    // Each sample stream carries values of its own.
    ASSERT_FALSE(SameRecord(full.record, absent.record));

    kvx::testing::MemoryStream &stream = picture.streams[static_cast<size_t>(source)];
    stream.failAtCall = static_cast<int>(c.step);
    Made faulty{};
    std::memset(&faulty.record, Fill, sizeof faulty.record);
    faulty.result = picture.Make(faulty.record);

    EXPECT_EQ(faulty.result, 0);
    EXPECT_TRUE(SameRecord(faulty.record, c.blockKept ? full.record : absent.record));
    EXPECT_EQ(stream.closes, c.closes);
    EXPECT_EQ(stream.reads, c.reads);
}

std::string StepCaseName(const ::testing::TestParamInfo<std::tuple<int, StepCase>> &info) {
    constexpr const char *names[] = {"Open",     "TellStart", "SeekEnd", "TellEnd",
                                     "SeekBack", "Read",      "Close"};
    return "Source" + std::to_string(std::get<0>(info.param) + 1) + "_" +
           names[static_cast<int>(std::get<1>(info.param).step)];
}

INSTANTIATE_TEST_SUITE_P(EverySourceEveryStep, StreamFault,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::ValuesIn(StepCases)),
                         StepCaseName);

TEST(StreamFaults, AStreamThatDeliversNothingIsAbsent) {
    SamplePicture picture;
    for (int source = 0; source < 4; ++source) {
        SCOPED_TRACE(testing::Message() << "source " << source + 1);
        const Made absent = MakeWithout(picture, source);
        picture.streams[static_cast<size_t>(source)].deliverAtMost = 0;
        Made made{};
        std::memset(&made.record, Fill, sizeof made.record);
        EXPECT_EQ(picture.Make(made.record), 0);
        EXPECT_TRUE(SameRecord(made.record, absent.record));
        picture.streams[static_cast<size_t>(source)].deliverAtMost = UINT32_MAX;
    }
}

TEST(StreamFaults, EveryStreamFailingGivesTheRecordWithoutStreams) {
    SamplePicture picture;
    Made none{};
    std::memset(&none.record, Fill, sizeof none.record);
    picture.Make(none.record, nullptr, nullptr, nullptr, nullptr);
    for (int step = 0; step < static_cast<int>(StreamStep::Count); ++step) {
        if (step == static_cast<int>(StreamStep::SeekBack) ||
            step == static_cast<int>(StreamStep::Close))
            continue;
        SCOPED_TRACE(testing::Message() << "step " << step);
        picture.Rewind();
        for (auto &stream : picture.streams)
            stream.failAtCall = step;
        Made made{};
        std::memset(&made.record, Fill, sizeof made.record);
        EXPECT_EQ(picture.Make(made.record), 0);
        EXPECT_TRUE(SameRecord(made.record, none.record));
    }
}

// The block allocator fails on one chosen call and counts what it handed
// out; ReleaseBlock must take back every buffer (LeakSanitizer checks).
class BlockAllocationFault : public ::testing::TestWithParam<int> {
  protected:
    static inline int failAt = -1;
    static inline int calls = 0;
    static void *FailingAllocate(size_t size) {
        return calls++ == failAt ? nullptr : original(size);
    }
    static inline kvx::testing::BlockAllocator original = nullptr;

    void SetUp() override {
        original = kvx::testing::blockAllocator;
        kvx::testing::blockAllocator = FailingAllocate;
        failAt = -1;
        calls = 0;
    }
    void TearDown() override { kvx::testing::blockAllocator = original; }
};

TEST_P(BlockAllocationFault, LeavesTheRecordAsWithoutThatStream) {
    const int source = GetParam();
    SamplePicture picture;
    const Made absent = MakeWithout(picture, source);

    failAt = source; // every stream is read, so call k is block k + 1
    calls = 0;
    Made made{};
    std::memset(&made.record, Fill, sizeof made.record);
    made.result = picture.Make(made.record);

    EXPECT_EQ(made.result, 0);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(SameRecord(made.record, absent.record));
    const auto &stream = picture.streams[static_cast<size_t>(source)];
    EXPECT_EQ(stream.closes, 1);
    EXPECT_EQ(stream.reads, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, BlockAllocationFault, ::testing::Range(0, 4));

} // namespace
