// From property streams through KvxMakeImageProp and KvxSetImageProp to the
// texts an application reads row by row.
#include <gtest/gtest.h>

#include <string>

#include "builder_call.h"
#include "kvpropst.h"
#include "support/memory_stream.h"

namespace {

using kvx::testing::BuilderCall;
using kvx::testing::Dwords;
using kvx::testing::Words;

// The value text of a row, "" when the row shows none.
std::string Value(int32_t row) {
    char text[300];
    // The text is built from the returned length, so a row with no text (0) and an out-of-range
    // row (-1) both come back as "".
    const int32_t length = KvxGetStrImagePropVal(row, text, sizeof text);
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : "";
}

// Makes the record and hands it to the library, whose rows Value then reads, so each test calls
// this first. The zero fill gives fields the builder leaves alone a fixed value.
void Show(const BuilderCall &call) {
    int32_t result = -1;
    const ImageProp prop = call.Run(0x00, &result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(KvxSetImageProp(&prop), 0);
}

TEST(EndToEnd, StillPictureFromFourStreams) {
    BuilderCall call;
    call.fileName = "IMG_0001.JPG";
    call.exposure.Av = 3.0f;
    call.exposure.Tv = 8.0f;
    call.exposure.ExpComp = 1.0f / 3;
    call.shot.SerialNumber = 1234567;
    call.image.Width = 640;
    call.image.Height = 480;
    // Tag 20 holds the upper end, the lower end and the units per millimetre: 210/10 and 70/10
    // give "7.0 - 21.0". Tag 8 is a fraction, 2163/100, cut to 21.6.
    call.Tag(20, Words({210, 70, 10}), 1).Tag(8, Dwords({2163, 100}), 2);
    call.Tag(6, Words({1}), 1).Tag(6, Words({4}), 4); // block 4 wins over block 1
    // The fifth word is the F-number in tenths, so 40 shows as "4". Av 3.0 on its own would have
    // given "2.8".
    call.Tag(24, Words({10, 0, 0, 0, 40}), 3);
    Show(call);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FILE_NAME), "IMG_0001.JPG");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_APERTURE), "4");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHUTTER_SPEED), "1/250");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_EXPOSURE_COMP), "+1/3");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_LENS), "7.0 - 21.0");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FOCAL_LENGTH), "21.6");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_IMAGE_SIZE), "640x480");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_WHITE_BALANCE), "Fluorescente");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SERIAL_NUMBER), "1234567");
    char text[8];
    EXPECT_EQ(KvxGetStrImagePropVal(KVX_IMAGE_ROW_END, text, sizeof text), -1);
}

TEST(EndToEnd, PictureWithoutStreamsShowsNoTaggedValues) {
    BuilderCall call;
    call.withExposure = false;
    // Kind 1 selects the directory and file numbers for the serial number row, the file number
    // padded to four digits.
    call.image.Kind = 1;
    call.dirNumber = 100;
    call.fileNumber = 42;
    Show(call);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_APERTURE), "");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHUTTER_SPEED), "");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_LENS), "");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FOCAL_LENGTH), "");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_WHITE_BALANCE), "");
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SERIAL_NUMBER), "100-0042");
}

TEST(EndToEnd, FailedStreamLeavesOnlyTheOtherBlocks) {
    kvx::testing::MemoryStream broken(kvx::testing::TaggedBytes{}.Add(6, Words({4})).bytes);
    // Block 4 is searched before block 1, so its value 4 would win if it could be read. The failed
    // read leaves block 1's value 1, shown as "Sole".
    broken.failAtCall = kvx::testing::StreamStep::Read;
    kvx::testing::MemoryStream good(kvx::testing::TaggedBytes{}.Add(6, Words({1})).bytes);
    const PropSource sources[2] = {good.Source(), broken.Source()};
    ShotRecord shot{};
    ImageProp prop{};
    ASSERT_EQ(KvxMakeImageProp(&shot, nullptr, "Camera", nullptr, nullptr, &sources[0], nullptr,
                               nullptr, &sources[1], nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0,
                               &prop),
              0);
    KvxSetImageProp(&prop);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_WHITE_BALANCE), "Sole");
}

} // namespace
