// The build's language through the exported functions: the key texts of
// key_texts.h, ids without text, the columns of the self-labelled texts in
// the language's code page, and cuts to every buffer size in every
// encoding the platform hands texts out in, none of them inside a
// character.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "frame/catalogue_ids.h"
#include "frame/display_text.h"
#include "key_texts.h"
#include "kvpropst.h"
#include "support/sample_picture.h"
#ifndef _WIN32
#include "platform/text_encoding.h"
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
using kvx::platform::CurrentTextEncoding;
using kvx::platform::TextEncoding;
using kvx::platform::UseTextEncoding;

std::string Native(std::string_view utf8) { return std::string(utf8); }

// The encoding in use for the scope of one test.
class InEncoding {
  public:
    explicit InEncoding(TextEncoding encoding) { UseTextEncoding(encoding); }
    ~InEncoding() { UseTextEncoding(saved_); }
    InEncoding(const InEncoding &) = delete;
    InEncoding &operator=(const InEncoding &) = delete;

  private:
    TextEncoding saved_ = CurrentTextEncoding();
};
#endif

TEST(KeyTexts, AsTheExportedFunctionsGiveThem) {
#ifndef _WIN32
    InEncoding utf8(TextEncoding::Utf8);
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

// The encodings of the language's code page this run can give: on Windows
// the ANSI code page when it is the language's, on POSIX each codeset of
// that code page.
#ifdef _WIN32
constexpr UINT LanguageCodePage = Narrow == CodePage::Japanese ? 932 : 1252;

bool InLanguageCodePage() { return GetACP() == LanguageCodePage; }
#endif

// Each self-labelled text has its value after its column of bytes in the
// language's code page, and a cut at the column leaves the label and its
// blanks.
void ExpectColumns() {
    for (const Column &c : Columns) {
        const std::string text = Load(c.id);
        ASSERT_GT(text.size(), c.column) << c.id;
        EXPECT_EQ(text[c.column - 1], ' ') << c.id << ": \"" << text << '"';
        EXPECT_NE(text[c.column], ' ') << c.id << ": \"" << text << '"';
        EXPECT_EQ(Load(c.id, static_cast<int32_t>(c.column) + 1), text.substr(0, c.column)) << c.id;
    }
}

// The code page holds every character of the catalogue: no text turns a
// character into '?', which no catalogue text has of its own.
void ExpectEveryCharacterInTheCodePage() {
    for (int32_t id : kvx::CatalogueIds) {
        const std::string text = Load(id);
        EXPECT_EQ(text.find('?'), std::string::npos) << "id " << id << ": " << text;
    }
}

// A row name in the bytes of the language's code page.
void ExpectCodePageText(std::string_view expected) {
    SetKeyRecords();
    EXPECT_EQ(Row(KvxGetStrShootingPrm, InCodePage.row), expected);
}

#ifdef _WIN32
// KVPROPST_TEST_ACP, when set, names the code page the run must have.
TEST(CodePage, ColumnsAndBytes) {
    if (const char *acp = std::getenv("KVPROPST_TEST_ACP")) {
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(acp)));
    }
    if (!InLanguageCodePage())
        GTEST_SKIP() << "ANSI code page " << GetACP() << ", not " << LanguageCodePage;
    ExpectColumns();
    ExpectEveryCharacterInTheCodePage();
    ExpectCodePageText(InCodePage.codePage);
}
#else
struct CodePageEncoding {
    TextEncoding encoding;
    std::string_view bytes;
};

std::vector<CodePageEncoding> CodePageEncodings() {
    if (Narrow == CodePage::Japanese)
        return {{TextEncoding::ShiftJis, InCodePage.codePage},
                {TextEncoding::EucJp, InCodePage.eucJp}};
    return {{TextEncoding::Latin1, InCodePage.codePage},
            {TextEncoding::Latin9, InCodePage.codePage}};
}

TEST(CodePage, ColumnsAndBytes) {
    for (const CodePageEncoding &e : CodePageEncodings()) {
        SCOPED_TRACE(static_cast<int>(e.encoding));
        InEncoding in(e.encoding);
        ExpectColumns();
        ExpectEveryCharacterInTheCodePage();
        ExpectCodePageText(e.bytes);
    }
}

// Run in a locale of the language's codeset (the test's environment says
// so), the library has taken that codeset when it was loaded.
TEST(NarrowLocale, TextsComeInTheLocalesCodeset) {
    if (std::getenv("KVPROPST_TEST_NARROW_LOCALE") == nullptr)
        GTEST_SKIP() << "runs in a locale of the language's codeset";
    const TextEncoding encoding = CurrentTextEncoding();
    bool found = false;
    for (const CodePageEncoding &e : CodePageEncodings()) {
        if (e.encoding == encoding) {
            found = true;
            ExpectCodePageText(e.bytes);
        }
    }
    EXPECT_TRUE(found) << "the library took encoding " << static_cast<int>(encoding)
                       << ": is the test locale there?";
}
#endif

