// Inputs the fuzz targets found faults with, replayed in the ordinary suite.
#include <gtest/gtest.h>

#include <cstring>

#include "support/sample_picture.h"
#include "kvpropst.h"

namespace {

// A heading row's value is catalogue id 0, which has no text: loading it
// copied from a null text (undefined even for no bytes).
TEST(FuzzFindings, HeadingRowValueLoadsTheEmptyText) {
    const ShootingPrm record = kvx::testing::SampleShootingPrm();
    KvxSetShootingPrm(&record);
    constexpr int32_t ParametersHeading = 16;
    char text[16];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(KvxGetStrShootingPrmVal(ParametersHeading, text, sizeof text), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_GT(KvxGetStrShootingPrm(ParametersHeading, text, sizeof text), 0);
}

} // namespace
