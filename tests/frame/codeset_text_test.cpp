// The POSIX string store's conversion of its UTF-8 texts to the system's
// codeset, over a catalogue of the test's own (codeset_catalogue/), run in
// a test locale of each of many codesets: every character U+00A0 to U+00FF,
// characters beyond them, texts of other scripts and bytes that are no
// UTF-8. A character the codeset lacks or holds only in more bytes than
// UTF-8, and each such byte, is one '?'; cuts keep whole characters; the
// first conversion allocates nothing.
#include <gtest/gtest.h>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "alloc/allocation_counter.h"
#include "platform/string_resource.h"
#include "platform/text_encoding.h"
#include "support/whole_characters.h"

namespace kvx::platform {
namespace {

// The codeset of the run's LC_CTYPE, as the C library names it.
std::string RunCodeset() {
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return "";
    std::string codeset = nl_langinfo_l(CODESET, user);
    freelocale(user);
    return codeset;
}

// The tests' own reckoning of a valid UTF-8 text in the run's codeset: each
// character through iconv, '?' where it fails or grows. Its characters'
// lengths are kept for the cuts.
struct Reckoned {
    std::string bytes;
    std::vector<size_t> lengths;
};

Reckoned Reckon(std::string_view utf8) {
    static const iconv_t converter = iconv_open(RunCodeset().c_str(), "UTF-8");
    Reckoned reckoned;
    for (size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char bytes[16];
        char *in = const_cast<char *>(utf8.data() + at);
        size_t inLeft = length;
        char *out = bytes;
        size_t outLeft = sizeof bytes;
        const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) == 0 &&
                               static_cast<size_t>(out - bytes) <= length;
        const std::string character = converted ? std::string(bytes, out) : "?";
        reckoned.bytes += character;
        reckoned.lengths.push_back(character.size());
        at += length;
    }
    return reckoned;
}

std::string Load(int32_t id, int32_t size = 64) {
    std::string text(static_cast<size_t>(size) + 8, '#');
    const int32_t length = LoadStringResource(0, Encoding::System, id, text.data(), size);
    EXPECT_EQ(text[static_cast<size_t>(length)], '\0') << id;
    EXPECT_EQ(text[static_cast<size_t>(size)], '#') << id; // nothing past the buffer
    return text.substr(0, static_cast<size_t>(length));
}

std::string_view Whole(int32_t id) {
    const WholeText text = FindStringResource(0, Encoding::System, id);
    return {text.text, static_cast<size_t>(text.length)};
}

std::string_view Utf8(int32_t id) {
    const WholeText text = FindStringResource(0, Encoding::Utf8, id);
    return {text.text, static_cast<size_t>(text.length)};
}

// The ids of valid texts: ASCII's last character, the C1 controls' first
// and last, U+00A0 to U+00FF, the characters beyond them, the other
// scripts.
std::vector<int32_t> ValidIds() {
    std::vector<int32_t> ids = {1127, 1128, 1159};
    for (int32_t id = 1160; id <= 1255; ++id)
        ids.push_back(id);
    for (int32_t id = 2000; id <= 2011; ++id)
        ids.push_back(id);
    for (int32_t id = 4000; id <= 4004; ++id)
        ids.push_back(id);
    return ids;
}

class CodesetText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(codeset_.empty()) << "runs in a test locale (LOCPATH, LC_ALL=test.<codeset>)";
        ASSERT_FALSE(SystemCodeset().utf8) << codeset_;
        ASSERT_NE(SystemFromUtf8(), nullptr) << "iconv has no converter to " << codeset_;
    }
    std::string codeset_ = RunCodeset();
};

TEST_F(CodesetText, TheFirstConversionAllocatesNothing) {
    char text[32];
    const std::vector<int32_t> ids = ValidIds();
    kvx::testing::StartCounting();
    for (int32_t id : ids)
        LoadStringResource(0, Encoding::System, id, text, sizeof text);
    const kvx::testing::AllocationLog log = kvx::testing::StopCounting();
    EXPECT_EQ(log.allocations, 0);
}

TEST_F(CodesetText, NamesTheRunsCodeset) {
    EXPECT_EQ(TextEncodingName(Encoding::System), codeset_);
    EXPECT_STREQ(TextEncodingName(Encoding::Utf8), "UTF-8");
}

TEST_F(CodesetText, EachCharacterInTheCodesetOrAQuestionMark) {
    for (int32_t id : ValidIds()) {
        const std::string expected = Reckon(Utf8(id)).bytes;
        EXPECT_EQ(Whole(id), expected) << id;
        EXPECT_EQ(Load(id), expected) << id;
    }
}

