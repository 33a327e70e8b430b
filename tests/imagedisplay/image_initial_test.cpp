// The image table as the library loads it, before any KvxSetImageProp: a
// program of its own, so that it runs in a fresh process.
#include "image_prop_test_support.h"

namespace image_test {
namespace {

TEST(ImageTableAtLoad, EveryRowAnswersWithValueIdZeroAndEmptyBuffers) {
    for (int32_t row = 0; row < TerminatorRow; ++row) {
        SCOPED_TRACE(row);
        const bool selfLabelled = row >= 28 && row <= 30; // name id -1
        const bool unnamed = row == 17 || row == 18;      // name id 0
        if (selfLabelled)
            EXPECT_EQ(Name(row), NoAnswer());
        else if (unnamed)
            EXPECT_EQ(Name(row), Shows(""));
        else
            EXPECT_GT(Name(row).result, 0);

        const bool noBuffer = row == 16 || row == 27;
        EXPECT_EQ(Value(row), noBuffer ? NoAnswer() : Shows(""));

        if (row == 10 || row == 11)
            EXPECT_EQ(Unit(row), Shows("mm"));
        else if (row == 26)
            EXPECT_EQ(Unit(row), Shows(""));
        else
            EXPECT_EQ(Unit(row), NoAnswer());
    }
    EXPECT_EQ(Name(0), Shows("Nome file sul computer"));
    EXPECT_EQ(Name(51), Shows("Corpo fotocamera N."));
    EXPECT_EQ(Value(TerminatorRow), (Answer{-1, Untouched}));
    // Its ids are 0, which load as the empty text.
    EXPECT_EQ(Name(TerminatorRow), Shows(""));
    EXPECT_EQ(Unit(TerminatorRow), Shows(""));
}

} // namespace
} // namespace image_test
