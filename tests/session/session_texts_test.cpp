// Sessions against the nine functions: for a table of records, every row of
// both tables, in the system's encoding and in UTF-8, in every carried
// language, with the ids of the texts. Runs with TZ=UTC in a UTF-8 locale
// and, on POSIX, in an ISO-8859-1 one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "frame/display_text.h"
#include "kvpropst.h"
#include "session_support.h"
#include "support/languages.h"
#include "support/sample_picture.h"

namespace {

using kvx::testing::SampleImageProp;
using kvx::testing::SampleShootingPrm;

// What one row gives in its three columns.
struct Texts {
    // Copies of the texts, so they do not depend on a later Set call or on the session being open.
    std::string name, value, unit;
    bool operator==(const Texts &) const = default;
};

// gtest prints a failed comparison through this operator; the brackets make empty texts and blanks
// at the ends visible.
std::ostream &operator<<(std::ostream &out, const Texts &texts) {
    return out << "[" << texts.name << "] [" << texts.value << "] [" << texts.unit << "]";
}

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// A column through a getter of the nine functions, with room for any text;
// a result of 0 is the empty text.
std::string Column(Getter getter, int32_t row) {
    // Filled with '#' and cut by the reported length, so that a length too long brings the
    // terminator or a '#' into the text and the comparison fails. A negative result gives the
    // empty text, like 0.
    std::string buffer(1024, '#');
    const int32_t length = getter(row, buffer.data(), static_cast<int32_t>(buffer.size()));
    return length > 0 ? buffer.substr(0, static_cast<size_t>(length)) : std::string();
}

// Ties a table's id and row count, which the session calls use, to the three getters that read the
// same table among the nine functions. This lets one helper serve both tables.
struct Table {
    int32_t id;
    int32_t rows;
    Getter name, value, unit;
};
constexpr Table Shooting{KVX_TABLE_SHOOTING, KVX_SHOOTING_ROW_END, KvxGetStrShootingPrm,
                         KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit};
constexpr Table Image{KVX_TABLE_IMAGE, KVX_IMAGE_ROW_END, KvxGetStrImageProp, KvxGetStrImagePropVal,
                      KvxGetStrImagePropUnit};

// Reads whatever record the last KvxSet call for this table gave the nine functions, so that call
// has to come first.
std::vector<Texts> ClassicRows(const Table &table) {
    std::vector<Texts> rows;
    for (int32_t row = 0; row < table.rows; ++row)
        rows.push_back(
            {Column(table.name, row), Column(table.value, row), Column(table.unit, row)});
    return rows;
}

// A session opened with these options, closed at the end of the scope.
class Session {
  public:
    // The result is stored because gtest's ASSERT macros cannot be used in a constructor. A test
    // has to assert it before it asks for rows.
    Session(const char *language, int32_t encoding) {
        const KvxSessionOptions options = kvx::testing::SessionOptions(language, encoding);
        result = KvxOpenSession(&options, &session);
    }
    // Also runs when an ASSERT leaves the test early, and with a null session after a failed open.
    ~Session() { KvxCloseSession(session); }
    // A copy would close the same session a second time.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Asks for exactly the table's row count and expects that count back, so every returned row
    // has been filled. The rows point to texts that belong to the session.
    std::vector<KvxRow> Rows(const Table &table) const {
        std::vector<KvxRow> rows(static_cast<size_t>(table.rows));
        EXPECT_EQ(KvxSessionGetRows(session, table.id, rows.data(), table.rows), table.rows);
        return rows;
    }