// The tests' reckoning, held against bytes written out by hand.
TEST_F(CodesetText, KnownBytes) {
    struct Case {
        const char *codeset;
        int32_t id;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"ISO-8859-1", 4004, "a?\xE4??"},
        {"ISO-8859-15", 4004, "a\xA4\xE4??"},
        {"CP1252", 4004, "a\x80\xE4??"},
        {"ISO-8859-15", 1164, "?"}, // the currency sign, which the euro replaced
        {"KOI8-R", 4000, "\xE4\xC1\xD4\xC1 \xD3\xDF\xA3\xCD\xCB\xC9"},
        {"KOI8-R", 1000 + 0xE0, "?"},
        {"ISO-8859-5", 4000, "\xB4\xD0\xE2\xD0 \xE1\xEA\xF1\xDC\xDA\xD8"},
        {"ISO-8859-2", 4001,
         "\xA3\xF3"
         "d\xBC \xBF\xF3\xB3\xE6"},
        {"GB18030", 4002, "\xC5\xC4\xC9\xE3\xC8\xD5\xC6\xDA"},
        {"GB18030", 4004, "a\xA2\xE3?\xD6\xD0\x94\x39\xFC\x36"}, // the umlaut would take 4 bytes
        {"BIG5", 4002, "\xA9\xE7?\xA4\xE9\xB4\xC1"},
        {"EUC-KR", 4003, "\xC3\xD4\xBF\xB5 \xB3\xAF\xC2\xA5"},
        {"EUC-JP", 4004, "a??\xC3\xE6?"}, // the umlaut would take 3 bytes
        {"SHIFT_JIS", 4004, "a??\x92\x86?"},
    };
    size_t checked = 0;
    for (const Case &c : cases) {
        if (codeset_ != c.codeset)
            continue;
        EXPECT_EQ(Whole(c.id), c.bytes) << c.id;
        EXPECT_EQ(Reckon(Utf8(c.id)).bytes, c.bytes) << c.id;
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no bytes written out for " << codeset_;
}

// Bytes that begin no UTF-8 character are one '?' each, whatever follows.
TEST_F(CodesetText, BrokenBytesAreQuestionMarks) {
    const std::string e = Reckon("\xC3\xA9").bytes; // é, where the codeset has it
    struct Case {
        int32_t id;
        std::string expected;
    };
    const Case cases[] = {
        {3000, "a?"},    {3001, "?"},    {3002, "?"},   {3003, "?A"},   {3004, "Modalit? scatto"},
        {3005, "a??b"},  {3006, "???"},  {3007, "???"}, {3008, "????"}, {3009, "???"},
        {3010, "?" + e}, {3011, "????"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Load(c.id), c.expected) << c.id;
}

TEST_F(CodesetText, CutsKeepWholeCharacters) {
    for (int32_t id : ValidIds()) {
        const Reckoned reckoned = Reckon(Utf8(id));
        std::vector<size_t> lengthAt(reckoned.bytes.size(), 1);
        size_t at = 0;
        for (size_t length : reckoned.lengths) {
            lengthAt[at] = length;
            at += length;
        }
        const auto lengthOf = [&](std::string_view, size_t i) { return lengthAt[i]; };
        for (int32_t size = 1; size <= static_cast<int32_t>(reckoned.bytes.size()) + 1; ++size) {
            const std::string_view kept =
                kvx::testing::WholeCharacters(reckoned.bytes, size, lengthOf);
            EXPECT_EQ(Load(id, size), kept) << id << ", size " << size;
            // The nine functions' cut of a text they composed.
            if (static_cast<size_t>(size) <= reckoned.bytes.size()) {
                EXPECT_EQ(WholeCharactersWithin(reckoned.bytes.c_str(), reckoned.bytes.size(),
                                                static_cast<size_t>(size) - 1),
                          kept.size())
                    << id << ", size " << size;
            }
        }
    }
}

// Where the codeset keeps the Latin-1 letters, each is its own byte.
TEST_F(CodesetText, LatinOneLettersTakeTheirOwnByteInTheLatinCodesets) {
    constexpr char32_t Latin9Differences[] = {0xA4, 0xA6, 0xA8, 0xB4, 0xB8, 0xBC, 0xBD, 0xBE};
    const bool latin9 = codeset_ == "ISO-8859-15";
    if (!latin9 && codeset_ != "ISO-8859-1" && codeset_ != "CP1252")
        GTEST_SKIP() << codeset_ << " holds other characters there";
    EXPECT_EQ(Load(1127), "\x7F");
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        const bool elsewhere = latin9 && std::ranges::count(Latin9Differences, c) != 0;
        const std::string expected = elsewhere ? "?" : std::string(1, static_cast<char>(c));
        EXPECT_EQ(Load(static_cast<int32_t>(1000 + c)), expected)
            << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

} // namespace
} // namespace kvx::platform
