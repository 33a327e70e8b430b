// The session functions' results for every kind of bad input, and what a
// call leaves in the caller's memory; the lifetime of a session's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvpropst.h"
#include "session_support.h"
#include "support/sample_picture.h"

namespace {

using kvx::testing::SampleImageProp;
using kvx::testing::SampleShootingPrm;

// Opens sessions with good and bad options, fills their two tables from sample records and checks
// result codes, rows and texts. The cases start from options that open and change one field, so a
// refusal has one cause. Tests that need a session but not its options use a fixture, which opens
// one with null options and closes it afterwards. Rows are filled with a byte pattern before a
// call that must not write, and compared with that pattern afterwards. Date cases go through a
// helper that opens a session, sets one image and reads back its date row.
KvxSessionOptions Options() { return kvx::testing::SessionOptions(); }

// A session pointer that a failed open must set to null.
KvxSession *const Garbage = reinterpret_cast<KvxSession *>(alignof(KvxSession *));

struct OpenCase {
    const char *label;
    KvxSessionOptions options;
    int32_t result;
};

TEST(OpenSession, RefusesEachBadOptionWithItsCode) {
    KvxSessionOptions small = Options();
    // One byte short is the nearest size below the struct's own; larger sizes are not refused as
    // such, as the test after this one shows.
    small.Size = sizeof small - 1;
    KvxSessionOptions zero = Options();
    zero.Size = 0;
    KvxSessionOptions huge = Options();
    // A call that looked through all the bytes Size claims would run almost 4 GiB past this
    // struct, so the refusal has to come from the number itself.
    huge.Size = 0xFFFFFFFFu;
    KvxSessionOptions encoding = Options();
    encoding.Encoding = 2;
    KvxSessionOptions negative = Options();
    negative.Encoding = -1;
    KvxSessionOptions unknown = Options();
    unknown.Language = "xx";
    KvxSessionOptions localeName = Options();
    // The same text is a good DateLocale; as a Language it is refused, although it begins with a
    // language the library carries.
    localeName.Language = "it_IT.UTF-8";
    KvxSessionOptions longer = Options();
    // Begins with "it", so a comparison of the first two letters alone would accept it.
    longer.Language = "ita";
    KvxSessionOptions locale = Options();
    // A well-formed name the system lacks and a malformed one give the same code, so a caller
    // cannot tell the two apart by the result.
    locale.DateLocale = "xx_XX";
    KvxSessionOptions path = Options();
    path.DateLocale = "../../etc/passwd";
    const OpenCase cases[] = {
        {"Size one short", small, KVX_ERROR_ARGUMENT},
        {"Size 0", zero, KVX_ERROR_ARGUMENT},
        {"Size wild", huge, KVX_ERROR_ARGUMENT},
        {"Encoding 2", encoding, KVX_ERROR_ARGUMENT},
        {"Encoding -1", negative, KVX_ERROR_ARGUMENT},
        {"unknown language", unknown, KVX_ERROR_LANGUAGE},
        {"a locale's name, not a language's", localeName, KVX_ERROR_LANGUAGE},
        {"language of three letters", longer, KVX_ERROR_LANGUAGE},
        {"unknown date locale", locale, KVX_ERROR_LOCALE},
        {"date locale naming a path", path, KVX_ERROR_LOCALE},
    };
    for (const OpenCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Had the pointer started as null, the check after the call would pass even if the call
        // never wrote to it.
        KvxSession *session = Garbage;
        EXPECT_EQ(KvxOpenSession(&c.options, &session), c.result);
        EXPECT_EQ(session, nullptr);
    }
    // Null options alone are allowed and mean the defaults, so it is the null session pointer that
    // makes this call fail.
    EXPECT_EQ(KvxOpenSession(nullptr, nullptr), KVX_ERROR_ARGUMENT);
    const KvxSessionOptions good = Options();
    EXPECT_EQ(KvxOpenSession(&good, nullptr), KVX_ERROR_ARGUMENT);
}

// Options of a later version: larger, the fields this one lacks unset.
TEST(OpenSession, TakesLargerOptionsOnlyWithTheUnknownBytesZero) {
    // The known options come first, so their address is also that of the whole struct, and Size
    // then covers the bytes behind them.
    struct Later {
        KvxSessionOptions known;
        unsigned char more[24];
    };
    // Everything except Size is zero, so this also opens with a null language, a null date locale
    // and encoding 0.
    Later later{};
    later.known.Size = sizeof later;
    KvxSession *session = Garbage;
    ASSERT_EQ(KvxOpenSession(&later.known, &session), KVX_OK);
    EXPECT_NE(session, nullptr);
    KvxCloseSession(session);
    // The first and the last unknown byte, 0 and 23: a check that begins one byte late or stops
    // one early would let one of them through.
    for (size_t at : {size_t{0}, sizeof later.more - 1}) {
        SCOPED_TRACE(at);
        later.more[at] = 1;
        session = Garbage;
        EXPECT_EQ(KvxOpenSession(&later.known, &session), KVX_ERROR_ARGUMENT);
        EXPECT_EQ(session, nullptr);
        // Cleared again so that the next pass has a single nonzero byte, the one it names.
        later.more[at] = 0;
    }
}

TEST(OpenSession, DefaultsForNullOptionsAndEmptyLanguage) {
    // Takes the first entry of the list as the build's language, so the comparison of names[0]
    // with names[2] holds only while the list begins with it.
    const std::string build = std::string(KvxGetLanguages()).substr(0, 2);
    KvxSessionOptions empty = Options();
    empty.Language = "";
    KvxSessionOptions named = Options();
    named.Language = build.c_str();
    const ShootingPrm record = SampleShootingPrm();
    std::vector<std::string> names;
    for (const KvxSessionOptions *options : {static_cast<const KvxSessionOptions *>(nullptr),
                                             static_cast<const KvxSessionOptions *>(&empty),
                                             static_cast<const KvxSessionOptions *>(&named)}) {
        KvxSession *session = nullptr;
        ASSERT_EQ(KvxOpenSession(options, &session), KVX_OK);
        KvxSessionSetShootingPrm(session, &record);
        KvxRow row{};
        ASSERT_EQ(KvxSessionGetRow(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_BEEP, &row),
                  KVX_OK);
        // A row holds pointers, not text, so the name is copied before its session is closed.
        names.push_back(row.Name);
        KvxCloseSession(session);
    }
    EXPECT_EQ(names[0], names[1]);
    EXPECT_EQ(names[0], names[2]);
}

// When the open in SetUp fails, googletest skips the test's body but still runs TearDown, which
// then closes a null session; the library has to accept that.
class OpenedSession : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(KvxOpenSession(nullptr, &session), KVX_OK); }
    void TearDown() override { KvxCloseSession(session); }
    KvxSession *session = nullptr;
};

