// The display paths allocate nothing, sessions' included; a session is one
// block of the library's own; the builder allocates its block buffers only
// and releases every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

#include "alloc/allocation_counter.h"
#include "kvpropst.h"
#include "session/session.h"
#include "session/session_support.h"
#include "support/languages.h"
#include "support/sample_picture.h"
#ifndef _WIN32
#include "support/test_locales.h"
#endif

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

// ------------------------------------------------------------------
// Sessions.

using kvx::testing::Describe;
using kvx::testing::SessionSetup;

// Every language in both encodings with the user's formats, and the named
// date locales this system has: one in the texts' codeset, and (POSIX)
// ones whose dates are converted, of the test locales among them.
std::vector<SessionSetup> SessionSetups() {
    std::vector<SessionSetup> setups;
    for (const std::string &language : kvx::testing::CarriedLanguages()) {
        setups.push_back({language, KVX_ENCODING_UTF8, nullptr});
        setups.push_back({language, KVX_ENCODING_SYSTEM, nullptr});
    }
    for (const char *name : {"it_IT", "it_IT.ISO-8859-1"}) {
        if (kvx::testing::SystemHasDateLocale(name))
            setups.push_back({"", KVX_ENCODING_UTF8, name});
    }
    for (const char *name : {"test_cyrillic.KOI8-R", "test_euro.ISO-8859-15"}) {
        if (!kvx::testing::SystemHasDateLocale(name))
            continue;
        setups.push_back({"", KVX_ENCODING_UTF8, name});
        setups.push_back({"", KVX_ENCODING_SYSTEM, name});
    }
    return setups;
}

// Whether a session of `encoding` converts the user's dates: on POSIX where
// the codeset of the user's LC_TIME is neither ASCII nor the texts'.
bool ConvertsTheUsersDates(int32_t encoding) {
#ifdef _WIN32
    (void)encoding;
    return false;
#else
    locale_t time = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (time == static_cast<locale_t>(nullptr))
        return false;
    const std::string codeset = nl_langinfo_l(_NL_TIME_CODESET, time);
    freelocale(time);
    const std::string texts = encoding == KVX_ENCODING_UTF8 ? "UTF-8" : kvx::testing::RunCodeset();
    return codeset != "ANSI_X3.4-1968" && codeset != texts;
#endif
}

void SessionRound(KvxSession *session, const ShootingPrm *shooting, const ImageProp *image) {
    KvxRow rows[64];
    KvxSessionSetShootingPrm(session, shooting);
    KvxSessionGetRows(session, KVX_TABLE_SHOOTING, rows, 64);
    KvxSessionSetImageProp(session, image);
    KvxSessionGetRows(session, KVX_TABLE_IMAGE, rows, 64);
    KvxSessionGetRow(session, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_SHOT_DATE, rows);
    KvxSessionGetRow(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_OWNER, rows);
}

TEST(SessionAllocation, SetAndGetCallsAllocateNothing) {
    const ShootingPrm shooting = kvx::testing::SampleShootingPrm();
    const std::vector<ImageProp> images = ImageRecords();
    for (const SessionSetup &setup : SessionSetups()) {
        SCOPED_TRACE(Describe(setup));
        const KvxSessionOptions options = kvx::testing::SessionOptions(setup);
        KvxSession *session = nullptr;
        ASSERT_EQ(KvxOpenSession(&options, &session), KVX_OK);
        // The first date shown may load the platform's zone and locale data.
        for (const ImageProp &record : images)
            SessionRound(session, &shooting, &record);
        for (size_t i = 0; i < images.size(); ++i) {
            StartCounting();
            SessionRound(session, &shooting, &images[i]);
            SessionRound(session, nullptr, nullptr);
            const AllocationLog log = StopCounting();
            EXPECT_EQ(log.allocations, 0)
                << "image record " << i << ", first size " << log.sizes[0];
        }
        KvxCloseSession(session);
    }
}

// The user's formats need nothing of the session's own but the converter
// of their dates where those are converted: without one the session is one
// block, of the size the header promises; closing frees all.
TEST(SessionAllocation, ASessionIsOneBlockAndItsConvertersThatClosingFrees) {
    static_assert(sizeof(KvxSession) < 1536, "the header says a session takes under 1.5 KiB");
    KvxSession *session = nullptr;
    ASSERT_EQ(KvxOpenSession(nullptr, &session), KVX_OK); // the user's locale, made once
    KvxCloseSession(session);
    for (const SessionSetup &setup : SessionSetups()) {
        if (setup.dateLocale != nullptr)
            continue;
        SCOPED_TRACE(Describe(setup));
        const KvxSessionOptions options = kvx::testing::SessionOptions(setup);
        StartCounting();
        const int32_t result = KvxOpenSession(&options, &session);
        const AllocationLog opened = StopCounting();
        ASSERT_EQ(result, KVX_OK);
        EXPECT_EQ(opened.sizes[0], sizeof(KvxSession));
        if (ConvertsTheUsersDates(setup.encoding)) {
            EXPECT_GT(opened.allocations, 1);
        } else {
            EXPECT_EQ(opened.allocations, 1);
        }
        SessionRound(session, nullptr, nullptr);
        StartCounting();
        KvxCloseSession(session);
        const AllocationLog closed = StopCounting();
        EXPECT_EQ(closed.allocations, 0);
        StartCounting();
        ASSERT_EQ(KvxOpenSession(&options, &session), KVX_OK);
        SessionRound(session, nullptr, nullptr);
        KvxCloseSession(session);
        const AllocationLog whole = StopCounting();
        EXPECT_EQ(whole.released, whole.allocations);
    }
    // Opened and closed while counting: everything is released.
    StartCounting();
    ASSERT_EQ(KvxOpenSession(nullptr, &session), KVX_OK);
    KvxCloseSession(session);
    const AllocationLog log = StopCounting();
    if (!ConvertsTheUsersDates(KVX_ENCODING_UTF8)) {
        EXPECT_EQ(log.allocations, 1);
    }
    EXPECT_EQ(log.released, log.allocations);
}

// A named date locale adds the platform's locale object, and its converters
// where its dates are converted, and closing frees them too, after the
// dates they formatted.
TEST(SessionAllocation, ClosingFreesANamedDateLocale) {
    const ShootingPrm shooting = kvx::testing::SampleShootingPrm();
    const ImageProp image = kvx::testing::SampleImageProp();
    for (const SessionSetup &setup : SessionSetups()) {
        if (setup.dateLocale == nullptr)
            continue;
        SCOPED_TRACE(Describe(setup));
        const KvxSessionOptions options = kvx::testing::SessionOptions(setup);
        KvxSession *session = nullptr;
        for (int round = 0; round < 2; ++round) {
            // The first has the platform load the locale's data, for good.
            if (round == 1)
                StartCounting();
            ASSERT_EQ(KvxOpenSession(&options, &session), KVX_OK);
            SessionRound(session, &shooting, &image);
            KvxCloseSession(session);
        }
        const AllocationLog log = StopCounting();
        ASSERT_GE(log.allocations, 1);
        if (!kvx::testing::NewlocaleKeepsABlock()) {
            EXPECT_EQ(log.released, log.allocations);
        }
        const size_t *const sizesEnd = log.sizes + std::min(log.allocations, AllocationLog::Kept);
        EXPECT_NE(std::find(log.sizes, sizesEnd, sizeof(KvxSession)), sizesEnd)
            << "no block of the session's size";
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
