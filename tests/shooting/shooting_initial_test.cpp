// The shooting table before any KvxSetShootingPrm call. A program of its
// own, so that nothing has set the table yet.
#include <gtest/gtest.h>

#include "shooting_test_support.h"

namespace shooting_test {
namespace {

TEST(ShootingInitialState, EveryRowShowsItsNameWithAnEmptyValue) {
    for (int32_t row = 0; row < KVX_SHOOTING_ROW_END; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        const char *name = RowNames[row];
        EXPECT_EQ(Name(row), name ? std::optional(Native(name)) : std::nullopt);
        EXPECT_EQ(Value(row), "");
        const bool hasUnit = row == KVX_SHOOTING_ROW_LENS || row == KVX_SHOOTING_ROW_FOCAL_LENGTH;
        EXPECT_EQ(Unit(row), hasUnit ? std::optional<std::string>("mm") : std::nullopt);
    }
}

TEST(ShootingInitialState, TableEndsAtRow38) {
    char text[8] = "#######";
    EXPECT_EQ(KvxGetStrShootingPrmVal(KVX_SHOOTING_ROW_END, text, sizeof text), -1);
    EXPECT_STREQ(text, "#######");
    EXPECT_EQ(KvxGetStrShootingPrm(KVX_SHOOTING_ROW_END, text, sizeof text), 0);
    EXPECT_EQ(KvxGetStrShootingPrmUnit(KVX_SHOOTING_ROW_END, text, sizeof text), 0);
}

} // namespace
} // namespace shooting_test
