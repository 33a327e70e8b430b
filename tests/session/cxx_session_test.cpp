// kvpropst::Session, the C++ face of sessions: rows with their ids, errors
// as exceptions with the code, ownership when moved.
#include <gtest/gtest.h>

#include <kvpropst.hpp>
#include <string>
#include <utility>

#include "support/sample_picture.h"

namespace {

using kvx::testing::SampleShootingPrm;

TEST(CxxSession, RowsCarryTheTextsAndIdsOfTheCSession) {
    const ShootingPrm record = SampleShootingPrm();
    kvpropst::Session session;
    const std::vector<kvpropst::Row> all =
        session.ShootingRows(record, kvpropst::RowSelection::All);
    ASSERT_EQ(all.size(), static_cast<size_t>(KVX_SHOOTING_ROW_END));
    KvxSession *c = nullptr;
    // Null options open a session with the defaults, which must agree with those of the
    // default-constructed Session for the rows to match.
    ASSERT_EQ(KvxOpenSession(nullptr, &c), KVX_OK);
    KvxSessionSetShootingPrm(c, &record);
    for (const kvpropst::Row &row : all) {
        // Its texts belong to the C session, which is therefore closed only after the loop.
        KvxRow expected{};
        ASSERT_EQ(KvxSessionGetRow(c, KVX_TABLE_SHOOTING, row.index, &expected), KVX_OK);
        EXPECT_EQ(row.name, expected.Name);
        EXPECT_EQ(row.value, expected.Value);
        EXPECT_EQ(row.unit, expected.Unit);
        EXPECT_EQ(row.nameId, expected.NameId);
        EXPECT_EQ(row.valueId, expected.ValueId);
        EXPECT_EQ(row.unitId, expected.UnitId);
    }
    KvxCloseSession(c);
    // Rows without any text are left out unless asked for.
    const std::vector<kvpropst::Row> shown = session.ShootingRows(record);
    // Strictly fewer, so the sample record must leave at least one row with no text at all;
    // otherwise the default selection would go untested.
    EXPECT_LT(shown.size(), all.size());
    for (const kvpropst::Row &row : shown)
        EXPECT_FALSE(row.name.empty() && row.value.empty() && row.unit.empty()) << row.index;
}

TEST(CxxSession, FailedOpenThrowsTheCode) {
    struct Case {
        kvpropst::SessionOptions options;
        int32_t code;
    };
    // Each case spoils one option only, so the code shows which one was refused.
    const Case cases[] = {
        {{"xx", KVX_ENCODING_UTF8, std::nullopt}, KVX_ERROR_LANGUAGE},
        {{"", 7, std::nullopt}, KVX_ERROR_ARGUMENT},
        {{"", KVX_ENCODING_UTF8, "xx_XX"}, KVX_ERROR_LOCALE},
    };
    for (const Case &c : cases) {
        try {
            kvpropst::Session session(c.options);
            // Reached only if the constructor did not throw. The failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "opened, code " << c.code << " expected";
        } catch (const kvpropst::Error &error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_NE(std::string(error.what()).find("kvpropst"), std::string::npos);
        }
    }
}

TEST(CxxSession, MovingHandsOverTheSession) {
    kvpropst::Session first;
    KvxSession *const handle = first.get();
    kvpropst::Session second(std::move(first));
    EXPECT_EQ(second.get(), handle);
    EXPECT_EQ(first.get(), nullptr); // NOLINT(bugprone-use-after-move): moved-from is defined
    // A moved-from session holds a null handle, and using it must throw rather than pass that
    // handle on.
    EXPECT_THROW(first.ShootingRows(SampleShootingPrm()), kvpropst::Error);
    // Opens a session of its own first, so the assignment below has to replace an existing handle
    // and not just fill an empty object.
    kvpropst::Session third({"en", KVX_ENCODING_UTF8, std::nullopt});
    third = std::move(second);
    EXPECT_EQ(third.get(), handle);
    EXPECT_FALSE(third.ShootingRows(SampleShootingPrm()).empty());
}

} // namespace