    KvxSession *session = nullptr;
    int32_t result = 0;
};

std::vector<Texts> TextsOf(const std::vector<KvxRow> &rows) {
    std::vector<Texts> texts;
    for (const KvxRow &row : rows) {
        // The lengths are in bytes without the terminator. Comparing with strlen also catches a
        // zero byte inside a text.
        EXPECT_EQ(std::strlen(row.Name), static_cast<size_t>(row.NameLength));
        EXPECT_EQ(std::strlen(row.Value), static_cast<size_t>(row.ValueLength));
        EXPECT_EQ(std::strlen(row.Unit), static_cast<size_t>(row.UnitLength));
        texts.push_back({row.Name, row.Value, row.Unit});
    }
    return texts;
}

// A text of the system's encoding in UTF-8.
std::string SystemToUtf8(const std::string &text) {
#ifdef _WIN32
    // MultiByteToWideChar treats a length of 0 as an error, so the empty text does not go through
    // it.
    if (text.empty())
        return text;
    // One UTF-16 unit for each input byte is enough, since no character takes more units than it
    // has bytes; the resize then cuts to what was written.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(),
                                                        static_cast<int>(text.size()), wide.data(),
                                                        static_cast<int>(wide.size()))));
    // A UTF-16 unit needs at most 3 bytes in UTF-8: a surrogate pair takes 4 bytes for its 2
    // units.
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(static_cast<size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
#else
    // The runs of this program use UTF-8 or ISO-8859-1 as the system's
    // encoding; the texts of the records are ASCII.
    const char *codeset = std::getenv("LC_ALL");
    // Without this codeset in LC_ALL the system's texts are taken to be UTF-8 already.
    if (codeset == nullptr || std::strstr(codeset, "ISO-8859-1") == nullptr)
        return text;
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // A Latin-1 byte is its own code point, which takes two bytes in UTF-8 from 0x80 on.
            // For "é", 0xE9, the upper two bits give 0xC0 | 3 = 0xC3 and the lower six give 0x80 |
            // 0x29 = 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
#endif
}

std::vector<Texts> InUtf8(std::vector<Texts> rows) {
    for (Texts &row : rows) {
        row.name = SystemToUtf8(row.name);
        row.value = SystemToUtf8(row.value);
        row.unit = SystemToUtf8(row.unit);
    }
    return rows;
}

// The mark for a value not given depends on the field's width: 255, KVX_NONE16 or 0xFFFFFFFF.
// Fields not named here stay 0, so this record differs from the all-zero case only in the marked
// ones.
ShootingPrm NoneShooting() {
    ShootingPrm r{};
    r.SceneMode = 255;
    r.ParameterSelector = KVX_NONE16;
    r.FocalLength = r.LensFocalEnd1 = r.LensFocalEnd2 = KVX_NONE16;
    for (KvxCustomFuncEntry &entry : r.CustomFunc)
        entry.Number = KVX_NONE16;
    r.LastCustomFuncNumber = KVX_NONE16;
    r.BodyNumber = 0xFFFFFFFFu;
    return r;
}

// With null set, the tests pass a null pointer and the record is not used.
struct ShootingCase {
    const char *label;
    ShootingPrm record;
    bool null;
};

std::vector<ShootingCase> ShootingCases() {
    ShootingPrm vyr = SampleShootingPrm();
    std::strcpy(vyr.ModelName, "Vyr N18");
    vyr.ExposureMode = 0;
    vyr.SceneMode = 5;
    vyr.ParameterSelector = 0;
    vyr.RecordingFormat = 2;
    ShootingPrm zero{};
    return {{"sample", SampleShootingPrm(), false},
            {"Vyr N18 scene mode", vyr, false},
            {"every field not given", NoneShooting(), false},
            {"all zero", zero, false},
            {"null record", {}, true}};
}

struct ImageCase {
    const char *label;
    ImageProp record;
    bool null;
};

std::vector<ImageCase> ImageCases() {
    ImageProp movie = SampleImageProp();
    movie.IsMovie = 1;
    movie.MovieSeconds = 12;
    movie.MovieTenths = 3;
    movie.FrameRate = 30;
    movie.AfPoint = 0x1000;
    movie.Contrast = movie.Sharpness = movie.Saturation = 0x7FFF;
    // Starts again from the sample, not from the movie, so the two cases change separate sets of
    // fields.
    ImageProp numbered = SampleImageProp();
    numbered.SerialNumber = 1000123;
    numbered.IsoKind = 1;
    numbered.Iso = 15;
    numbered.DigitalZoomMode = 0;
    numbered.ShotTime = -1;
    ImageProp zero{};
    return {{"sample", SampleImageProp(), false},
            {"movie", movie, false},
            {"serial number, ISO code, no date", numbered, false},
            {"all zero", zero, false},
            {"null record", {}, true}};
}

