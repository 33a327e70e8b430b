// Reading property streams whole: the order of operations and every way a
// stream can fail.
#include <gtest/gtest.h>

#include "fake_prop_source.h"
#include "imageprop/block_allocation.h"
#include "imageprop/prop_stream.h"

namespace {

using kvx_test::Bytes;
using kvx_test::FakeStream;

constexpr const char *FullSequence = "Open(1) Tell Seek(3,0) Tell Seek(1,0) Read(5) Close ";

struct ReadResult {
    uint32_t length;
    Bytes contents; // empty when no buffer came back
    bool hasBuffer;
};

ReadResult ReadAll(FakeStream &stream) {
    const PropSource source = stream.Source();
    unsigned char *buffer = reinterpret_cast<unsigned char *>(&stream); // must be reset
    const uint32_t length = kvx::ReadWholeStream(source, buffer);
    ReadResult result{length, {}, buffer != nullptr};
    if (buffer != nullptr)
        result.contents.assign(buffer, buffer + length);
    kvx::ReleaseBlock(buffer);
    return result;
}

TEST(ReadWholeStream, CallsEveryOperationOnceInOrder) {
    FakeStream stream({1, 2, 3, 4, 5});
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, FullSequence);
    EXPECT_EQ(result.length, 5u);
    EXPECT_EQ(result.contents, (Bytes{1, 2, 3, 4, 5}));
}

TEST(ReadWholeStream, MeasuresFromTheStartAndSeeksBackWhereTheStreamStood) {
    FakeStream stream({1, 2, 3, 4, 5, 6, 7});
    stream.position = 4;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,4) Read(7) Close ");
    // What the stream delivers from there is the block.
    EXPECT_EQ(result.contents, (Bytes{5, 6, 7}));
}

struct FailureCase {
    const char *name;
    int failCall;
    const char *log;
    uint32_t length;
    bool hasBuffer;
};

class ReadWholeStreamFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadWholeStreamFailure, StopsAsFarAsTheFailureAllowsAndLeavesNoBuffer) {
    const FailureCase &c = GetParam();
    FakeStream stream({1, 2, 3, 4, 5});
    stream.failCall = c.failCall;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, c.log);
    EXPECT_EQ(result.length, c.length);
    EXPECT_EQ(result.hasBuffer, c.hasBuffer);
}

INSTANTIATE_TEST_SUITE_P(
    EachOperation, ReadWholeStreamFailure,
    testing::Values(FailureCase{"Open", kvx_test::OpenCall, "Open(1) ", 0, false},
                    FailureCase{"FirstTell", kvx_test::TellCall, "Open(1) Tell Close ", 0, false},
                    FailureCase{"SeekToEnd", kvx_test::SeekEndCall, "Open(1) Tell Seek(3,0) Close ",
                                0, false},
                    FailureCase{"SecondTell", kvx_test::TellEndCall,
                                "Open(1) Tell Seek(3,0) Tell Close ", 0, false},
                    // The seek back is not checked: the read goes ahead from wherever
                    // the stream stands, here at its end.
                    FailureCase{"SeekBack", kvx_test::SeekBackCall, FullSequence, 0, true},
                    FailureCase{"Read", kvx_test::ReadCall, FullSequence, 0, false},
                    FailureCase{"Close", kvx_test::CloseCall, FullSequence, 5, true}),
    [](const testing::TestParamInfo<FailureCase> &p) { return p.param.name; });

TEST(ReadWholeStream, EmptyStreamIsClosedWithoutRead) {
    FakeStream stream;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,0) Close ");
    EXPECT_EQ(result.length, 0u);
    EXPECT_FALSE(result.hasBuffer);
}

TEST(ReadWholeStream, ShortReadGivesTheReportedCount) {
    FakeStream stream({1, 2, 3, 4, 5});
    stream.reportedCount = 2;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(result.length, 2u);
    EXPECT_EQ(result.contents, (Bytes{1, 2}));
}

TEST(ReadWholeStream, ReadReportingMoreThanAskedIsClampedToTheSize) {
    FakeStream stream({1, 2, 3, 4, 5});
    stream.reportedCount = 1000;
    EXPECT_EQ(ReadAll(stream).length, 5u);
}

TEST(ReadWholeStream, ReadDeliveringNothingStillHandsOverTheBuffer) {
    FakeStream stream({1, 2, 3});
    stream.reportedCount = 0;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(result.length, 0u);
    EXPECT_TRUE(result.hasBuffer);
}

class FailingAllocation : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = kvx::AllocateBlock;
        kvx::AllocateBlock = [](size_t) -> void * { return nullptr; };
    }
    void TearDown() override { kvx::AllocateBlock = saved_; }

  private:
    kvx::BlockAllocator saved_ = nullptr;
};

TEST_F(FailingAllocation, ClosesTheStreamWithoutReading) {
    FakeStream stream({1, 2, 3});
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,0) Close ");
    EXPECT_EQ(result.length, 0u);
    EXPECT_FALSE(result.hasBuffer);
}

TEST(GetStreamSize, IsThePositionOfTheEnd) {
    FakeStream stream(Bytes(300, 7));
    stream.position = 120;
    EXPECT_EQ(kvx::GetStreamSize(stream.Source()), 300u);
    EXPECT_EQ(stream.position, 120u);
}

} // namespace