// A row the call must leave as it was.
KvxRow Marked() {
    KvxRow row;
    // 0x5A in each byte is neither 0 nor -1 nor a null pointer, so a call that clears the row or
    // writes "no value" into it is noticed too.
    std::memset(&row, 0x5A, sizeof row);
    return row;
}

bool IsMarked(const KvxRow &row) {
    const KvxRow marked = Marked();
    return std::memcmp(&row, &marked, sizeof row) == 0;
}

// An index outside an existing table is the end of that table, not an error, however far out it
// lies. A table number that does not exist is an error even with row 0.
TEST_F(OpenedSession, GetRowGivesEndOutsideTheTableAndRefusesBadArguments) {
    struct Case {
        int32_t table, row, result;
    };
    const Case cases[] = {
        {KVX_TABLE_SHOOTING, -1, KVX_END},
        {KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_END, KVX_END},
        {KVX_TABLE_SHOOTING, INT32_MAX, KVX_END},
        {KVX_TABLE_SHOOTING, INT32_MIN, KVX_END},
        {KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END, KVX_END},
        {KVX_TABLE_IMAGE, -1, KVX_END},
        {2, 0, KVX_ERROR_ARGUMENT},
        {-1, 0, KVX_ERROR_ARGUMENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << c.table << " row " << c.row);
        KvxRow row = Marked();
        EXPECT_EQ(KvxSessionGetRow(session, c.table, c.row, &row), c.result);
        EXPECT_TRUE(IsMarked(row));
    }
    KvxRow row = Marked();
    EXPECT_EQ(KvxSessionGetRow(nullptr, KVX_TABLE_SHOOTING, 0, &row), KVX_ERROR_ARGUMENT);
    EXPECT_TRUE(IsMarked(row));
    EXPECT_EQ(KvxSessionGetRow(session, KVX_TABLE_SHOOTING, 0, nullptr), KVX_ERROR_ARGUMENT);
    // The same marked row is filled once the arguments are right, which shows that the refusals
    // above were due to the bad argument.
    EXPECT_EQ(KvxSessionGetRow(session, KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_BEEP, &row), KVX_OK);
    EXPECT_EQ(row.Index, KVX_SHOOTING_ROW_BEEP);
}

