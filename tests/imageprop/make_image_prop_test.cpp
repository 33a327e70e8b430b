// KvxMakeImageProp through the library's exported interface: every step of
// the record, its rules of precedence and the fields it leaves alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "builder_call.h"
#include "support/memory_stream.h"

namespace {

using kvx::testing::BuilderCall;
using kvx::testing::Bytes;
using kvx::testing::Dwords;
using kvx::testing::FloatAt;
using kvx::testing::LoggedStream;
using kvx::testing::TaggedBytes;
using kvx::testing::Words;

// Marks a 16-bit field for which the call found no value. Contrast, Saturation and Sharpness use
// 0x7FFF for that instead, because 0xFFFF is a real setting there.
constexpr uint16_t None = 0xFFFF;

// Stops at the first zero, so a comparison through it says nothing about the bytes behind the
// text; the cases that care check those bytes one by one. The field must hold a zero.
std::string Text(const char *field) { return field; }
// A copy of a record field: the 32-bit fields are not aligned for references.
template <typename T> T Field(T value) { return value; }

// --- Arguments and streams -------------------------------------------------

TEST(MakeImagePropArguments, RequiredNullOpensNothingAndWritesNothing) {
    // One source stands in all four stream parameters and one log records it, so a single Open on
    // any of them would show. Exposure, image and movie records are null throughout, which the
    // call accepts.
    ShotRecord shot{};
    ImageProp prop;
    // A pattern that a cleared or partly filled record would not match, so the memcmp below also
    // catches a call that zeroes the record before it checks its arguments.
    std::memset(&prop, 0x5A, sizeof prop);
    const ImageProp before = prop;
    LoggedStream stream(TaggedBytes{}.Add(9, Words({1})).bytes);
    const PropSource source = stream.Source();
    auto call = [&](const ShotRecord *s, const char *model, ImageProp *p) {
        return KvxMakeImageProp(s, nullptr, model, nullptr, nullptr, &source, &source, &source,
                                &source, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, p);
    };
    EXPECT_EQ(call(nullptr, "Camera", &prop), -1);
    EXPECT_EQ(call(&shot, nullptr, &prop), -1);
    EXPECT_EQ(call(&shot, "Camera", nullptr), -1);
    EXPECT_EQ(*stream.log, "");
    EXPECT_EQ(std::memcmp(&prop, &before, sizeof prop), 0);
    // The same arguments without a null succeed, which proves that the three results of -1 came
    // from the null pointers and not from something else in the setup.
    EXPECT_EQ(call(&shot, "Camera", &prop), 0);
}

TEST(MakeImagePropStreams, ReadsEachSourceWholeInParameterOrder) {
    // All streams write to this one log, so the order between streams is checked as well as the
    // order within each. The number before the colon tells them apart.
    std::string log;
    // Held by pointer so that growing the vector does not move a stream after its address has been
    // taken for a PropSource.
    std::vector<std::unique_ptr<kvx::testing::MemoryStream>> streams;
    PropSource sources[4];
    for (int i = 0; i < 4; ++i) {
        streams.push_back(
            std::make_unique<kvx::testing::MemoryStream>(Bytes{1, 2}, std::to_string(i + 1) + ":"));
        streams.back()->log = &log;
        sources[i] = streams.back()->Source();
    }
    ShotRecord shot{};
    ImageProp prop{};
    // The second source is null and is passed over: the log goes from stream 1 to stream 3 without
    // an error.
    KvxMakeImageProp(&shot, nullptr, "Camera", nullptr, nullptr, &sources[0], nullptr, &sources[2],
                     &sources[3], nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, &prop);
    // The position is asked for twice, at the start and at the end; the end position gives the
    // length, here 2, which is the count that Read then asks for. Each stream is closed before the
    // next one is opened.
    std::string expected;
    for (const char *n : {"1:", "3:", "4:"})
        for (const char *op :
             {"Open(1)", "Tell", "Seek(3,0)", "Tell", "Seek(1,0)", "Read(2)", "Close"})
            expected += std::string(n) + op + " ";
    EXPECT_EQ(log, expected);
}

// Tag adds to a block and does not replace it, so the same call grows from step to step. With tag
// 9 in blocks 1, 2 and 4 the fourth wins; once block 3 has the tag as well, that one wins.
TEST(MakeImagePropStreams, BlocksAreSearchedThreeFourOneTwo) {
    BuilderCall call;
    call.Tag(9, Words({1}), 1).Tag(9, Words({2}), 2).Tag(9, Words({4}), 4);
    EXPECT_EQ(call.Run().ImageQuality, 4);
    call.Tag(9, Words({3}), 3);
    EXPECT_EQ(call.Run().ImageQuality, 3);
}

TEST(MakeImagePropStreams, FailedStreamGivesAnEmptyBlock) {
    // The loop ends at Read because a failing Close comes after the data has arrived and does not
    // cost the block; BuilderFailure checks that.
    for (int failCall = kvx::testing::StreamStep::Open; failCall <= kvx::testing::StreamStep::Read;
         ++failCall) {
        if (failCall == kvx::testing::StreamStep::SeekBack)
            continue;
        SCOPED_TRACE(testing::Message() << "failing call " << failCall);
        kvx::testing::MemoryStream broken(TaggedBytes{}.Add(9, Words({3})).bytes);
        broken.failAtCall = failCall;
        kvx::testing::MemoryStream good(TaggedBytes{}.Add(9, Words({1})).bytes);
        // The broken stream goes to the third parameter, whose block is searched first. If any of
        // it still counted the quality would be 3; the 1 shows that the search went on to the
        // first block.
        const PropSource sources[2] = {good.Source(), broken.Source()};
        ShotRecord shot{};
        ImageProp prop{};
        // A stream that cannot be read is no error of the call itself: the result stays 0 and the
        // record is still built.
        EXPECT_EQ(KvxMakeImageProp(&shot, nullptr, "Camera", nullptr, nullptr, &sources[0], nullptr,
                                   &sources[1], nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0,
                                   0, &prop),
                  0);
        EXPECT_EQ(prop.ImageQuality, 1);
    }
}

// --- Names and time --------------------------------------------------------

TEST(MakeImagePropNames, FileNamesAndModel) {
    // The second file name counts only while the first one is null. The fill of 0x11 makes it
    // visible how far each field is written.
    BuilderCall call;
    call.fileName2 = "second.jpg";
    ImageProp prop = call.Run(0x11);
    EXPECT_EQ(Text(prop.FileName), "second.jpg");
    // The name has 10 characters and its zero is at index 10, so index 11 is the first byte the
    // copy must leave alone.
    EXPECT_EQ(prop.FileName[11], 0x11); // nothing past the zero
    EXPECT_EQ(Text(prop.ModelName), "Camera");
    EXPECT_EQ(prop.ModelName[7], 0x11);
    // A null name clears the whole field, while a given name writes only its characters and one
    // zero.
    for (char c : prop.AltFileName)
        ASSERT_EQ(c, 0);

    // fileName2 is still set here, so this also shows that fileName goes before it.
    call.fileName = "first.jpg";
    call.altFileName = "alt.jpg";
    prop = call.Run(0x11);
    EXPECT_EQ(Text(prop.FileName), "first.jpg");
    EXPECT_EQ(Text(prop.AltFileName), "alt.jpg");

    call.fileName = call.fileName2 = nullptr;
    prop = call.Run(0x11);
    for (char c : prop.FileName)
        ASSERT_EQ(c, 0);
}

TEST(MakeImagePropNames, LongTextsAreCutInsideTheirFields) {
    // Longer than both file name fields, which keep 259 characters and a zero. The model and owner
    // fields keep 63 characters and a zero.
    const std::string longName(400, 'n');
    BuilderCall call;
    call.fileName = longName.c_str();
    call.altFileName = longName.c_str();
    call.model = std::string(100, 'm');
    // Without a zero in the source the copy has to be limited by count; one that looked for the
    // end of the text would run on into the rest of the ShotRecord.
    std::memset(call.shot.OwnerName, 'o', sizeof call.shot.OwnerName); // no zero at all
    const ImageProp prop = call.Run(0x11);
    EXPECT_EQ(Text(prop.FileName), longName.substr(0, 259));
    EXPECT_EQ(Text(prop.AltFileName), longName.substr(0, 259));
    EXPECT_EQ(Text(prop.ModelName), std::string(63, 'm'));
    EXPECT_EQ(Text(prop.OwnerName), std::string(63, 'o'));
    EXPECT_EQ(Field(prop.ShotTime), 0); // the field after ModelName is intact
    EXPECT_EQ(Field(prop.HasBodyNumber), 0u);
}

TEST(MakeImagePropNames, OwnerIsDroppedForOneModelOnly) {
    // The model must match as a whole, with its case and both trailing spaces. The loop below
    // tries the name without the spaces and in lower case, and the owner stays in both.
    BuilderCall call;
    std::strcpy(call.shot.OwnerName, "Anna");
    call.model = "Zentrovar 620  ";
    ImageProp prop = call.Run(0x11);
    // Dropping the owner clears the whole field, as a null file name does, whereas a kept owner
    // leaves the bytes after its zero as they were.
    for (char c : prop.OwnerName)
        ASSERT_EQ(c, 0);
    for (const char *model : {"Zentrovar 620", "zentrovar 620  ", "Camera"}) {
        SCOPED_TRACE(model);
        call.model = model;
        prop = call.Run(0x11);
        EXPECT_EQ(Text(prop.OwnerName), "Anna");
        EXPECT_EQ(prop.OwnerName[5], 0x11);
    }
}

// The date that stands for "unknown": 31 December 2035, 23:00 local time, since tm_year counts
// from 1900 and tm_mon from 0. It is computed and not written as a number because mktime depends
// on the time zone. The result is below the 32-bit limit reached in January 2038, so the cast
// loses nothing.
int32_t UnknownDateTime() {
    std::tm calendar{};
    calendar.tm_hour = 23;
    calendar.tm_mday = 31;
    calendar.tm_mon = 11;
    calendar.tm_year = 135;
    calendar.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&calendar));
}

