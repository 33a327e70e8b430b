// The narrow encoding in which POSIX builds hand out catalogue texts.
#pragma once

#include <iconv.h>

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
