// kvpropst.hpp's forms of the 1.2 calls: records "not given", errors worded
// by the library, a session's encoding, and the short form of a session's
// options, which this program's warnings (-Wextra among them) let through.
#include <gtest/gtest.h>

#include <cstring>
#include <kvpropst.hpp>
#include <string>
#include <utility>

namespace {

TEST(CxxInterface, NotGivenIsTheLibrarysRecord) {
    ShootingPrm shooting;
    std::memset(&shooting, 0x5A, sizeof shooting);
    KvxInitShootingPrm(&shooting);
    const ShootingPrm notGivenShooting = kvpropst::NotGiven<ShootingPrm>();
    EXPECT_EQ(std::memcmp(&notGivenShooting, &shooting, sizeof shooting), 0);
    ImageProp image;
    std::memset(&image, 0x5A, sizeof image);
    KvxInitImageProp(&image);
    const ImageProp notGivenImage = kvpropst::NotGiven<ImageProp>();
    EXPECT_EQ(std::memcmp(&notGivenImage, &image, sizeof image), 0);
    // Only the two rows that always show.
    kvpropst::Session session({"en"});
    const std::vector<kvpropst::Row> rows = session.ImagePropRows(notGivenImage);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].index, KVX_IMAGE_ROW_FILE_SIZE);
    EXPECT_EQ(rows[1].index, KVX_IMAGE_ROW_OWNER);
}

TEST(CxxInterface, ErrorsSayWhatTheLibrarySays) {
    for (const auto &[options, code] :
         {std::pair{kvpropst::SessionOptions{"xx"}, KVX_ERROR_LANGUAGE},
          std::pair{kvpropst::SessionOptions{.encoding = 7}, KVX_ERROR_ARGUMENT},
          std::pair{kvpropst::SessionOptions{.dateLocale = "xx_XX"}, KVX_ERROR_LOCALE}}) {
        try {
            kvpropst::Session session(options);
            ADD_FAILURE() << "opened, code " << code << " expected";
        } catch (const kvpropst::Error &error) {
            EXPECT_EQ(error.code(), code);
            EXPECT_EQ(error.what(), std::string("kvpropst: ") + KvxResultText(code));
        }
    }
    EXPECT_STREQ(kvpropst::Error(-100).what(), "kvpropst: unknown result");
}

TEST(CxxInterface, SessionNamesItsEncoding) {
    kvpropst::Session utf8;
    EXPECT_STREQ(utf8.EncodingName(), "UTF-8");
    kvpropst::Session system({.encoding = KVX_ENCODING_SYSTEM});
    EXPECT_STREQ(system.EncodingName(), KvxSessionEncoding(system.get()));
    kvpropst::Session moved(std::move(system));
    EXPECT_EQ(system.EncodingName(), nullptr); // NOLINT(bugprone-use-after-move): defined
}

} // namespace