TEST(MakeImagePropTime, ShotTimeSources) {
    // Must agree with the fill of 0x11 given to Run below: four such bytes read as this number.
    constexpr int32_t Kept = 0x11111111; // the field's bytes before the call
    struct Case {
        bool withImage;
        uint8_t kind;
        int32_t time1, time2;
        int32_t expected; // 1 = the unknown date
    };
    // Only -1 stands for the unknown date: -2 and the earliest time are times.
    constexpr int32_t Earliest = INT32_MIN;
    // The two times count only beside an image record of kind 2; otherwise the time of the
    // ShotRecord, 1234, is taken. For kind 2 the first time that is not 0 decides: 0 and 600 give
    // 600, while -1 and 600 give the unknown date and not 600. If both are 0 the field is not
    // written at all.
    const Case cases[] = {
        {true, 2, 500, 600, 500},
        {true, 2, 0, 600, 600},
        {true, 2, 0, -1, 1},
        {true, 2, -1, 600, 1},
        {true, 2, 0, 0, Kept},
        {true, 3, 500, 600, 1234},
        {true, 1, 500, 600, 1234},
        {false, 2, 500, 600, 1234},
        {true, 2, -2, 600, -2},
        {true, 2, 0, -2, -2},
        {true, 2, Earliest, 600, Earliest},
        {true, 2, 0, Earliest, Earliest},
    };
    for (const Case &c : cases) {
        BuilderCall call;
        call.shot.ShotTime = 1234;
        call.withImage = c.withImage;
        call.image.Kind = c.kind;
        call.time1 = c.time1;
        call.time2 = c.time2;
        // The 1 in the table is only a marker, replaced here, since the unknown date is not known
        // at compile time. No case may therefore expect a real time of 1.
        const int32_t expected = c.expected == 1 ? UnknownDateTime() : c.expected;
        EXPECT_EQ(Field(call.Run(0x11).ShotTime), expected)
            << int{c.kind} << " " << c.time1 << " " << c.time2;
    }
}

// --- Camera settings, zoom, shooting mode and ISO --------------------------