TEST_F(OpenedSession, GetRowsFillsUpToItsCapacityAndGivesTheCount) {
    struct Case {
        // The result is the table's full row count, whatever the capacity; filled is how many rows
        // may be written. With capacity 5 the call returns KVX_SHOOTING_ROW_END, writes rows 0 to
        // 4 and leaves row 5 marked.
        int32_t table, capacity, result, filled;
    };
    const Case cases[] = {
        {KVX_TABLE_SHOOTING, 0, KVX_SHOOTING_ROW_END, 0},
        {KVX_TABLE_SHOOTING, 5, KVX_SHOOTING_ROW_END, 5},
        {KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_END, KVX_SHOOTING_ROW_END, KVX_SHOOTING_ROW_END},
        {KVX_TABLE_SHOOTING, 60, KVX_SHOOTING_ROW_END, KVX_SHOOTING_ROW_END},
        {KVX_TABLE_IMAGE, 60, KVX_IMAGE_ROW_END, KVX_IMAGE_ROW_END},
        {KVX_TABLE_IMAGE, 1, KVX_IMAGE_ROW_END, 1},
        {KVX_TABLE_SHOOTING, -1, KVX_ERROR_ARGUMENT, 0},
        {KVX_TABLE_SHOOTING, INT32_MIN, KVX_ERROR_ARGUMENT, 0},
        {7, 10, KVX_ERROR_ARGUMENT, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "table " << c.table << " capacity " << c.capacity);
        // One row more than the largest capacity tried, 60, so a write just past the end lands in
        // a marked row instead of outside the vector.
        std::vector<KvxRow> rows(61, Marked());
        EXPECT_EQ(KvxSessionGetRows(session, c.table, rows.data(), c.capacity), c.result);
        for (int32_t i = 0; i < 61; ++i) {
            if (i < c.filled)
                EXPECT_EQ(rows[static_cast<size_t>(i)].Index, i);
            else
                EXPECT_TRUE(IsMarked(rows[static_cast<size_t>(i)])) << i;
        }
    }
    // Null rows with capacity 0 ask for the count alone; with a capacity above 0 there would be
    // nowhere to write, and the call is refused.
    EXPECT_EQ(KvxSessionGetRows(session, KVX_TABLE_IMAGE, nullptr, 0), KVX_IMAGE_ROW_END);
    EXPECT_EQ(KvxSessionGetRows(session, KVX_TABLE_IMAGE, nullptr, 3), KVX_ERROR_ARGUMENT);
    EXPECT_EQ(KvxSessionGetRows(nullptr, KVX_TABLE_IMAGE, nullptr, 0), KVX_ERROR_ARGUMENT);
}

TEST(SessionCalls, NullSessionsAreRefusedOrIgnored) {
    const ShootingPrm shooting = SampleShootingPrm();
    const ImageProp image = SampleImageProp();
    EXPECT_EQ(KvxSessionSetShootingPrm(nullptr, &shooting), KVX_ERROR_ARGUMENT);
    EXPECT_EQ(KvxSessionSetImageProp(nullptr, &image), KVX_ERROR_ARGUMENT);
    // There is no result to check: the test passes here if the call returns.
    KvxCloseSession(nullptr);
}

