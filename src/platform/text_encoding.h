// The narrow encoding in which POSIX builds hand out catalogue texts.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string_view>

namespace kvx::platform {

enum class TextEncoding {
    Utf8,     // every codeset but the ones below, "C" included
    Latin1,   // ISO-8859-1 and CP1252
    Latin9,   // ISO-8859-15
    EucJp,    // EUC-JP
    ShiftJis, // Shift_JIS, SJIS, CP932, WINDOWS-31J
};

constexpr bool IsDoubleByte(TextEncoding encoding) {
    return encoding == TextEncoding::EucJp || encoding == TextEncoding::ShiftJis;
}

// Stands for a byte that begins no well-formed UTF-8 character; no
// single-byte encoding holds it.
inline constexpr char32_t NotUtf8 = 0xFFFD;

// Decodes one UTF-8 character at text[at] and advances `at` past it. A
// stray continuation byte, a character cut short, an overlong form, a
// surrogate or a code past U+10FFFF gives NotUtf8 for its first byte alone,
// so that broken bytes never turn into other characters (a zero among
// them) or swallow the letters after them.
constexpr char32_t NextCodePoint(std::string_view text, size_t &at) {
    constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000}; // by continuation bytes
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    const size_t extra = lead >= 0xF8   ? 0
                         : lead >= 0xF0 ? 3
                         : lead >= 0xE0 ? 2
                         : lead >= 0xC0 ? 1
                                        : 0;
    if (extra == 0 || text.size() - at < extra)
        return NotUtf8;
    char32_t c = lead & (0x3F >> extra);
    for (size_t i = 0; i < extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return NotUtf8;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < Least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return NotUtf8;
    at += extra;
    return c;
}

// The ISO-8859-15 positions whose Latin-1 characters it replaced, and the
// characters it put there.
struct Latin9Replacement {
    unsigned char byte;
    char32_t character;
};
inline constexpr Latin9Replacement Latin9Replacements[] = {
    {0xA4, 0x20AC}, {0xA6, 0x160}, {0xA8, 0x161}, {0xB4, 0x17D},
    {0xB8, 0x17E},  {0xBC, 0x152}, {0xBD, 0x153}, {0xBE, 0x178},
};

constexpr bool IsLatin9Replaced(char32_t c) {
    for (const Latin9Replacement &replaced : Latin9Replacements) {
        if (c == replaced.byte)
            return true;
    }
    return false;
}

// The character of `byte` in ISO-8859-1, or with `latin9` in ISO-8859-15.
constexpr char32_t SingleByteCharacter(unsigned char byte, bool latin9) {
    if (latin9) {
        for (const Latin9Replacement &replaced : Latin9Replacements) {
            if (byte == replaced.byte)
                return replaced.character;
        }
    }
    return byte;
}

// The byte of character `c` in Latin1 or Latin9: its own where the
// encoding keeps Latin-1's, else '?'.
constexpr char SingleByteFor(char32_t c, TextEncoding encoding) {
    if (c < 0x80 ||
        (c >= 0xA0 && c <= 0xFF && !(encoding == TextEncoding::Latin9 && IsLatin9Replaced(c))))
        return static_cast<char>(c);
    return '?';
}

// The encoding that an LC_CTYPE codeset name calls for.
TextEncoding EncodingForCodeset(std::string_view codeset);

// The encoding of the user's LC_CTYPE, read from the environment without
// touching the process's locale.
TextEncoding DetectTextEncoding();

namespace detail {
extern const TextEncoding currentTextEncoding;
} // namespace detail

// The encoding in use: detected once at load.
inline TextEncoding CurrentTextEncoding() { return detail::currentTextEncoding; }

// The converter from UTF-8 to the encoding in use where that is EucJp or
// ShiftJis, opened when the library is loaded, so that converting
// allocates nothing; null for the other encodings and where the system has
// none. One thread at a time may use it.
iconv_t DoubleByteConverter();

} // namespace kvx::platform