TEST(MakeImagePropSettings, Tag10) {
    BuilderCall call;
    // Nine words, 18 bytes. Counted from 0, word 2 is the scene, 3 the digital zoom mode, 4 to 6
    // contrast, saturation and sharpness, 7 the ISO code and 8 the metering mode. Without tag 19
    // the scene gives the shooting mode: 100 + 5 = 105.
    call.Tag(10, Words({0, 0, 5, 3, 0xFFFF, 1, 0, 17, 4}));
    ImageProp prop = call.Run();
    EXPECT_EQ(prop.DigitalZoomMode, 3);
    EXPECT_EQ(prop.Contrast, 0xFFFF); // low
    EXPECT_EQ(prop.Saturation, 1);
    EXPECT_EQ(prop.Sharpness, 0);
    EXPECT_EQ(prop.Iso, 17);
    // IsoKind tells how to read Iso: 1 for the code of tag 10, 0 for a speed from tag 12 or for no
    // value.
    EXPECT_EQ(Field(prop.IsoKind), 1u);
    EXPECT_EQ(prop.MeteringMode, 4);
    EXPECT_EQ(prop.ShootingMode, 105);
}

TEST(MakeImagePropSettings, Tag10ShorterThan18CountsAsAbsent) {
    BuilderCall call;
    Bytes payload = Words({0, 0, 5, 3, 1, 1, 1, 17, 4});
    // Leaves 17 bytes. Only the last word is damaged, yet the tag is dropped as a whole, including
    // the fields that lie fully inside the payload.
    payload.pop_back();
    call.Tag(10, payload);
    const ImageProp prop = call.Run();
    EXPECT_EQ(prop.DigitalZoomMode, None);
    EXPECT_EQ(prop.MeteringMode, None);
    EXPECT_EQ(prop.Iso, None);
    EXPECT_EQ(Field(prop.IsoKind), 0u);
    EXPECT_EQ(prop.Contrast, 0x7FFF);
    EXPECT_EQ(prop.Sharpness, 0x7FFF);
    EXPECT_EQ(prop.Saturation, 0x7FFF);
    EXPECT_EQ(prop.ShootingMode, None);
}

// A tag 12 that is present also sets IsoKind back to 0, so the two fields must change together.
// One byte is too short for the speed and counts as no tag.
TEST(MakeImagePropSettings, IsoSpeedOfTag12WinsOverTheCode) {
    BuilderCall call;
    call.Tag(10, Words({0, 0, 0, 0, 0, 0, 0, 17, 0}));
    EXPECT_EQ(call.Run().Iso, 17);
    call.Tag(12, Words({400}));
    const ImageProp prop = call.Run();
    EXPECT_EQ(prop.Iso, 400);
    EXPECT_EQ(Field(prop.IsoKind), 0u);
    EXPECT_EQ(BuilderCall{}.Tag(12, Words({200})).Run().Iso, 200);
    EXPECT_EQ(BuilderCall{}.Tag(12, {1}).Run().Iso, None);
}

