// The catalogue templates of the movie rows and of the date fallback are
// filled without printf; these cases hold the texts to what snprintf and
// strftime make of the same templates, in every catalogue, over every
// value the fields can hold. The date layer is the tests' own
// (support/date_time_fake.cpp), so that the fallback can be forced; the
// program runs with LC_ALL=C and TZ=UTC.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "image_prop_test_support.h"
#include "platform/string_resource.h"
#include "support/date_time_fake.h"
#include "support/languages.h"

namespace image_test {
namespace {

using kvx::testing::DateTimeFailure;

constexpr int32_t MovieLengthTemplateId = 1058;
constexpr int32_t FrameRateTemplateId = 1059;
constexpr int32_t DateTemplateId = 5600;
constexpr size_t MovieTextRoom = 32; // the rows' buffers in the image table
constexpr size_t DateTextRoom = 64;

class Templates : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        KvxSessionOptions options{};
        options.Size = sizeof options;
        options.Language = GetParam().c_str();
        ASSERT_EQ(KvxOpenSession(&options, &session_), KVX_OK);
        for (int32_t i = 0; i < kvx::platform::CatalogueCount(); ++i) {
            if (GetParam() == kvx::platform::CatalogueLanguage(i))
                catalogue_ = i;
        }
    }
    void TearDown() override {
        KvxCloseSession(session_);
        kvx::testing::dateTimeFailure = DateTimeFailure::None;
    }

    std::string Template(int32_t id) const {
        const kvx::platform::WholeText text =
            kvx::platform::FindStringResource(catalogue_, kvx::platform::Encoding::Utf8, id);
        return {text.text, static_cast<size_t>(text.length)};
    }

    std::string RowValue(const ImageProp &record, int32_t row) {
        KvxSessionSetImageProp(session_, &record);
        KvxRow out{};
        KvxSessionGetRow(session_, KVX_TABLE_IMAGE, row, &out);
        return {out.Value, static_cast<size_t>(out.ValueLength)};
    }

    KvxSession *session_ = nullptr;
    int32_t catalogue_ = 0;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Printed(const std::string &format, int first, int second = 0) {
    char text[MovieTextRoom];
    std::snprintf(text, sizeof text, format.c_str(), first, second);
    return text;
}

std::string Strftime(const std::string &format, std::time_t time) {
    char text[DateTextRoom];
    if (std::strftime(text, sizeof text, format.c_str(), std::gmtime(&time)) == 0)
        return "";
    return text;
}
#pragma GCC diagnostic pop

TEST_P(Templates, MovieRowsAsSnprintfPrintsThemForEveryValue) {
    const std::string length = Template(MovieLengthTemplateId);
    const std::string rate = Template(FrameRateTemplateId);
    ImageProp record = NoneRecord();
    record.IsMovie = 1;
    // Each of the three fields over its whole range, the other two moving too.
    for (uint32_t v = 0; v <= 0xFFFF; ++v) {
        for (const bool secondsFirst : {true, false}) {
            const auto other = static_cast<uint16_t>(v * 7919 % 0x10000);
            record.MovieSeconds = static_cast<uint16_t>(secondsFirst ? v : other);
            record.MovieTenths = static_cast<uint16_t>(secondsFirst ? other : v);
            record.FrameRate = static_cast<uint16_t>(secondsFirst ? v : other);
            KvxSessionSetImageProp(session_, &record);
            KvxRow row{};
            KvxSessionGetRow(session_, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_MOVIE_LENGTH, &row);
            ASSERT_EQ(row.Value, Printed(length, record.MovieSeconds, record.MovieTenths))
                << record.MovieSeconds << "." << record.MovieTenths;
            KvxSessionGetRow(session_, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_FRAME_RATE, &row);
            ASSERT_EQ(row.Value, Printed(rate, record.FrameRate)) << record.FrameRate;
        }
    }
}

TEST_P(Templates, DateFallbackAsStrftimeWritesItForEveryField) {
    const std::string format = Template(DateTemplateId);
    kvx::testing::dateTimeFailure = DateTimeFailure::ShortDate;
    ImageProp record = NoneRecord();
    // Every second of a day, and every day of the years a ShotTime reaches
    // (1970 to 2038: %y from 70 through 99 and 00 to 38), each at another
    // time of day.
    constexpr int32_t Day = 86400;
    for (int32_t second = 0; second < Day; ++second) {
        record.ShotTime = 1009843200 + second;
        ASSERT_EQ(RowValue(record, KVX_IMAGE_ROW_SHOT_DATE), Strftime(format, record.ShotTime))
            << record.ShotTime;
    }
    for (int64_t day = 0; day * Day <= INT32_MAX - Day; ++day) {
        record.ShotTime = static_cast<int32_t>(day * Day + day * 3607 % Day);
        ASSERT_EQ(RowValue(record, KVX_IMAGE_ROW_SHOT_DATE), Strftime(format, record.ShotTime))
            << record.ShotTime;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCatalogue, Templates,
                         ::testing::ValuesIn(kvx::testing::CarriedLanguages()));

} // namespace
} // namespace image_test
