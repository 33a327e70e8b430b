// Narrow texts on POSIX: the codeset of LC_CTYPE, as the library reads it.
#include "terminal_text.h"

#include "utf8.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>

namespace kvtool {

namespace {

enum class Narrow { Utf8, Latin1, Latin9, Cp1252 };

// Every conversion below depends on this, so InitTerminalText has to run before the first text is
// converted. UTF-8 stays in force when the locale cannot be opened or its codeset is none of the
// others.
Narrow gNarrow = Narrow::Utf8;
std::string gCodesetName = "UTF-8";

// Latin-9 differs from Latin-1 in eight places.
struct Latin9Change {
    unsigned char byte;
    char32_t code;
};
constexpr std::array Latin9Changes{
    Latin9Change{0xA4, 0x20AC}, Latin9Change{0xA6, 0x0160}, Latin9Change{0xA8, 0x0161},
    Latin9Change{0xB4, 0x017D}, Latin9Change{0xB8, 0x017E}, Latin9Change{0xBC, 0x0152},
    Latin9Change{0xBD, 0x0153}, Latin9Change{0xBE, 0x0178},
};

// CP1252 at 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> Cp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// For the single-byte encodings only; UTF-8 texts are decoded by NextUtf8. Bytes without an entry
// in the tables equal their code point, as in Latin-1, and U+FFFD marks a byte without a
// character.
char32_t CodeOf(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (gNarrow == Narrow::Latin9) {
        for (const Latin9Change &change : Latin9Changes) {
            if (change.byte == byte)
                return change.code;
        }
    }
    // The bound of 0xA0 keeps the index within the 32 entries: 0x80 reads entry 0 and 0x9F entry
    // 31.
    if (gNarrow == Narrow::Cp1252 && byte < 0xA0)
        return Cp1252High[byte - 0x80] ? Cp1252High[byte - 0x80] : 0xFFFD;
    return byte;
}

// Inverts CodeOf by trying each byte, so the two cannot disagree. In Latin-9, 0x20AC gives 0xA4,
// while 0xA4 as a code point gives nothing because that byte now means another character.
std::optional<unsigned char> ByteOf(char32_t code) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        // U+FFFD is ruled out because CodeOf returns it for CP1252's unassigned bytes; without the
        // test it would be turned into one of them.
        if (CodeOf(static_cast<unsigned char>(byte)) == code && code != 0xFFFD)
            return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

// Systems spell codesets differently: "ISO-8859-1" and "iso8859_1" both become "ISO88591", the
// form the comparisons use.
std::string Normalised(std::string_view codeset) {
    std::string name;
    for (char c : codeset) {
        if (c != '-' && c != '_')
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

} // namespace

void InitTerminalText() {
    // The empty name selects the locale of the environment. A separate locale object is used, so
    // the locale of the process is left as it is.
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return;
    const char *codeset = nl_langinfo_l(CODESET, user);
    // The text belongs to `user`, so it is copied before freelocale.
    const std::string name = Normalised(codeset ? codeset : "");
    if (name == "ISO88591")
        gNarrow = Narrow::Latin1, gCodesetName = "ISO-8859-1";
    else if (name == "ISO885915")
        gNarrow = Narrow::Latin9, gCodesetName = "ISO-8859-15";
    else if (name == "CP1252" || name == "WINDOWS1252")
        gNarrow = Narrow::Cp1252, gCodesetName = "CP1252";
    freelocale(user);
}

std::string NarrowToUtf8(std::string_view narrow) {
    std::string out;
    if (gNarrow == Narrow::Utf8) {
        // UTF-8 is decoded and encoded again to replace invalid bytes. The loop has no step of its
        // own: NextUtf8 must move `at` even when it fails.
        for (size_t at = 0; at < narrow.size();)
            AppendUtf8(out, NextUtf8(narrow, at).value_or(0xFFFD));
        return out;
    }
    for (char c : narrow)
        AppendUtf8(out, CodeOf(static_cast<unsigned char>(c)));
    return out;
}

// All or nothing: one character without a narrow form discards the whole result, so a caller never
// gets a text with gaps.
std::optional<std::string> Utf8ToNarrow(std::string_view utf8) {
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> code = NextUtf8(utf8, at);
        if (!code)
            return std::nullopt;
        if (gNarrow == Narrow::Utf8) {
            AppendUtf8(out, *code);
            continue;
        }
        const std::optional<unsigned char> byte = ByteOf(*code);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string NarrowToTerminal(std::string_view narrow) { return std::string(narrow); }

size_t DisplayWidth(std::string_view narrow) {
    if (gNarrow != Narrow::Utf8)
        return narrow.size();
    size_t width = 0;
    for (size_t at = 0; at < narrow.size(); ++width)
        NextUtf8(narrow, at);
    return width;
}

NarrowCharacter NextNarrowCharacter(std::string_view narrow) {
    const auto byte = static_cast<unsigned char>(narrow.front());
    if (gNarrow == Narrow::Utf8) {
        size_t at = 0;
        if (const std::optional<char32_t> code = NextUtf8(narrow, at))
            return {at, *code, true};
        // After invalid UTF-8 the length is 1, however far NextUtf8 moved, so a caller goes on at
        // the very next byte. A real U+FFFD in the text is told apart by the optional and counts
        // as valid.
        return {1, byte, false};
    }
    // CP1252 has five bytes without a character.
    const char32_t code = CodeOf(byte);
    if (code == 0xFFFD)
        return {1, byte, false};
    return {1, code, true};
}

std::string NarrowEncodingName() { return gCodesetName; }

} // namespace kvtool
