// The codeset in which POSIX builds hand out the texts of Encoding::System,
// and the conversions of texts between codesets, all through the C
// library's iconv: no other part of the library uses it.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string_view>

namespace kvx::platform {

// Stands for a byte that begins no well-formed UTF-8 character; no
// single-byte encoding holds it.
inline constexpr char32_t NotUtf8 = 0xFFFD;

// Whether two names name the same codeset: compared case-blind in ASCII
// (the names are ASCII; a locale's own case rules do not apply) and
// without '-' and '_', so "iso_8859-1" and "ISO8859-1" meet.
bool SameCodeset(std::string_view a, std::string_view b);

// Whether a codeset is ASCII, the C locale's, whose texts every codeset of
// a locale reads alike.
bool IsAscii(std::string_view codeset);

// Whether a codeset's texts are UTF-8 as they stand: UTF-8 itself, and
// ASCII.
bool ReadsAsUtf8(std::string_view codeset);

// A codeset as the library hands texts out in it.
struct Codeset {
    char name[48]; // as iconv knows it: "UTF-8", "ISO-8859-15", "EUC-JP" ...
    bool utf8;     // the texts are UTF-8; `name` is then "UTF-8"
};

// The codeset of the user's LC_CTYPE, read from the environment without
// touching the process's locale: UTF-8 where that codeset reads as UTF-8 or
// the environment names no installed locale.
Codeset DetectSystemCodeset();

namespace detail {
extern const Codeset systemCodeset;
} // namespace detail

// The codeset of Encoding::System's texts: detected once, at load.
inline const Codeset &SystemCodeset() { return detail::systemCodeset; }

// A converter from codeset `from` to `to`, or null where iconv has none
// (errno then says why: EINVAL no such conversion, ENOMEM no memory). Each
// converter serves one thread at a time.
iconv_t OpenConverter(const char *to, const char *from);
void CloseConverter(iconv_t converter);

// The most bytes one character takes in any codeset.
inline constexpr size_t MaxCharacterBytes = 8;

// The character of UTF-8 `text` at `at` in the codeset that `fromUtf8`
// converts to, written into `bytes`; advances `at` past it and returns its
// bytes. '?' stands for a character the codeset lacks, one it holds only in
// more bytes than UTF-8 when `noLonger` asks so, and a byte that begins no
// UTF-8 character; without a converter every character but ASCII is '?'.
size_t ConvertCharacter(iconv_t fromUtf8, std::string_view text, size_t &at, bool noLonger,
                        char (&bytes)[MaxCharacterBytes]);

// The whole of `text`, in the codeset `toUtf8` converts from, as UTF-8 in
// `out` (`room` bytes, the zero included). Returns the text's length; 0
// where the text is not well formed in its codeset or does not fit.
size_t ConvertToUtf8(iconv_t toUtf8, std::string_view text, char *out, size_t room);

// The whole of UTF-8 `text` in the codeset `fromUtf8` converts to, in
// `out` (`room` bytes, the zero included), each character as
// ConvertCharacter gives it, longer ones included. Returns the text's
// length; 0 where it does not fit.
size_t ConvertFromUtf8(iconv_t fromUtf8, std::string_view text, char *out, size_t room);

// The bytes of `text` (in the system's codeset, longer than `room`) up to
// its last whole character within `room`. Through a converter of the nine
// functions' own, which call it one thread at a time.
size_t WholeSystemCharactersWithin(const char *text, size_t room);

// The converter from UTF-8 to the system's codeset, where that is not
// UTF-8 and iconv has one; null otherwise. Opened when the library is
// loaded, so that converting allocates nothing, and used only by the
// catalogues' conversion, which runs once.
iconv_t SystemFromUtf8();

} // namespace kvx::platform
