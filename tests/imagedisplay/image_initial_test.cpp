// The image table as the library loads it, before any KvxSetImageProp: a
// program of its own, so that it runs in a fresh process.
#include "image_prop_test_support.h"

namespace image_test {
namespace {

TEST(ImageTableAtLoad, EveryRowAnswersWithValueIdZeroAndEmptyBuffers) {
    for (int32_t row = 0; row < KVX_IMAGE_ROW_END; ++row) {
        SCOPED_TRACE(row);
        const bool selfLabelled =
            row >= KVX_IMAGE_ROW_CONTRAST && row <= KVX_IMAGE_ROW_SATURATION; // name id -1
        const bool unnamed =
            row == KVX_IMAGE_ROW_MOVIE_LENGTH || row == KVX_IMAGE_ROW_FRAME_RATE; // name id 0
        if (selfLabelled)
            EXPECT_EQ(Name(row), NoAnswer());
        else if (unnamed)
            EXPECT_EQ(Name(row), Shows(""));
        else
            EXPECT_GT(Name(row).result, 0);

        const bool noBuffer = row == KVX_IMAGE_ROW_MOVIE || row == KVX_IMAGE_ROW_PARAMETERS;
        EXPECT_EQ(Value(row), noBuffer ? NoAnswer() : Shows(""));

        if (row == KVX_IMAGE_ROW_LENS || row == KVX_IMAGE_ROW_FOCAL_LENGTH)
            EXPECT_EQ(Unit(row), Shows("mm"));
        else if (row == KVX_IMAGE_ROW_AF_POINT)
            EXPECT_EQ(Unit(row), Shows(""));
        else
            EXPECT_EQ(Unit(row), NoAnswer());
    }
    EXPECT_EQ(Name(KVX_IMAGE_ROW_FILE_NAME), Shows("Nome file sul computer"));
    EXPECT_EQ(Name(KVX_IMAGE_ROW_BODY_NUMBER), Shows("Corpo fotocamera N."));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_END), (Answer{-1, Untouched}));
    // Its ids are 0, which load as the empty text.
    EXPECT_EQ(Name(KVX_IMAGE_ROW_END), Shows(""));
    EXPECT_EQ(Unit(KVX_IMAGE_ROW_END), Shows(""));
}

} // namespace
} // namespace image_test
