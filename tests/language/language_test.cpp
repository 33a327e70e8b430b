// The build's language through the exported functions: the key texts of
// key_texts.h, ids without text, and cuts to every buffer size, none of
// them inside a character, in the encoding the run hands texts out in. Run
// in a locale of the language's code page (and on Windows in that ANSI
// code page), also the columns of the self-labelled texts and the code
// page's bytes.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frame/catalogue_ids.h"
#include "frame/display_text.h"
#include "key_texts.h"
#include "kvpropst.h"
#include "support/sample_picture.h"
#include "support/whole_characters.h"
#ifndef _WIN32
#include "platform/string_resource.h"
#endif

namespace language_test {
namespace {

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// What `get` stores into a buffer of `size` bytes, up to the length it
// returns; the zero after it is checked.
template <typename Get> std::string Stored(Get get, int32_t size) {
    std::string buffer(static_cast<size_t>(size) + 8, '#');
    const int32_t length = get(buffer.data(), size);
    if (length <= 0)
        return "";
    EXPECT_EQ(buffer[static_cast<size_t>(length)], '\0');
    return buffer.substr(0, static_cast<size_t>(length));
}

std::string Load(int32_t id, int32_t size = 256) {
    return Stored([id](char *text, int32_t n) { return kvx::LoadDisplayText(id, text, n); }, size);
}

std::string Row(Getter getter, int32_t row, int32_t size = 256) {
    return Stored([getter, row](char *text, int32_t n) { return getter(row, text, n); }, size);
}

// 3 April 2001, 12:34:56 UTC: the long-dates test locale formats neither
// the date nor the time of that day within the row.
constexpr int32_t TemplateDay = 986256000 + 12 * 3600 + 34 * 60 + 56;

ShootingPrm KeyShooting() {
    ShootingPrm r = kvx::testing::SampleShootingPrm();
    r.SceneMode = 0;    // shooting-mode key 100
    r.WhiteBalance = 1; // daylight
    return r;
}

ImageProp KeyImage() {
    ImageProp r = kvx::testing::SampleImageProp();
    r.ShotTime = TemplateDay;
    r.IsMovie = 1;
    r.MovieSeconds = 6;
    r.MovieTenths = 3;
    r.FrameRate = 15;
    return r;
}

void SetKeyRecords() {
    const ShootingPrm shooting = KeyShooting();
    const ImageProp image = KeyImage();
    KvxSetShootingPrm(&shooting);
    KvxSetImageProp(&image);
}

// Expected texts are UTF-8; the platform's own encoding is the one tested.
#ifdef _WIN32
std::string Native(std::string_view utf8) {
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    const int bytes =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.data(), bytes, nullptr, nullptr);
    return text;
}
#else
// The codeset the library hands the nine functions' texts out in.
std::string_view Codeset() {
    return kvx::platform::TextEncodingName(kvx::platform::Encoding::System);
}

std::string Native(std::string_view utf8) { return std::string(utf8); }
#endif

// Run in UTF-8 on POSIX (the locale of the date is one), in whatever ANSI
// code page on Windows.
TEST(KeyTexts, AsTheExportedFunctionsGiveThem) {
#ifndef _WIN32
    ASSERT_EQ(Codeset(), "UTF-8");
#endif
    SetKeyRecords();
    const auto name = [](int32_t row) { return Row(KvxGetStrShootingPrm, row); };
    const auto value = [](int32_t row) { return Row(KvxGetStrShootingPrmVal, row); };
    const auto image = [](int32_t row) { return Row(KvxGetStrImagePropVal, row); };
#ifdef _WIN32
    // Windows formats the date in the user's locale, which no test can make
    // fail; the template is filled in as the library fills it.
    std::tm day{};
    day.tm_year = 101;
    day.tm_mon = 3;
    day.tm_mday = 3;
    day.tm_hour = 12;
    day.tm_min = 34;
    day.tm_sec = 56;
    char date[64] = {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::strftime(date, sizeof date, Load(5600).c_str(), &day);
#pragma GCC diagnostic pop
    const std::string dateRow = date;
#else
    const std::string dateRow = image(KVX_IMAGE_ROW_SHOT_DATE);
#endif
    struct Case {
        const char *what;
        std::string got;
        std::string_view expected;
    };
    const Case cases[] = {
        {"shooting mode", name(KVX_SHOOTING_ROW_SHOOTING_MODE), Expected.shootingMode},
        {"shutter speed", name(KVX_SHOOTING_ROW_SHUTTER_SPEED), Expected.shutterSpeed},
        {"aperture", name(KVX_SHOOTING_ROW_APERTURE), Expected.aperture},
        {"flash exposure compensation", name(KVX_SHOOTING_ROW_FLASH_COMP),
         Expected.flashExposureComp},
        {"bracketing", name(KVX_SHOOTING_ROW_BRACKETING), Expected.bracketing},
        {"metering", name(KVX_SHOOTING_ROW_METERING), Expected.metering},
        {"white balance", name(KVX_SHOOTING_ROW_WHITE_BALANCE), Expected.whiteBalance},
        {"image quality", name(KVX_SHOOTING_ROW_IMAGE_QUALITY), Expected.imageQuality},
        {"red-eye reduction", name(KVX_SHOOTING_ROW_RED_EYE), Expected.redEye},
        {"drive mode", name(KVX_SHOOTING_ROW_DRIVE_MODE), Expected.driveMode},
        {"custom function 1", name(KVX_SHOOTING_ROW_CUSTOM_FUNCTION_1), Expected.customFunction1},
        {"parameters heading", name(KVX_SHOOTING_ROW_PARAMETERS), Expected.parameters},
        {"custom functions heading", name(KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS),
         Expected.customFunctions},
        {"evaluative metering", value(KVX_SHOOTING_ROW_METERING), Expected.evaluativeMetering},
        {"daylight", value(KVX_SHOOTING_ROW_WHITE_BALANCE), Expected.daylight},
        {"fine quality", value(KVX_SHOOTING_ROW_IMAGE_QUALITY), Expected.fineQuality},
        {"continuous shooting", value(KVX_SHOOTING_ROW_DRIVE_MODE), Expected.continuousShooting},
        {"custom function 1 on", value(KVX_SHOOTING_ROW_CUSTOM_FUNCTION_1),
         Expected.customFunction1On},
        {"low contrast", value(KVX_SHOOTING_ROW_CONTRAST), Expected.contrastLow},
        {"millimetres", Row(KvxGetStrShootingPrmUnit, KVX_SHOOTING_ROW_LENS), Expected.millimetres},
        {"movie length", image(KVX_IMAGE_ROW_MOVIE_LENGTH), Expected.movieLength},
        {"frame rate", image(KVX_IMAGE_ROW_FRAME_RATE), Expected.frameRate},
        {"date fallback", dateRow, Expected.dateFallback},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.expected.empty()) << c.what << ": key_texts.h gives no text";
        EXPECT_EQ(c.got, Native(c.expected)) << c.what;
    }
}

TEST(Catalogue, IdsWithoutTextLoadEmpty) {
    for (int32_t id = -2; id <= 6000; ++id) {
        if (kvx::InCatalogue(id))
            EXPECT_NE(Load(id), "") << "id " << id;
        else
            EXPECT_EQ(Load(id), "") << "id " << id;
    }
}

// Whether the run hands texts out in the language's code page, or in one
// of its POSIX codesets (res/languages.txt gives them); a run that must
// (KVPROPST_TEST_ACP on Windows names the code page,
// KVPROPST_TEST_NARROW_LOCALE on POSIX asks for a codeset) fails instead.
#ifdef _WIN32
bool InLanguageCodePage() {
    if (const char *acp = std::getenv("KVPROPST_TEST_ACP")) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(acp)));
    }
    return GetACP() == KVX_TEST_CODE_PAGE;
}
#else
// Codeset names as glibc gives them; the case aside, as iconv reads them.
bool SameCodeset(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

bool InLanguageCodePage() {
    const std::string_view codeset = Codeset();
    bool inCodePage = false;
    for (std::string_view rest = KVX_TEST_CODESETS; !rest.empty();) {
        const size_t blank = std::min(rest.find(' '), rest.size());
        inCodePage = inCodePage || SameCodeset(codeset, rest.substr(0, blank));
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    if (std::getenv("KVPROPST_TEST_NARROW_LOCALE") != nullptr) {
        EXPECT_TRUE(inCodePage) << "the library took codeset " << codeset
                                << ": is the test locale there?";
    }
    return inCodePage;
}
#endif

// The row name of key_texts.h in the bytes of the code page or codeset in
// use.
std::string_view CodePageBytes() {
#ifndef _WIN32
    for (const CodesetText &other : InCodePage.otherCodesets) {
        if (!other.codeset.empty() && SameCodeset(Codeset(), other.codeset))
            return other.bytes;
    }
#endif
    return InCodePage.codePage;
}

// Each self-labelled text has its value after its column of bytes in the
// language's code page, and a cut at the column leaves the label and its
// blanks; the code page holds every character of the catalogue (no text
// turns one into '?', which no catalogue text has of its own); and a row
// name comes in the code page's bytes.
TEST(CodePage, ColumnsCharactersAndBytes) {
    if (!InLanguageCodePage())
        GTEST_SKIP() << "runs in a locale of the language's code page";
    struct Column {
        int32_t id;
        size_t column;
    };
    std::vector<Column> columns = {{1058, Movie.length}, {1059, Movie.frameRate}};
    for (int32_t id : {3301, 3302, 3303, 3400, 3401, 3402, 3500, 3501, 3502})
        columns.push_back({id, 24});
    for (const Column &c : columns) {
        const std::string text = Load(c.id);
        ASSERT_GT(text.size(), c.column) << c.id;
        EXPECT_EQ(text[c.column - 1], ' ') << c.id << ": \"" << text << '"';
        EXPECT_NE(text[c.column], ' ') << c.id << ": \"" << text << '"';
        EXPECT_EQ(Load(c.id, static_cast<int32_t>(c.column) + 1), text.substr(0, c.column)) << c.id;
    }
    for (int32_t id : kvx::CatalogueIds) {
        const std::string text = Load(id);
        EXPECT_EQ(text.find('?'), std::string::npos) << "id " << id << ": " << text;
    }
    SetKeyRecords();
    EXPECT_EQ(Row(KvxGetStrShootingPrm, InCodePage.row), CodePageBytes());
}

// The bytes of the character that starts text[at] in the encoding the run
// hands texts out in.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto utf8 = [lead] { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; };
#ifdef _WIN32
    if (GetACP() == CP_UTF8)
        return utf8();
    return IsDBCSLeadByteEx(CP_ACP, lead) ? 2 : 1;
#else
    if (Codeset() == "UTF-8")
        return utf8();
    // As the C library reads the environment's LC_CTYPE, which is the
    // codeset the library took.
    static const locale_t ctype = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(ctype);
    std::mbstate_t state{};
    const size_t length = std::mbrlen(text.data() + at, text.size() - at, &state);
    uselocale(previous);
    return length == 0 || length > text.size() - at ? 1 : length;
#endif
}

// The longest run of whole characters of `whole` that fits `size` bytes
// with the zero.
std::string WholeCharacters(const std::string &whole, int32_t size) {
    return std::string(kvx::testing::WholeCharacters(whole, size, CharacterLength));
}

// `read(size)` at every size from 1 to one past the whole text.
template <typename Read> void ExpectWholeCharacters(Read read) {
    const std::string whole = read(4096);
    for (int32_t size = 1; size <= static_cast<int32_t>(whole.size()) + 1; ++size)
        ASSERT_EQ(read(size), WholeCharacters(whole, size)) << "size " << size;
}

// Rows whose value is a text copied from the record, cut to the buffer
// byte for byte (kvpropst.h says so); the texts the Set calls compose are
// cut after a whole character like catalogue texts.
constexpr int32_t ShootingTextRows[] = {KVX_SHOOTING_ROW_OWNER};
constexpr int32_t ImageTextRows[] = {KVX_IMAGE_ROW_FILE_NAME,     KVX_IMAGE_ROW_MODEL_NAME,
                                     KVX_IMAGE_ROW_SHUTTER_SPEED, KVX_IMAGE_ROW_APERTURE,
                                     KVX_IMAGE_ROW_EXPOSURE_COMP, KVX_IMAGE_ROW_BRACKETING,
                                     KVX_IMAGE_ROW_FLASH_COMP,    KVX_IMAGE_ROW_OWNER};

struct Table {
    const char *name;
    Getter names, values, units;
    const int32_t *textRows;
    size_t textRowCount;
};

// Every text the tables show for the key records but those copied from
// the record: the names and units of every row, the values of the others.
void ExpectTableCuts(const Table &table) {
    for (int32_t row = 0;; ++row) {
        char probe[8];
        if (table.values(row, probe, sizeof probe) < 0)
            return;
        bool textRow = false;
        for (size_t k = 0; k < table.textRowCount; ++k)
            textRow = textRow || table.textRows[k] == row;
        for (Getter getter : {table.names, table.values, table.units}) {
            if (getter == table.values && textRow)
                continue;
            SCOPED_TRACE(::testing::Message() << table.name << " row " << row);
            ExpectWholeCharacters([&](int32_t size) { return Row(getter, row, size); });
        }
    }
}

TEST(Cuts, NeverSplitACharacter) {
    const Table tables[] = {
        {"shooting", KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit,
         ShootingTextRows, std::size(ShootingTextRows)},
        {"image", KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit, ImageTextRows,
         std::size(ImageTextRows)},
    };
    for (int32_t id : kvx::CatalogueIds) {
        SCOPED_TRACE(::testing::Message() << "id " << id);
        ExpectWholeCharacters([id](int32_t size) { return Load(id, size); });
    }
    SetKeyRecords();
    for (const Table &table : tables)
        ExpectTableCuts(table);
}

} // namespace
} // namespace language_test