// Null asks for the default language, so the session speaks the same language as the nine
// functions, which take no language argument.
const char *BuildLanguage() { return nullptr; }

TEST(SessionTexts, SystemEncodingGivesTheNineFunctionsTexts) {
    Session session(BuildLanguage(), KVX_ENCODING_SYSTEM);
    ASSERT_EQ(session.result, KVX_OK);
    for (const ShootingCase &c : ShootingCases()) {
        SCOPED_TRACE(c.label);
        // The same record goes to both interfaces before either is read, as each keeps its own
        // current record.
        KvxSetShootingPrm(c.null ? nullptr : &c.record);
        KvxSessionSetShootingPrm(session.session, c.null ? nullptr : &c.record);
        // TextsOf copies the session's texts here, before the next pass sets another record.
        EXPECT_EQ(TextsOf(session.Rows(Shooting)), ClassicRows(Shooting));
    }
    for (const ImageCase &c : ImageCases()) {
        SCOPED_TRACE(c.label);
        KvxSetImageProp(c.null ? nullptr : &c.record);
        KvxSessionSetImageProp(session.session, c.null ? nullptr : &c.record);
        EXPECT_EQ(TextsOf(session.Rows(Image)), ClassicRows(Image));
    }
}

TEST(SessionTexts, Utf8GivesTheNineFunctionsTextsInUtf8) {
    Session session(BuildLanguage(), KVX_ENCODING_UTF8);
    ASSERT_EQ(session.result, KVX_OK);
    for (const ShootingCase &c : ShootingCases()) {
        SCOPED_TRACE(c.label);
        KvxSetShootingPrm(c.null ? nullptr : &c.record);
        KvxSessionSetShootingPrm(session.session, c.null ? nullptr : &c.record);
        // Only the expected side is converted; the session has to deliver UTF-8 by itself.
        EXPECT_EQ(TextsOf(session.Rows(Shooting)), InUtf8(ClassicRows(Shooting)));
    }
    for (const ImageCase &c : ImageCases()) {
        SCOPED_TRACE(c.label);
        KvxSetImageProp(c.null ? nullptr : &c.record);
        KvxSessionSetImageProp(session.session, c.null ? nullptr : &c.record);
        EXPECT_EQ(TextsOf(session.Rows(Image)), InUtf8(ClassicRows(Image)));
    }
}

// The catalogue text of an id in a language and encoding, as the library
// loads it.
std::string CatalogueText(int32_t catalogue, kvx::Encoding encoding, int32_t id) {
    const kvx::WholeText text = kvx::DisplayText({catalogue, encoding}, id);
    // Built from pointer and length, so the text is not cut at a terminator.
    return {text.text, static_cast<size_t>(text.length)};
}