// Every row of a table without value: ids -1, texts "".
void ExpectNoValues(KvxSession *session, int32_t table) {
    // The count returned is the table's and not the number of rows filled, so 60 must be at least
    // the size of either table, or the loop would read past the vector.
    std::vector<KvxRow> rows(60);
    const int32_t count = KvxSessionGetRows(session, table, rows.data(), 60);
    for (int32_t i = 0; i < count; ++i) {
        const KvxRow &row = rows[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.NameId, -1);
        EXPECT_EQ(row.ValueId, -1);
        EXPECT_EQ(row.UnitId, -1);
        EXPECT_STREQ(row.Name, "");
        EXPECT_STREQ(row.Value, "");
        EXPECT_STREQ(row.Unit, "");
    }
}

TEST_F(OpenedSession, TablesStartWithoutValuesAndNullRecordsEmptyThem) {
    ExpectNoValues(session, KVX_TABLE_SHOOTING);
    ExpectNoValues(session, KVX_TABLE_IMAGE);
    // Both tables get values first, so that the empty rows found later are the work of the null
    // records.
    const ShootingPrm shooting = SampleShootingPrm();
    const ImageProp image = SampleImageProp();
    EXPECT_EQ(KvxSessionSetShootingPrm(session, &shooting), KVX_OK);
    EXPECT_EQ(KvxSessionSetImageProp(session, &image), KVX_OK);
    EXPECT_EQ(KvxSessionSetShootingPrm(session, nullptr), KVX_OK);
    ExpectNoValues(session, KVX_TABLE_SHOOTING);
    EXPECT_EQ(KvxSessionSetImageProp(session, nullptr), KVX_OK);
    ExpectNoValues(session, KVX_TABLE_IMAGE);
}

// A table's texts stay until its next Set call; the other table's Set and
// other sessions do not touch them.
TEST(SessionTexts, StayValidUntilTheTablesNextSet) {
    KvxSession *first = nullptr;
    KvxSession *second = nullptr;
    ASSERT_EQ(KvxOpenSession(nullptr, &first), KVX_OK);
    ASSERT_EQ(KvxOpenSession(nullptr, &second), KVX_OK);
    ImageProp image = SampleImageProp();
    KvxSessionSetImageProp(first, &image);
    KvxRow owner{};
    ASSERT_EQ(KvxSessionGetRow(first, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_OWNER, &owner), KVX_OK);
    // A copy of the text, while owner.Value still points at the session's own; comparing the two
    // later shows whether the session's text was changed.
    const std::string before = owner.Value;
    EXPECT_EQ(before, "Giovanna Bianchi");

    // Changes the caller's record after the Set call: the session must not be showing the caller's
    // memory.
    std::strcpy(image.OwnerName, "Someone Else");
    const ShootingPrm shooting = SampleShootingPrm();
    // Three calls that must leave the text alone: the other table's Set in the same session, the
    // same table's Set in another session, and the function that takes no session.
    KvxSessionSetShootingPrm(first, &shooting);
    KvxSessionSetImageProp(second, &image);
    KvxSetImageProp(&image);
    EXPECT_EQ(owner.Value, before);

    // This call ends the life of the old text, so the row is fetched again before owner.Value is
    // read.
    KvxSessionSetImageProp(first, &image);
    KvxSessionGetRow(first, KVX_TABLE_IMAGE, KVX_IMAGE_ROW_OWNER, &owner);
    EXPECT_STREQ(owner.Value, "Someone Else");
    KvxCloseSession(first);
    KvxCloseSession(second);
}

