/*
 * Finds the codeset of the user's locale once, at load, and converts texts to and from it through
 * iconv. The detected codeset decides what follows: where it is not UTF-8, one converter is opened
 * for each direction, otherwise both stay null. Conversion from UTF-8 goes character by character,
 * so that one the codeset lacks costs a '?' and not the text, while conversion to UTF-8 takes the
 * whole text or fails. A converter can carry shift state from call to call, so it is reset
 * wherever a failure or a cut could leave some behind.
 */
#include "platform/text_encoding.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>

#include "utf8_decode.h"

namespace kvx::platform {

namespace {

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// iconv's arguments: it reads the input through a pointer to non-const.
char *Input(const char *text) { return const_cast<char *>(text); }

} // namespace

bool SameCodeset(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && (a[i] == '-' || a[i] == '_'))
            ++i;
        while (j < b.size() && (b[j] == '-' || b[j] == '_'))
            ++j;
        // Separators are already skipped on both sides, so a trailing one does not count. The
        // names match only when both end together: "UTF-8" meets "utf8_" but not "UTF-80".
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (AsciiUpper(a[i++]) != AsciiUpper(b[j++]))
            return false;
    }
}

bool IsAscii(std::string_view codeset) {
    for (std::string_view name : {"ANSI_X3.4-1968", "ASCII", "US-ASCII"}) {
        if (SameCodeset(codeset, name))
            return true;
    }
    return false;
}

bool ReadsAsUtf8(std::string_view codeset) {
    return SameCodeset(codeset, "UTF-8") || IsAscii(codeset);
}

Codeset DetectSystemCodeset() {
    // The answer for each failure below, so the caller has no error to handle.
    Codeset found{"UTF-8", true};
    locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return found;
    const char *name = nl_langinfo_l(CODESET, user);
    // The search stops at the 48 bytes of the field: a name with no zero among them gives 48 and
    // is refused, so at most 47 characters are copied with their zero.
    const size_t length = name != nullptr ? strnlen(name, sizeof found.name) : 0;
    if (length > 0 && length < sizeof found.name && !ReadsAsUtf8(name)) {
        // Copied before freelocale, since the name belongs to the locale.
        std::memcpy(found.name, name, length + 1);
        found.utf8 = false;
    }
    freelocale(user);
    return found;
}

// In this order, when the library is loaded: the codeset, then the
// converters opened for it.
const Codeset detail::systemCodeset = DetectSystemCodeset();

namespace {

iconv_t OpenForSystem(const char *to, const char *from) {
    return SystemCodeset().utf8 ? nullptr : OpenConverter(to, from);
}

const iconv_t gFromUtf8 = OpenForSystem(SystemCodeset().name, "UTF-8");
// The nine functions' own, for their cuts.
const iconv_t gToUtf8 = OpenForSystem("UTF-8", SystemCodeset().name);

} // namespace

iconv_t OpenConverter(const char *to, const char *from) {
    const iconv_t converter = iconv_open(to, from);
    // iconv_open fails with -1; as null, a failed converter and one that was not needed take the
    // same test.
    return converter != reinterpret_cast<iconv_t>(-1) ? converter : nullptr;
}

void CloseConverter(iconv_t converter) {
    if (converter != nullptr)
        iconv_close(converter);
}

size_t ConvertCharacter(iconv_t fromUtf8, std::string_view text, size_t &at, bool noLonger,
                        char (&bytes)[MaxCharacterBytes]) {
    const size_t from = at;
    // Moves `at` on, so that from..at are the bytes of this one character. A U+FFFD written in the
    // text equals NotUtf8 and becomes '?' too.
    const char32_t c = shared::NextUtf8(text, at).value_or(NotUtf8);
    if (c < 0x80) { // ASCII is itself in every codeset of a locale
        bytes[0] = static_cast<char>(c);
        return 1;
    }
    if (fromUtf8 != nullptr && c != NotUtf8) {
        char *in = Input(text.data() + from);
        size_t inLeft = at - from;
        char *out = bytes;
        size_t outLeft = sizeof bytes;
        if (iconv(fromUtf8, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            const auto length = static_cast<size_t>(out - bytes);
            // "é" is two bytes in UTF-8 but three in EUC-JP, so with noLonger it falls through to
            // '?'.
            if (!noLonger || length <= at - from)
                return length;
        } else {
            iconv(fromUtf8, nullptr, nullptr, nullptr, nullptr); // no state kept from a failure
        }
    }
    bytes[0] = '?';
    return 1;
}

size_t ConvertToUtf8(iconv_t toUtf8, std::string_view text, char *out, size_t room) {
    if (room == 0)
        return 0;
    char *in = Input(text.data());
    size_t inLeft = text.size();
    char *at = out;
    size_t outLeft = room - 1;
    const bool converted = iconv(toUtf8, &in, &inLeft, &at, &outLeft) != static_cast<size_t>(-1);
    iconv(toUtf8, nullptr, nullptr, nullptr, nullptr);
    // `out` may then hold part of the text without a zero, so the caller must go by the 0. An
    // empty text returns 0 as well, but with its zero stored.
    if (!converted)
        return 0;
    *at = 0;
    return static_cast<size_t>(at - out);
}

size_t ConvertFromUtf8(iconv_t fromUtf8, std::string_view text, char *out, size_t room) {
    size_t length = 0;
    for (size_t at = 0; at < text.size();) {
        char bytes[MaxCharacterBytes];
        const size_t count = ConvertCharacter(fromUtf8, text, at, false, bytes);
        // Equality is refused to keep a byte for the zero: a room of 4 takes three bytes of text.
        if (length + count >= room)
            return 0;
        std::memcpy(out + length, bytes, count);
        length += count;
    }
    // Reached with no room only for an empty text; the loop refuses others.
    if (room == 0)
        return 0;
    out[length] = 0;
    return length;
}

size_t WholeSystemCharactersWithin(const char *text, size_t room) {
    if (gToUtf8 == nullptr)
        return room;
    // iconv converts whole characters only: the input it leaves is a
    // character cut short by the room.
    char *in = Input(text);
    size_t inLeft = room;
    while (inLeft > 0) {
        // The output is thrown away; only how far the input moves matters. When scratch is full
        // (E2BIG), the loop goes on from there with it empty again.
        char scratch[64];
        char *out = scratch;
        size_t outLeft = sizeof scratch;
        if (iconv(gToUtf8, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == EILSEQ) { // a byte that is no character counts as one
            ++in;
            --inLeft;
        } else if (errno != E2BIG) {
            // With three two-byte characters and a room of 5, iconv takes 4 bytes and stops at the
            // half character: inLeft is 1 and the result 4.
            break;
        }
    }
    iconv(gToUtf8, nullptr, nullptr, nullptr, nullptr);
    return room - inLeft;
}

iconv_t SystemFromUtf8() { return gFromUtf8; }

} // namespace kvx::platform
