// Row 2 when the platform's date or time call fails: the catalogue
// template. The date layer is the tests' own (support/date_time_fake.cpp);
// the program runs with LC_ALL=C and TZ=UTC.
#include "image_prop_test_support.h"
#include "support/date_time_fake.h"

namespace image_test {
namespace {

using kvx::testing::DateTimeFailure;

class Fallback : public ::testing::TestWithParam<DateTimeFailure> {
  protected:
    void TearDown() override { kvx::testing::dateTimeFailure = DateTimeFailure::None; }
};

TEST_P(Fallback, FillsTheCatalogueTemplateWhenAPlatformCallFails) {
    ImageProp record = NoneRecord();
    record.ShotTime = 1009843199;
    kvx::testing::dateTimeFailure = GetParam();
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("31/12/01 23:59:59"));

    kvx::testing::dateTimeFailure = DateTimeFailure::None;
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_SHOT_DATE), Shows("12/31/01 23:59:59"));
}

TEST_P(Fallback, NegativeTimeStillHasNoValue) {
    ImageProp record = NoneRecord();
    record.ShotTime = -5;
    kvx::testing::dateTimeFailure = GetParam();
    Set(record);
    ExpectNoValue(KVX_IMAGE_ROW_SHOT_DATE);
}

INSTANTIATE_TEST_SUITE_P(DateTime, Fallback,
                         ::testing::Values(DateTimeFailure::ShortDate, DateTimeFailure::TimeOfDay));

} // namespace
} // namespace image_test