// Tag 10 gives its ISO code whenever its payload is long enough, 65535
// included: unlike the scene code, that value does not mean "none".
TEST(MakeImagePropSettings, IsoOfTag10CountsWhateverItHolds) {
    // The speed is an int so that -1, no tag 12, stays apart from 65535, a tag 12 that holds that
    // value.
    struct Case {
        const char *name;
        int tag10Length; // 0 = no tag 10
        uint16_t scene, isoCode;
        int speed; // -1 = no tag 12
        uint16_t iso;
        uint32_t isoKind;
    };
    // Iso alone cannot tell these cases apart: "Nothing" and "Tag10CodeNone" both give 65535, but
    // IsoKind is 0 for the first and 1 for the second. In "Tag12None" tag 12 wins by being
    // present, even with 65535, and the code 17 is not used in its place.
    const Case cases[] = {
        {"Nothing", 0, 0, 0, -1, None, 0},
        {"Tag10Short", 17, 5, 17, -1, None, 0},
        {"Tag10Code", 18, 5, 17, -1, 17, 1},
        {"Tag10CodeNone", 18, 5, None, -1, None, 1},
        {"Tag10CodeWithoutScene", 18, None, 17, -1, 17, 1},
        {"Tag10AllNone", 18, None, None, -1, None, 1},
        {"Tag12OverCode", 18, None, 17, 400, 400, 0},
        {"Tag12None", 18, 5, 17, None, None, 0},
        {"Tag12Alone", 0, 0, 0, 200, 200, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuilderCall call;
        if (c.tag10Length > 0) {
            Bytes payload = Words({0, 0, c.scene, 0, 0, 0, 0, c.isoCode, 0});
            // The payload starts with 18 bytes, so a length of 17 cuts the last word in half and
            // 18 changes nothing.
            payload.resize(static_cast<size_t>(c.tag10Length));
            call.Tag(10, payload);
        }
        if (c.speed >= 0)
            call.Tag(12, Words({static_cast<uint16_t>(c.speed)}));
        const ImageProp prop = call.Run();
        EXPECT_EQ(prop.Iso, c.iso);
        EXPECT_EQ(Field(prop.IsoKind), c.isoKind);
    }
}

// The first word of tag 24 states a size in bytes. The divisor is at bytes 10 and 11 and needs a
// stated size of 12; the dividend is at bytes 12 and 13 and needs 14. A size of 13 therefore gives
// the divisor alone.
TEST(MakeImagePropSettings, ZoomRatioOfTag24) {
    struct Case {
        const char *name;
        Bytes payload;
        uint16_t divisor, dividend; // 0x1111 = kept
    };
    // Both the stated size and the real length count. A stated 40 over 14 real bytes still gives 4
    // and 3, but 12 real bytes are too few even for the divisor. Fields without a value keep their
    // old bytes and do not become 0xFFFF.
    const Case cases[] = {
        {"Size14", Words({14, 0, 0, 0, 0, 4, 3}), 4, 3},
        {"Size13", Words({13, 0, 0, 0, 0, 4, 3}), 4, 0x1111},
        {"Size12", Words({12, 0, 0, 0, 0, 4, 3}), 4, 0x1111},
        {"LongerThan14", Words({14, 0, 0, 0, 0, 4, 3, 9, 9, 9}), 4, 3},
        {"SizeBeyondThePayload", Words({40, 0, 0, 0, 0, 4, 3}), 4, 3},
        {"Size11", Words({11, 0, 0, 0, 0, 4, 3}), 0x1111, 0x1111},
        {"TooShortAt12Bytes", Words({14, 0, 0, 0, 0, 4}), 0x1111, 0x1111},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImageProp prop = BuilderCall{}.Tag(24, c.payload).Run(0x11);
        EXPECT_EQ(prop.DigitalZoomDivisor, c.divisor);
        EXPECT_EQ(prop.DigitalZoomDividend, c.dividend);
    }
}

// From strongest to weakest: a stitched picture gives 32, a movie of a kind other than 0 gives 48,
// then an exposure mode that is neither 0 nor 65535, then the scene plus 100, and last an exposure
// mode of 0.
TEST(MakeImagePropSettings, ShootingModePrecedence) {
    struct Case {
        const char *name;
        bool stitch;
        uint8_t movieKind; // 255 = no movie record
        int scene;         // -1 = no tag 10
        int exposureMode;  // -1 = no tag 19
        uint16_t expected;
    };
    // Mode 0 is weak but not absent: with scene 5 it yields to 105, without a scene it is the
    // result. The sum for the scene is kept in 16 bits: 0xFFF0 + 100 is 65620, less 65536 is 84,
    // or 0x54. Scene 65535 means none and is not added to.
    const Case cases[] = {
        {"SceneWithMode0", false, 255, 5, 0, 105},
        {"SceneWithoutMode", false, 255, 5, -1, 105},
        {"ModeOverScene", false, 255, 5, 2, 2},
        {"StitchOverMovie", true, 1, 5, 2, 32},
        {"Movie", false, 1, 5, 2, 48},
        {"MovieKind0", false, 0, -1, 3, 3},
        {"ModeAlone", false, 255, -1, 3, 3},
        {"Nothing", false, 255, -1, -1, None},
        {"SceneWraps", false, 255, 0xFFF0, -1, 0x54},
        {"SceneWithModeNone", false, 255, 5, 0xFFFF, 105},
        {"NoSceneWithoutMode", false, 255, 0xFFFF, -1, None},
        {"NoSceneWithMode0", false, 255, 0xFFFF, 0, 0},
        {"NoSceneWithMode2", false, 255, 0xFFFF, 2, 2},
        {"NoSceneWithModeNone", false, 255, 0xFFFF, 0xFFFF, None},
        {"NoSceneInAMovie", false, 1, 0xFFFF, 0, 48},
        {"NoSceneWithMovieKind0", false, 0, 0xFFFF, -1, None},
        {"NoSceneInAStitch", true, 255, 0xFFFF, 0, 32},
        {"NoSceneInAStitchedMovie", true, 1, 0xFFFF, -1, 32},
    };
    for (const Case &c : cases) {
        BuilderCall call;
        // The presence of tag 3 is what counts; its single byte is 0 and the mode is still 32.
        if (c.stitch)
            call.Tag(3, {0});
        if (c.movieKind != 255) {
            call.withMovie = true;
            call.movie.Kind = c.movieKind;
            call.movie.FrameRate = 1;
        }
        if (c.scene >= 0)
            call.Tag(10, Words({0, 0, static_cast<uint16_t>(c.scene), 0, 0, 0, 0, 0, 0}));
        if (c.exposureMode >= 0)
            call.Tag(19, Words({static_cast<uint16_t>(c.exposureMode)}));
        EXPECT_EQ(call.Run().ShootingMode, c.expected) << c.name;
    }
}

// --- Exposure --------------------------------------------------------------

TEST(MakeImagePropExposure, WithoutExposureRecord) {
    // The tags for drive and flash are given on purpose: without an exposure record they are not
    // used, and their fields become 0xFFFF.
    BuilderCall call;
    call.withExposure = false;
    call.Tag(22, FloatAt(2, 1.0f / 3)).Tag(2, Words({1})).Tag(15, Words({1})).Tag(21, Words({8}));
    const ImageProp prop = call.Run(0x11);
    EXPECT_EQ(Text(prop.AvString), "");
    EXPECT_EQ(Text(prop.TvString), "");
    EXPECT_EQ(Text(prop.ExpCompString), "");
    EXPECT_EQ(Text(prop.FlashCompString), "");
    for (uint16_t field :
         {prop.FlashFired, prop.FlashMode, prop.FlashSync, prop.FlashType, prop.DriveMode})
        EXPECT_EQ(field, None);
    // Macro is the exception among these fields: it is not set to 0xFFFF but keeps the fill, two
    // bytes of 0x11.
    EXPECT_EQ(prop.Macro, 0x1111);
    // The bracket text depends on tag 22 alone, whose float starts after two other bytes, so it is
    // there without an exposure record.
    EXPECT_EQ(Text(prop.BracketString), "+1/3");
}

TEST(MakeImagePropExposure, TextsAndMacro) {
    BuilderCall call;
    // Av 3 is an aperture of 2 to the power of 1.5, about 2.83, and Tv 8 is 1/256 of a second; the
    // texts show the customary steps 2.8 and 1/250.
    call.exposure.Av = 3.0f;
    call.exposure.Tv = 8.0f;
    call.exposure.ExpComp = -4.0f / 3;
    call.exposure.MacroFlag = 1;
    ImageProp prop = call.Run();
    EXPECT_EQ(Text(prop.AvString), "2.8");
    EXPECT_EQ(Text(prop.TvString), "1/250");
    EXPECT_EQ(Text(prop.ExpCompString), "-1 1/3");
    EXPECT_EQ(prop.Macro, 1);

    call.exposure.ExpComp = 100.7f; // whole part 100: none
    call.exposure.MacroFlag = 255;
    // Tag 17 holds the shutter time in tenths of a second, so 25 is 2.5. It goes before the usable
    // Tv of 8, which gave 1/250 above.
    call.Tag(17, Words({25}));
    prop = call.Run();
    EXPECT_EQ(Text(prop.TvString), "2.5");
    EXPECT_EQ(Text(prop.ExpCompString), "");
    EXPECT_EQ(prop.Macro, None);

    // The limit is on the whole part: 99 is still written, with its fraction, while 100 and above
    // mean no value.
    call.exposure.ExpComp = 99.5f;
    EXPECT_EQ(Text(call.Run().ExpCompString), "+99 1/2");
}

// Without a usable Tv the shutter text comes from tag 17 alone.
TEST(MakeImagePropExposure, NonFiniteTvTakesTag17OrNoText) {
    struct Case {
        const char *name;
        float tv;
        Bytes stream; // source1's bytes; empty = no stream
        const char *text;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The first stream is spelled out byte by byte: tag 17, length 2, then 25, each with the low
    // byte first. The last one has a single byte of payload, too short for the word, so no text is
    // left to take.
    const Case cases[] = {
        {"NaNWithTag17", nan, {0x11, 0x00, 0x02, 0x00, 0x00, 0x00, 0x19, 0x00}, "2.5"},
        {"InfinityWithTag17", inf, TaggedBytes{}.Add(17, Words({150})).bytes, "15"},
        {"MinusInfinityWithTag17", -inf, TaggedBytes{}.Add(17, Words({3})).bytes, "0.3"},
        {"NaNWithoutStream", nan, {}, ""},
        {"InfinityWithoutTag17", inf, TaggedBytes{}.Add(9, Words({3})).bytes, ""},
        {"NaNWithTag17CutShort", nan, TaggedBytes{}.Add(17, {25}).bytes, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BuilderCall call;
        call.exposure.Tv = c.tv;
        // Sets the first block directly because the case holds finished stream bytes. With none,
        // Run passes a null source.
        call.blocks[0].bytes = c.stream;
        EXPECT_EQ(Text(call.Run().TvString), c.text);
    }
}

// A Tv of 100 means no value and stops the shutter text altogether, so tag 17 does not help here.
// That differs from a Tv that is not finite, where tag 17 is still asked.
TEST(MakeImagePropExposure, NoneValuesLeaveTheTextsEmpty) {
    BuilderCall call; // Av -1, Tv 100, ExpComp 100
    call.Tag(17, Words({25}));
    const ImageProp prop = call.Run();
    EXPECT_EQ(Text(prop.AvString), "");
    EXPECT_EQ(Text(prop.TvString), "");
    EXPECT_EQ(Text(prop.ExpCompString), "");
}

// Av 2.6 is 2 to the power of 1.3, about 2.46, which is normally written as 2.5. For this model
// the text is 2.4, but only when an image record is passed.
TEST(MakeImagePropExposure, ModelCapNeedsTheImageRecord) {
    BuilderCall call;
    call.model = "Mirel Zentrovar Kx-40";
    call.exposure.Av = 2.6f;
    EXPECT_EQ(Text(call.Run().AvString), "2.4");
    call.withImage = false;
    EXPECT_EQ(Text(call.Run().AvString), "2.5");
}

TEST(MakeImagePropExposure, FlashByFlashValue) {
    struct Case {
        float flashValue;
        uint16_t fired, mode, sync;
        const char *comp;
    };
    // Below 0 nothing is known about the flash, 0 means that it did not fire, and both 0.5 and 1
    // mean that it did. Mode, sync, type and compensation are filled only for a flash that fired.
    const Case cases[] = {
        {-1.0f, None, None, None, ""},
        {0.0f, 0, None, None, ""},
        {1.0f, 1, 3, 0x2080, "+2/3"},
        {0.5f, 1, 3, 0x2080, "+2/3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "FlashValue " << c.flashValue);
        BuilderCall call;
        call.exposure.FlashValue = c.flashValue;
        // The tags are the same in each case, so an empty result can only come from FlashValue.
        call.Tag(15, Words({3})).Tag(21, Words({0x2080})).Tag(23, FloatAt(0, 2.0f / 3));
        const ImageProp prop = call.Run();
        EXPECT_EQ(prop.FlashFired, c.fired);
        EXPECT_EQ(prop.FlashMode, c.mode);
        EXPECT_EQ(prop.FlashSync, c.sync);
        // FlashType is filled with the same value as FlashSync, from tag 21.
        EXPECT_EQ(prop.FlashType, c.sync);
        EXPECT_EQ(Text(prop.FlashCompString), c.comp);
    }
}

// FlashFired needs no tag, so it can be 1 while the details of the flash are 0xFFFF or empty.
TEST(MakeImagePropExposure, FiredFlashWithoutTags) {
    BuilderCall call;
    call.exposure.FlashValue = 1.0f;
    const ImageProp prop = call.Run();
    EXPECT_EQ(prop.FlashFired, 1);
    EXPECT_EQ(prop.FlashMode, None);
    EXPECT_EQ(prop.FlashSync, None);
    EXPECT_EQ(Text(prop.FlashCompString), "");
}

TEST(MakeImagePropExposure, DriveMode) {
    struct Case {
        int code; // -1 = no tag 2
        uint16_t selfTimer;
        uint16_t expected;
    };
    // The result 2 is kept for the self-timer, so codes 2 and 3 move up to 3 and 4, and 4 is
    // unknown. A running self-timer overrides the code, even an unknown 9, but not a missing tag
    // 2: then the result is 0xFFFF either way.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 3},     {3, 0, 4},    {4, 0, None},
                          {1, 1, 2}, {9, 1, 2}, {-1, 1, None}, {-1, 0, None}};
    for (const Case &c : cases) {
        BuilderCall call;
        call.exposure.SelfTimer = c.selfTimer;
        if (c.code >= 0)
            call.Tag(2, Words({static_cast<uint16_t>(c.code)}));
        EXPECT_EQ(call.Run().DriveMode, c.expected) << c.code << " " << c.selfTimer;
    }
}

// --- Lens and focal length -------------------------------------------------

struct Lens {
    // Whole and tenths of three lengths: the upper and lower end of the lens, then the focal
    // length. The expected values in the table follow this order, upper end first.
    uint16_t toWhole, toTenths, fromWhole, fromTenths, focalWhole, focalTenths;
    bool operator==(const Lens &) const = default;
};
// Lets a failed comparison print the lengths in readable form; without it the test library would
// show raw bytes.
std::ostream &operator<<(std::ostream &out, const Lens &l) {
    return out << l.toWhole << "." << l.toTenths << " " << l.fromWhole << "." << l.fromTenths << " "
               << l.focalWhole << "." << l.focalTenths;
}
Lens LensOf(const ImageProp &p) {
    return {p.LensToWhole,    p.LensToTenths, p.LensFromWhole,
            p.LensFromTenths, p.FocalWhole,   p.FocalTenths};
}

TEST(MakeImagePropLens, LensAndFocalLength) {
    struct Case {
        const char *name;
        Bytes tag20, tag4, tag8;
        Lens expected;
    };
    // Upper end, lower end and divisor: 210 / 10 and 70 / 10 give 21.0 and 7.0.
    const Bytes lens = Words({210, 70, 10});
    // Each length is worked out in hundredths, raised by 5 and divided by 10: 2163 / 100 gives
    // 2163, then 2168, then 216 tenths, or 21.6. Tag 4 counts in 1/32: 173 gives 540, 545 and 54,
    // or 5.4. Tag 8 goes before tag 4 unless it is short or its divisor is 0. Without a complete
    // lens tag with a divisor other than 0, the focal length stays empty too.
    const Case cases[] = {
        {"Tag8", lens, {}, Dwords({2163, 100}), {21, 0, 7, 0, 21, 6}},
        {"Tag4", lens, Words({0, 173}), {}, {21, 0, 7, 0, 5, 4}},
        {"Tag8OverTag4", lens, Words({0, 173}), Dwords({2163, 100}), {21, 0, 7, 0, 21, 6}},
        {"NoFocal", lens, {}, {}, {21, 0, 7, 0, None, None}},
        {"NoLens", {}, Words({0, 173}), Dwords({2163, 100}), {None, None, None, None, None, None}},
        {"Rounding", Words({173, 17, 32}), {}, {}, {5, 4, 0, 5, None, None}},
        {"LensDivisor0",
         Words({210, 70, 0}),
         Words({0, 173}),
         {},
         {None, None, None, None, None, None}},
        {"LensCutShort",
         Words({210, 70}),
         Words({0, 173}),
         {},
         {None, None, None, None, None, None}},
        // The upper end (to) without the lower one (from).
        {"LensToOnly", Words({210}), Words({0, 173}), {}, {None, None, None, None, None, None}},
        {"LensFromCutShort",
         Bytes{210, 0, 70},
         Words({0, 173}),
         {},
         {None, None, None, None, None, None}},
        {"Tag8Divisor0", lens, Words({0, 173}), Dwords({2163, 0}), {21, 0, 7, 0, 5, 4}},
        {"Tag8CutShort", lens, Words({0, 173}), Dwords({2163}), {21, 0, 7, 0, 5, 4}},
        {"Tag4CutShort", lens, Words({0}), {}, {21, 0, 7, 0, None, None}},
        // 16-bit truncation before the last division: (65535*100/1 + 5) & 0xFFFF.
        {"Tag8Wraps16Bits", lens, {}, Dwords({65535, 1}), {21, 0, 7, 0, 654, 4}},
    };
    for (const Case &c : cases) {
        BuilderCall call;
        // An empty payload in the table means that the tag is not added at all, not that it is
        // added with length 0.
        if (!c.tag20.empty())
            call.Tag(20, c.tag20);
        if (!c.tag4.empty())
            call.Tag(4, c.tag4);
        if (!c.tag8.empty())
            call.Tag(8, c.tag8);
        EXPECT_EQ(LensOf(call.Run()), c.expected) << c.name;
    }
}

// --- Picture size, file size and numbers -----------------------------------

TEST(MakeImagePropFile, SizeAndNumbersBySource) {
    struct Case {
        const char *name;
        int imageKind; // -1 = no image record
        int movieKind; // -1 = no movie record
        uint16_t width;
        uint32_t fileSize;
        int32_t serial;
        uint16_t dir, file;
    };
    // An image record gives size and file size, unless the movie beside it is of kind 10. The
    // serial number and the pair of directory and file number exclude each other: image kinds 1
    // and 5, a movie of kind 10 and a movie alone give the pair and a serial of -1. A movie alone
    // of kind 0 still gives its width, but a file size of 0.
    const Case cases[] = {
        {"Image", 0, -1, 640, 1000, 77, None, None},
        {"ImageKind1", 1, -1, 640, 1000, -1, 12, 34},
        {"ImageKind5", 5, -1, 640, 1000, -1, 12, 34},
        {"ImageAndMovie10", 0, 10, 320, 2000, -1, 12, 34},
        {"ImageAndMovie1", 0, 1, 640, 1000, 77, None, None},
        // Only kind 10 takes the movie's side beside an image record.
        {"ImageAndMovie11", 0, 11, 640, 1000, 77, None, None},
        {"ImageAndMovie255", 0, 255, 640, 1000, 77, None, None},
        {"ImageKind2", 2, -1, 640, 1000, 77, None, None},
        {"ImageKind3", 3, -1, 640, 1000, 77, None, None},
        {"ImageKind4", 4, -1, 640, 1000, 77, None, None},
        {"ImageKind6", 6, -1, 640, 1000, 77, None, None},
        {"ImageKind7", 7, -1, 640, 1000, 77, None, None},
        {"ImageKind8", 8, -1, 640, 1000, 77, None, None},
        {"ImageKind9", 9, -1, 640, 1000, 77, None, None},
        {"ImageKind10", 10, -1, 640, 1000, 77, None, None},
        {"ImageKind255", 255, -1, 640, 1000, 77, None, None},
        {"ImageKind5AndMovie11", 5, 11, 640, 1000, -1, 12, 34},
        {"MovieOnlyKind0", -1, 0, 320, 0, -1, 12, 34},
        {"MovieOnlyKind10", -1, 10, 320, 2000, -1, 12, 34},
        {"Neither", -1, -1, 0, 0, -1, None, None},
    };
    for (const Case &c : cases) {
        BuilderCall call;
        call.shot.SerialNumber = 77;
        call.withImage = c.imageKind >= 0;
        // A kind of -1 becomes 255 here, which does no harm because the record is then not passed.
        call.image.Kind = static_cast<uint8_t>(c.imageKind);
        call.image.Width = 640;
        call.image.Height = 480;
        call.withMovie = c.movieKind >= 0;
        call.movie.Kind = static_cast<uint8_t>(c.movieKind);
        call.movie.Width = 320;
        call.movie.Height = 240;
        call.movie.FrameRate = 30;
        call.imageFileSize = 1000;
        call.movieFileSize = 2000;
        // Only the low 16 bits reach the record: 0x7000C becomes 0x000C, the 12 in the table.
        call.dirNumber = 0x7000C;
        call.fileNumber = 34;
        const ImageProp prop = call.Run();
        EXPECT_EQ(prop.ImageWidth, c.width) << c.name;
        // Both sources have sides of 4 to 3, 640 by 480 and 320 by 240, so the height follows from
        // the width and shows that both come from the same record.
        EXPECT_EQ(prop.ImageHeight, c.width == 0 ? 0 : c.width * 3 / 4) << c.name;
        EXPECT_EQ(Field(prop.FileSize), c.fileSize) << c.name;
        EXPECT_EQ(Field(prop.SerialNumber), c.serial) << c.name;
        EXPECT_EQ(prop.DirNumber, c.dir) << c.name;
        EXPECT_EQ(prop.FileNumber, c.file) << c.name;
    }
}

// --- Picture settings, custom functions, body, AF --------------------------

TEST(MakeImagePropPicture, SettingsTags) {
    BuilderCall call;
    call.Tag(9, Words({0x13}))
        .Tag(6, Words({4}))
        .Tag(16, Words({0x3005}))
        .Tag(14, Dwords({0x12345678}));
    call.Tag(25, Words({7}));
    ImageProp prop = call.Run();
    EXPECT_EQ(prop.ImageQuality, 0x13);
    EXPECT_EQ(prop.WhiteBalance, 4);
    EXPECT_EQ(prop.AfPoint, 0x3005);
    // A body number of 0 could be real or absent; this flag is what tells the two apart.
    EXPECT_EQ(Field(prop.HasBodyNumber), 1u);
    EXPECT_EQ(Field(prop.BodyNumber), 0x12345678u);
    EXPECT_EQ(prop.Landscape, 7);

    prop = BuilderCall{}.Run();
    EXPECT_EQ(prop.ImageQuality, None);
    EXPECT_EQ(prop.WhiteBalance, None);
    EXPECT_EQ(prop.AfPoint, None);
    EXPECT_EQ(Field(prop.HasBodyNumber), 0u);
    EXPECT_EQ(Field(prop.BodyNumber), 0u);
    // Without tag 25 this field gets 2 and not 0xFFFF, unlike the other 16-bit fields checked
    // here.
    EXPECT_EQ(prop.Landscape, 2);
    EXPECT_EQ(Text(prop.BracketString), "");
}

TEST(MakeImagePropPicture, CustomFunctions) {
    // One leading word and 13 entries, 28 bytes in all. Every entry but the second is 0xFFFF.
    auto entries = [](uint16_t second) {
        Bytes payload = Words({0});
        for (int n = 1; n <= 13; ++n)
            kvx::testing::AppendU16(payload, n == 2 ? second : None);
        return payload;
    };
    ImageProp prop = BuilderCall{}.Tag(13, entries(None)).Run();
    // A complete tag whose entries are all 0xFFFF counts like no tag: the heading is set to 0 only
    // when at least one entry holds something.
    EXPECT_EQ(prop.CustomFuncHeading, None);
    for (uint16_t e : prop.CustomFunc)
        EXPECT_EQ(e, None);

    prop = BuilderCall{}.Tag(13, entries(0x0102)).Run();
    EXPECT_EQ(prop.CustomFuncHeading, 0);
    // Only the low byte of an entry is kept: 0x0102 becomes 2. The first word is no entry, so the
    // second entry lands at index 1.
    EXPECT_EQ(prop.CustomFunc[1], 2);
    EXPECT_EQ(prop.CustomFunc[0], None);

    // At 27 bytes only the last entry is damaged, but the tag is dropped as a whole and the intact
    // second entry is lost with it.
    Bytes short27 = entries(0x0102);
    short27.pop_back();
    prop = BuilderCall{}.Tag(13, short27).Run();
    EXPECT_EQ(prop.CustomFuncHeading, None);
    for (uint16_t e : prop.CustomFunc)
        EXPECT_EQ(e, None);
}

TEST(MakeImagePropPicture, AfModeAndStabilizer) {
    struct Case {
        const char *name;
        Bytes tag24;
        int tag18; // -1 = none
        uint32_t kind;
        uint16_t mode, stabilizer;
    };
    // Word 1 of tag 24 is the AF mode and word 3 the stabilizer, each used only if the size in
    // word 0 reaches past it. An AF mode from tag 24 gives kind 1; if it is 65535 or out of reach,
    // tag 18 gives the mode with kind 0. A size of 4 covers the mode but not the stabilizer.
    const Case cases[] = {
        {"SecondKind", Words({8, 1, 0, 1}), 3, 1, 1, 1},
        {"FallsBackToTag18", Words({8, None, 0, 0}), 1, 0, 1, 0},
        {"NoAfAtAll", Words({8, None, 0, 0}), -1, 0, None, 0},
        {"OnlyTag18", {}, 2, 0, 2, None},
        {"FourBytes", Words({4, 16}), 2, 1, 16, None},
        {"OneByte", {9}, 2, 0, 2, None},
    };
    for (const Case &c : cases) {
        BuilderCall call;
        if (!c.tag24.empty())
            call.Tag(24, c.tag24);
        if (c.tag18 >= 0)
            call.Tag(18, Words({static_cast<uint16_t>(c.tag18)}));
        const ImageProp prop = call.Run();
        EXPECT_EQ(Field(prop.AfModeKind), c.kind) << c.name;
        EXPECT_EQ(prop.AfMode, c.mode) << c.name;
        EXPECT_EQ(prop.ImageStabilizer, c.stabilizer) << c.name;
    }
}

// --- Movie -----------------------------------------------------------------

TEST(MakeImagePropMovie, LengthFromFramesAndRate) {
    struct Case {
        int kind; // -1 = no movie record
        uint16_t rate, frames;
        uint32_t isMovie;
        uint16_t seconds, tenths, frameRate;
    };
    // Tenths are cut off, not rounded: 59 frames at 30 a second last 1.97 seconds and give 1 and
    // 9. A rate of 0 must not be divided by; the record is still a movie, with a length of 0. Kind
    // 0 is no movie, and its frame rate is not taken over either.
    const Case cases[] = {
        {1, 15, 95, 1, 6, 3, 15}, {10, 30, 59, 1, 1, 9, 30}, {0, 15, 95, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0, 0},   {1, 0, 95, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " rate " << c.rate << " frames " << c.frames);
        BuilderCall call;
        call.withMovie = c.kind >= 0;
        call.movie.Kind = static_cast<uint8_t>(c.kind);
        call.movie.FrameRate = c.rate;
        call.movie.FrameCount = c.frames;
        const ImageProp prop = call.Run();
        EXPECT_EQ(Field(prop.IsMovie), c.isMovie);
        EXPECT_EQ(prop.MovieSeconds, c.seconds);
        EXPECT_EQ(prop.MovieTenths, c.tenths);
        EXPECT_EQ(prop.FrameRate, c.frameRate);
    }
}

// --- Payloads shorter than their fields ------------------------------------

TEST(MakeImagePropShortPayloads, FieldsPastTheEndAreAbsent) {
    BuilderCall call;
    // The flash has fired and Tv is usable, so that the short tags are really asked for and the
    // fallback of each field is seen: the shutter text comes from Tv, the flash details stay
    // empty.
    call.exposure.FlashValue = 1.0f;
    call.exposure.Tv = 8.0f;
    call.Tag(15, {3}).Tag(21, {1}).Tag(23, {0, 0, 0}).Tag(17, {150}).Tag(2, {1});
    // Tag 22 needs two bytes and then a float, 6 in all, and gets 5; the body number of tag 14
    // needs 4 bytes and gets 3.
    call.Tag(22, FloatAt(1, 1.0f)).Tag(14, {1, 2, 3}).Tag(25, {7}).Tag(19, {2}).Tag(9, {1});
    const ImageProp prop = call.Run();
    EXPECT_EQ(prop.FlashFired, 1);
    EXPECT_EQ(prop.FlashMode, None);
    EXPECT_EQ(prop.FlashSync, None);
    EXPECT_EQ(Text(prop.FlashCompString), "");
    EXPECT_EQ(Text(prop.TvString), "1/250");
    EXPECT_EQ(prop.DriveMode, None);
    EXPECT_EQ(Text(prop.BracketString), "");
    EXPECT_EQ(Field(prop.HasBodyNumber), 0u);
    EXPECT_EQ(prop.Landscape, 2);
    EXPECT_EQ(prop.ShootingMode, None);
    EXPECT_EQ(prop.ImageQuality, None);
}

TEST(MakeImagePropShortPayloads, LongPayloadsAreReadOnlyAsFarAsTheirFields) {
    Bytes custom = Words({0});
    for (int n = 1; n <= 13; ++n)
        kvx::testing::AppendU16(custom, static_cast<uint16_t>(n));
    // From 28 to 300 bytes, more than one byte can count. The added 0xEE would show in a field if
    // anything were read past the last entry.
    custom.resize(300, 0xEE);
    Bytes settings = Words({0, 0, 5, 3, 0xFFFF, 1, 0, 17, 4});
    settings.resize(40, 0xEE);
    const ImageProp prop =
        BuilderCall{}
            .Tag(13, custom)
            .Tag(10, settings)
            .Tag(9, Bytes{3, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
                          9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9})
            .Run();
    // The last entry is the one next to the added bytes, so it is the one that a wrong offset or
    // length would spoil first.
    EXPECT_EQ(prop.CustomFunc[12], 13);
    EXPECT_EQ(prop.ImageQuality, 3);
    EXPECT_EQ(prop.DigitalZoomMode, 3);
    EXPECT_EQ(prop.MeteringMode, 4);
    EXPECT_EQ(prop.Iso, 17);
    EXPECT_EQ(prop.ShootingMode, 105);
}

// --- Fields the call leaves alone ------------------------------------------

// Two calls over records filled differently: the bytes that differ after
// them are exactly those the call does not write.
std::vector<bool> UnwrittenBytes(const BuilderCall &call) {
    // The two fills differ in every bit, so a byte that the call leaves alone differs between the
    // records, and one that it writes comes out equal. This holds only as long as the call writes
    // the same values whatever the record held before.
    const ImageProp a = call.Run(0x00);
    const ImageProp b = call.Run(0xFF);
    std::vector<bool> unwritten(sizeof(ImageProp));
    const auto *pa = reinterpret_cast<const unsigned char *>(&a);
    const auto *pb = reinterpret_cast<const unsigned char *>(&b);
    for (size_t i = 0; i < sizeof(ImageProp); ++i)
        unwritten[i] = pa[i] != pb[i];
    return unwritten;
}

using ByteRange = std::pair<size_t, size_t>; // offset, width

// The ranges may come in any order and may overlap, but must stay inside the record, as nothing
// checks the index.
std::vector<bool> Mark(std::initializer_list<ByteRange> ranges) {
    std::vector<bool> marked(sizeof(ImageProp));
    for (const auto &[offset, width] : ranges)
        for (size_t i = offset; i < offset + width; ++i)
            marked[i] = true;
    return marked;
}

// The bytes of a text field after `text` and its zero.
ByteRange AfterText(size_t offset, size_t size, std::string_view text) {
    // For "Camera" the range starts 7 bytes into the field, after 6 characters and the zero. The
    // text must be shorter than the field, since the width is unsigned and would wrap round.
    return {offset + text.size() + 1, size - text.size() - 1};
}

TEST(MakeImagePropUnwritten, OnlyTheDocumentedFieldsKeepTheirBytes) {
    BuilderCall call; // model "Camera", owner "", image kind 0, exposure
    call.fileName = "f.jpg";
    call.altFileName = "a";
    const ByteRange reserved{offsetof(ImageProp, Reserved), sizeof(ImageProp::Reserved)};
    const ByteRange altFileName =
        AfterText(offsetof(ImageProp, AltFileName), sizeof(ImageProp::AltFileName), "a");
    const ByteRange fileName =
        AfterText(offsetof(ImageProp, FileName), sizeof(ImageProp::FileName), "f.jpg");
    const ByteRange modelName =
        AfterText(offsetof(ImageProp, ModelName), sizeof(ImageProp::ModelName), "Camera");
    // One range for two fields, which counts on the dividend following directly after the divisor
    // in the record.
    const ByteRange zoomRatio{offsetof(ImageProp, DigitalZoomDivisor),
                              sizeof(ImageProp::DigitalZoomDivisor) +
                                  sizeof(ImageProp::DigitalZoomDividend)};
    // An empty owner still writes its zero, so the range begins at the second byte of the field.
    const ByteRange ownerName =
        AfterText(offsetof(ImageProp, OwnerName), sizeof(ImageProp::OwnerName), "");
    EXPECT_EQ(UnwrittenBytes(call),
              Mark({reserved, altFileName, fileName, modelName, zoomRatio, ownerName}));

    // The second setup moves the borders: no exposure record leaves Macro alone, image kind 2 with
    // both times 0 leaves ShotTime alone, and tag 24 now fills the zoom ratio, which therefore
    // drops out of the expected set.
    call.withExposure = false;
    call.withImage = true;
    call.image.Kind = 2;
    call.Tag(24, Words({14, 0, 0, 0, 0, 4, 3}));
    const ByteRange shotTime{offsetof(ImageProp, ShotTime), sizeof(ImageProp::ShotTime)};
    const ByteRange macro{offsetof(ImageProp, Macro), sizeof(ImageProp::Macro)};
    EXPECT_EQ(UnwrittenBytes(call),
              Mark({reserved, altFileName, fileName, modelName, shotTime, ownerName, macro}));
}

} // namespace