// The bytes of the character that starts text[at], in the encoding the
// run hands texts out in.
#ifdef _WIN32
using Encoding = int; // the ANSI code page decides

size_t CharacterLength(Encoding, std::string_view text, size_t at) {
    if (GetACP() == CP_UTF8) {
        const auto lead = static_cast<unsigned char>(text[at]);
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    return IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[at])) ? 2 : 1;
}

std::vector<Encoding> Encodings() { return {0}; }
#else
using Encoding = TextEncoding;

size_t CharacterLength(Encoding encoding, std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    switch (encoding) {
    case TextEncoding::Utf8:
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    case TextEncoding::Latin1:
    case TextEncoding::Latin9:
        return 1;
    case TextEncoding::EucJp:
        return lead == 0x8F ? 3 : lead == 0x8E || lead >= 0xA1 ? 2 : 1;
    case TextEncoding::ShiftJis:
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    }
    return 1;
}

std::vector<Encoding> Encodings() {
    return {TextEncoding::Utf8, TextEncoding::Latin1, TextEncoding::Latin9, TextEncoding::EucJp,
            TextEncoding::ShiftJis};
}
#endif

// The longest run of whole characters of `whole` that fits `size` bytes
// with the zero.
std::string WholeCharacters(Encoding encoding, const std::string &whole, int32_t size) {
    size_t kept = 0;
    while (kept < whole.size()) {
        const size_t next = kept + CharacterLength(encoding, whole, kept);
        if (next > static_cast<size_t>(size) - 1)
            break;
        kept = next;
    }
    return whole.substr(0, kept);
}

// `read(size)` at every size from 1 to one past the whole text.
template <typename Read> void ExpectWholeCharacters(Encoding encoding, Read read) {
    const std::string whole = read(4096);
    for (int32_t size = 1; size <= static_cast<int32_t>(whole.size()) + 1; ++size)
        ASSERT_EQ(read(size), WholeCharacters(encoding, whole, size)) << "size " << size;
}

// Rows whose value is a text the Set call wrote or copied, cut to the
// buffer byte for byte (kvpropst.h lists them).
constexpr int32_t ShootingTextRows[] = {KVX_SHOOTING_ROW_LENS, KVX_SHOOTING_ROW_FOCAL_LENGTH,
                                        KVX_SHOOTING_ROW_OWNER, KVX_SHOOTING_ROW_BODY_NUMBER};
constexpr int32_t ImageTextRows[] = {
    KVX_IMAGE_ROW_FILE_NAME,     KVX_IMAGE_ROW_MODEL_NAME,    KVX_IMAGE_ROW_SHOT_DATE,
    KVX_IMAGE_ROW_SHUTTER_SPEED, KVX_IMAGE_ROW_APERTURE,      KVX_IMAGE_ROW_EXPOSURE_COMP,
    KVX_IMAGE_ROW_BRACKETING,    KVX_IMAGE_ROW_ISO,           KVX_IMAGE_ROW_LENS,
    KVX_IMAGE_ROW_FOCAL_LENGTH,  KVX_IMAGE_ROW_DIGITAL_ZOOM,  KVX_IMAGE_ROW_IMAGE_SIZE,
    KVX_IMAGE_ROW_MOVIE_LENGTH,  KVX_IMAGE_ROW_FRAME_RATE,    KVX_IMAGE_ROW_FLASH_COMP,
    KVX_IMAGE_ROW_FILE_SIZE,     KVX_IMAGE_ROW_SERIAL_NUMBER, KVX_IMAGE_ROW_OWNER,
    KVX_IMAGE_ROW_BODY_NUMBER};

struct Table {
    const char *name;
    Getter names, values, units;
    const int32_t *textRows;
    size_t textRowCount;
};

// Every catalogue text the tables show for the key records: the names and
// units of every row, the values of every row that is not a text row.
void ExpectTableCuts(Encoding encoding, const Table &table) {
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
            ExpectWholeCharacters(encoding, [&](int32_t size) { return Row(getter, row, size); });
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
    for (Encoding encoding : Encodings()) {
        SCOPED_TRACE(::testing::Message() << "encoding " << static_cast<int>(encoding));
#ifndef _WIN32
        InEncoding in(encoding);
#endif
        for (int32_t id : kvx::CatalogueIds) {
            SCOPED_TRACE(::testing::Message() << "id " << id);
            ExpectWholeCharacters(encoding, [id](int32_t size) { return Load(id, size); });
        }
        SetKeyRecords();
        for (const Table &table : tables)
            ExpectTableCuts(encoding, table);
    }
}

} // namespace
} // namespace language_test
