// Reading property streams whole: the order of operations and every way a
// stream can fail.
#include <gtest/gtest.h>

#include "imageprop/block_allocation.h"
#include "imageprop/prop_stream.h"
#include "support/block_allocation_fake.h"
#include "support/memory_stream.h"

namespace {

using kvx::testing::Bytes;
using kvx::testing::LoggedStream;

// Log of a successful read of five bytes from position 0. The second number in Seek(1,0) is the
// position the first Tell gave, and Read(5) asks for the size the second Tell gave after the seek
// to the end. The trailing space counts, because tests compare the log whole.
constexpr const char *FullSequence = "Open(1) Tell Seek(3,0) Tell Seek(1,0) Read(5) Close ";

struct ReadResult {
    uint32_t length;
    Bytes contents; // empty when no buffer came back
    bool hasBuffer;
};

ReadResult ReadAll(LoggedStream &stream) {
    const PropSource source = stream.Source();
    // Starts as a non-null address that is no block, so a failure path that forgot to set it to
    // null would show up as hasBuffer.
    unsigned char *buffer = reinterpret_cast<unsigned char *>(&stream); // must be reset
    const uint32_t length = kvx::ReadWholeStream(source, buffer);
    ReadResult result{length, {}, buffer != nullptr};
    // The bytes are copied out before the block is released, so tests can still look at them. A
    // buffer of length 0 also gives empty contents, which is why hasBuffer is recorded separately.
    if (buffer != nullptr)
        result.contents.assign(buffer, buffer + length);
    kvx::ReleaseBlock(buffer);
    return result;
}

TEST(ReadWholeStream, CallsEveryOperationOnceInOrder) {
    LoggedStream stream({1, 2, 3, 4, 5});
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, FullSequence);
    EXPECT_EQ(result.length, 5u);
    EXPECT_EQ(result.contents, (Bytes{1, 2, 3, 4, 5}));
}

// The size is the end position, 7, not the 3 bytes left after position 4. Read therefore asks for
// 7 and gets only 5, 6, 7.
TEST(ReadWholeStream, MeasuresFromTheStartAndSeeksBackWhereTheStreamStood) {
    LoggedStream stream({1, 2, 3, 4, 5, 6, 7});
    stream.position = 4;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,4) Read(7) Close ");
    // What the stream delivers from there is the block.
    EXPECT_EQ(result.contents, (Bytes{5, 6, 7}));
}

struct FailureCase {
    const char *name;
    int failCall;
    // Whole expected log, including the failing call itself and any Close that must still follow
    // it.
    const char *log;
    uint32_t length;
    bool hasBuffer;
};

class ReadWholeStreamFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ReadWholeStreamFailure, StopsAsFarAsTheFailureAllowsAndLeavesNoBuffer) {
    const FailureCase &c = GetParam();
    LoggedStream stream({1, 2, 3, 4, 5});
    stream.failAtCall = c.failCall;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, c.log);
    EXPECT_EQ(result.length, c.length);
    EXPECT_EQ(result.hasBuffer, c.hasBuffer);
}

// A failed Open ends the sequence without a Close, while the later failures still reach one. A
// failed Read gives back no buffer, but a failed Close changes nothing in the result: the 5 bytes
// are already in the block.
INSTANTIATE_TEST_SUITE_P(
    EachOperation, ReadWholeStreamFailure,
    testing::Values(FailureCase{"Open", kvx::testing::StreamStep::Open, "Open(1) ", 0, false},
                    FailureCase{"FirstTell", kvx::testing::StreamStep::TellStart,
                                "Open(1) Tell Close ", 0, false},
                    FailureCase{"SeekToEnd", kvx::testing::StreamStep::SeekEnd,
                                "Open(1) Tell Seek(3,0) Close ", 0, false},
                    FailureCase{"SecondTell", kvx::testing::StreamStep::TellEnd,
                                "Open(1) Tell Seek(3,0) Tell Close ", 0, false},
                    // The seek back is not checked: the read goes ahead from wherever
                    // the stream stands, here at its end.
                    FailureCase{"SeekBack", kvx::testing::StreamStep::SeekBack, FullSequence, 0,
                                true},
                    FailureCase{"Read", kvx::testing::StreamStep::Read, FullSequence, 0, false},
                    FailureCase{"Close", kvx::testing::StreamStep::Close, FullSequence, 5, true}),
    [](const testing::TestParamInfo<FailureCase> &p) { return p.param.name; });

// A size of 0 is known only after both Tells, so the seek back still happens; the read is then
// left out and the caller gets null.
TEST(ReadWholeStream, EmptyStreamIsClosedWithoutRead) {
    LoggedStream stream;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,0) Close ");
    EXPECT_EQ(result.length, 0u);
    EXPECT_FALSE(result.hasBuffer);
}

TEST(ReadWholeStream, ShortReadGivesTheReportedCount) {
    LoggedStream stream({1, 2, 3, 4, 5});
    stream.reportedCount = 2;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(result.length, 2u);
    EXPECT_EQ(result.contents, (Bytes{1, 2}));
}

// ReadAll copies as many bytes as the returned length says, so an unclamped 1000 would run far
// past the 5 bytes asked for.
TEST(ReadWholeStream, ReadReportingMoreThanAskedIsClampedToTheSize) {
    LoggedStream stream({1, 2, 3, 4, 5});
    stream.reportedCount = 1000;
    EXPECT_EQ(ReadAll(stream).length, 5u);
}

// Unlike a failed read, a successful read of 0 bytes leaves the caller with a block to release, so
// length 0 alone does not mean there is no buffer.
TEST(ReadWholeStream, ReadDeliveringNothingStillHandsOverTheBuffer) {
    LoggedStream stream({1, 2, 3});
    stream.reportedCount = 0;
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(result.length, 0u);
    EXPECT_TRUE(result.hasBuffer);
}

// Swaps the global allocator for one that returns null. The old one is saved first and put back in
// TearDown, which also runs after a failed assertion, so later tests in the process can allocate
// again.
class FailingAllocation : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = kvx::testing::blockAllocator;
        kvx::testing::blockAllocator = [](size_t) -> void * { return nullptr; };
    }
    void TearDown() override { kvx::testing::blockAllocator = saved_; }

  private:
    kvx::testing::BlockAllocator saved_ = nullptr;
};

TEST_F(FailingAllocation, ClosesTheStreamWithoutReading) {
    LoggedStream stream({1, 2, 3});
    const ReadResult result = ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,0) Close ");
    EXPECT_EQ(result.length, 0u);
    EXPECT_FALSE(result.hasBuffer);
}

// Read asks for all 300 bytes although only 180 follow position 120. As 300 does not fit in one
// byte, a size cut to 8 bits would show as Read(44).
TEST(ReadWholeStream, AsksForTheSizeAtTheEndFromWhereverTheStreamStands) {
    LoggedStream stream(Bytes(300, 7));
    stream.position = 120;
    ReadAll(stream);
    EXPECT_EQ(*stream.log, "Open(1) Tell Seek(3,0) Tell Seek(1,120) Read(300) Close ");
}

} // namespace