// Every text that has an id is that id's catalogue text, the ids are the
// same in every language, and an id of -1 stands for the empty text.
TEST(SessionTexts, IdsNameTheTextsAndAgreeInEveryLanguage) {
    // The position of a language in this list is used below as its catalogue number, so the order
    // of the list has to be that of the catalogues.
    const std::vector<std::string> languages = kvx::testing::CarriedLanguages();
    ASSERT_FALSE(languages.empty());
    // The tables of the first language and encoding, against which the ids of the later runs are
    // held.
    std::vector<std::vector<KvxRow>> first;
    for (size_t catalogue = 0; catalogue < languages.size(); ++catalogue) {
        const std::string &language = languages[catalogue];
        SCOPED_TRACE(language);
        for (int32_t encoding : {KVX_ENCODING_UTF8, KVX_ENCODING_SYSTEM}) {
            const kvx::Encoding kind =
                encoding == KVX_ENCODING_UTF8 ? kvx::Encoding::Utf8 : kvx::Encoding::System;
            Session session(language.c_str(), encoding);
            ASSERT_EQ(session.result, KVX_OK);
            std::vector<std::vector<KvxRow>> tables;
            for (const ShootingCase &c : ShootingCases()) {
                KvxSessionSetShootingPrm(session.session, c.null ? nullptr : &c.record);
                tables.push_back(session.Rows(Shooting));
            }
            for (const ImageCase &c : ImageCases()) {
                KvxSessionSetImageProp(session.session, c.null ? nullptr : &c.record);
                tables.push_back(session.Rows(Image));
            }
            for (const std::vector<KvxRow> &rows : tables) {
                for (const KvxRow &row : rows) {
                    SCOPED_TRACE(row.Index);
                    // There are three kinds of id: above 0 it names a catalogue text, -1 stands
                    // for no text, and 0 is accepted in the value column alone. The sample's lens
                    // row is such a case, with value id 0.
                    const auto expect = [&](int32_t id, const char *text, bool valueColumn) {
                        if (id > 0)
                            EXPECT_EQ(text,
                                      CatalogueText(static_cast<int32_t>(catalogue), kind, id));
                        else if (id == -1)
                            EXPECT_STREQ(text, "");
                        else
                            EXPECT_TRUE(valueColumn && id == 0) << id;
                    };
                    expect(row.NameId, row.Name, false);
                    expect(row.ValueId, row.Value, true);
                    expect(row.UnitId, row.Unit, false);
                }
            }
            // The first run has nothing to be compared with and becomes the reference; the loop
            // goes on with the next encoding.
            if (first.empty()) {
                first = tables;
                continue;
            }
            // In a failure's message t counts the records in the order they were set: 0 to 4 are
            // the shooting cases and 5 to 9 the image cases. The second number is the row.
            for (size_t t = 0; t < tables.size(); ++t) {
                for (size_t r = 0; r < tables[t].size(); ++r) {
                    EXPECT_EQ(tables[t][r].NameId, first[t][r].NameId) << t << " " << r;
                    EXPECT_EQ(tables[t][r].ValueId, first[t][r].ValueId) << t << " " << r;
                    EXPECT_EQ(tables[t][r].UnitId, first[t][r].UnitId) << t << " " << r;
                }
            }
        }
    }
}

// The ids of a few rows, which programs match on: they never change.
TEST(SessionTexts, IdsOfTheSampleAreStable) {
    // The language does not matter for ids, as the test above requires them to be the same in all
    // of them.
    Session session("", KVX_ENCODING_UTF8);
    ASSERT_EQ(session.result, KVX_OK);
    const ShootingPrm shooting = SampleShootingPrm();
    KvxSessionSetShootingPrm(session.session, &shooting);
    struct Case {
        int32_t row, nameId, valueId, unitId;
    };
    // The rows are chosen for their different shapes: the parameters row has a name and no value,
    // the contrast row a value and no name, and the lens row a value without a catalogue id but a
    // unit with one.
    for (const Case c : {Case{KVX_SHOOTING_ROW_SHUTTER_SPEED, 1001, 2169, -1},
                         Case{KVX_SHOOTING_ROW_WHITE_BALANCE, 1008, 2708, -1},
                         Case{KVX_SHOOTING_ROW_LENS, 1009, 0, 5701},
                         Case{KVX_SHOOTING_ROW_PARAMETERS, 1016, -1, -1},
                         Case{KVX_SHOOTING_ROW_CONTRAST, -1, 3301, -1},
                         Case{KVX_SHOOTING_ROW_CUSTOM_FUNCTION_1, 1101, 3801, -1}}) {
        KvxRow row{};
        ASSERT_EQ(KvxSessionGetRow(session.session, KVX_TABLE_SHOOTING, c.row, &row), KVX_OK);
        EXPECT_EQ(row.Index, c.row);
        EXPECT_EQ(row.NameId, c.nameId) << c.row;
        EXPECT_EQ(row.ValueId, c.valueId) << c.row;
        EXPECT_EQ(row.UnitId, c.unitId) << c.row;
    }
}

} // namespace