// The shot date of 2001-12-31 23:59:59 UTC in a session's date formats.
std::string ShotDate(const char *dateLocale, int32_t &result) {
    // One second short of 11688 whole days since 1970 (1009843200), so an error of one second
    // upwards changes day, month and year at once. When the open fails the text is "" and the
    // result says why.
    return kvx::testing::SessionShotDate(
        kvx::testing::SessionOptions(nullptr, KVX_ENCODING_UTF8, dateLocale), 1009843199, result);
}

TEST(DateLocale, TakesBothSpellingsWithOrWithoutACodeset) {
    int32_t result = 0;
    const std::string dashed = ShotDate("it-IT", result);
    ASSERT_EQ(result, KVX_OK);
#ifndef _WIN32
    EXPECT_EQ(dashed, "31/12/2001 23:59:59");
#endif
    // On Windows the exact text is not checked, so this is what keeps empty texts from agreeing
    // with each other below.
    EXPECT_FALSE(dashed.empty());
    for (const char *name : {"it_IT", "it_IT.UTF-8", "it-IT.UTF-8"}) {
        EXPECT_EQ(ShotDate(name, result), dashed) << name;
        EXPECT_EQ(result, KVX_OK) << name;
    }
}

// Names are read by one rule on every platform: each of these gives the
// same result on POSIX and on Windows.
TEST(DateLocale, OneRuleForNamesOnEveryPlatform) {
    struct Case {
        std::string name;
        int32_t result;
    };
    // A codeset after the dot may not be empty or contain a second dot, a modifier may not be
    // empty or stand before the codeset, and neither may stand without a language. The last name
    // has 6 + 58 = 64 characters, one over the limit.
    const Case cases[] = {
        {"", KVX_OK}, // the user's formats
        {"C", KVX_OK},
        {"POSIX", KVX_OK},
        {"C.UTF-8", KVX_OK},
        {"it_IT", KVX_OK},
        {"it-IT.UTF-8", KVX_OK},
        {"xx_XX", KVX_ERROR_LOCALE},
        {"../../etc/passwd", KVX_ERROR_LOCALE},
        {"it_IT/UTF-8", KVX_ERROR_LOCALE},
        {"it IT", KVX_ERROR_LOCALE},
        {"it_\xC3\x8DT", KVX_ERROR_LOCALE},
        {"it_IT.", KVX_ERROR_LOCALE},
        {"it_IT..", KVX_ERROR_LOCALE},
        {"it_IT.UTF-8.UTF-8", KVX_ERROR_LOCALE},
        {"it_IT@", KVX_ERROR_LOCALE},
        {"it_IT@euro.UTF-8", KVX_ERROR_LOCALE},
        {".UTF-8", KVX_ERROR_LOCALE},
        {"@euro", KVX_ERROR_LOCALE},
        {"it_IT." + std::string(58, 'U'), KVX_ERROR_LOCALE}, // 64 bytes
    };
    for (const Case &c : cases) {
        int32_t result = 0;
        // The text is dropped because formats may differ between systems; the rule under test
        // shows in the result alone.
        ShotDate(c.name.c_str(), result);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

TEST(DateLocale, EmptyIsTheUsersFormats) {
    int32_t result = 0;
    // What this text looks like depends on who runs the test, so it serves only as the reference
    // for the empty name.
    const std::string users = ShotDate(nullptr, result);
    ASSERT_EQ(result, KVX_OK);
    EXPECT_EQ(ShotDate("", result), users);
    EXPECT_EQ(result, KVX_OK);
}

TEST(Library, VersionAndLanguages) {
    EXPECT_STREQ(KvxGetVersion(), KVPROPST_VERSION);
    const std::string languages = KvxGetLanguages();
    // Ends the test on an empty list, because front() and back() below are undefined for an empty
    // string.
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.find("  "), std::string::npos);
    EXPECT_NE(languages.front(), ' ');
    EXPECT_NE(languages.back(), ' ');
    // A space added at both ends lets one search for a whole word also find the first and the last
    // language, and keeps "it" from matching inside a longer entry.
    EXPECT_NE((" " + languages + " ").find(" it "), std::string::npos);
    EXPECT_NE((" " + languages + " ").find(" en "), std::string::npos);
}

} // namespace
