// String resources compiled into the library from the resource script.
#include "platform/string_resource.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/text_encoding.h"

namespace kvx::platform {

namespace {

struct CatalogueEntry {
    int32_t id;
    std::string_view text; // UTF-8
};

// Read at compile time only: its pointers would need relocating at every
// load, which costs a C host more than the lookups do.
constexpr CatalogueEntry Catalogue[] = {
#include "catalogue.inc"
};

constexpr int32_t FirstId = 1000;
constexpr int32_t LastId = 5701;
constexpr size_t IdCount = LastId - FirstId + 1;

constexpr size_t CatalogueBytes() {
    size_t bytes = 0;
    for (const CatalogueEntry &entry : Catalogue)
        bytes += entry.text.size();
    return bytes;
}

// Every text one after the other in id order; the text of id FirstId + i
// spans offsets[i] to offsets[i + 1] (empty where the id has none). A later
// entry of the same id replaces an earlier one, as in the resource compiler.
struct PackedCatalogue {
    std::array<char, CatalogueBytes()> bytes{};
    std::array<uint16_t, IdCount + 1> offsets{};
};

constexpr PackedCatalogue PackCatalogue() {
    static_assert(CatalogueBytes() <= UINT16_MAX);
    std::array<int16_t, IdCount> entryOf{};
    entryOf.fill(-1);
    int16_t position = 0;
    for (const CatalogueEntry &entry : Catalogue)
        entryOf[static_cast<size_t>(entry.id - FirstId)] = position++;
    PackedCatalogue packed;
    size_t at = 0;
    for (size_t i = 0; i < IdCount; ++i) {
        packed.offsets[i] = static_cast<uint16_t>(at);
        if (entryOf[i] < 0)
            continue;
        for (char c : Catalogue[entryOf[i]].text)
            packed.bytes[at++] = c;
    }
    packed.offsets[IdCount] = static_cast<uint16_t>(at);
    return packed;
}

constexpr PackedCatalogue Packed = PackCatalogue();

std::string_view FindText(int32_t id) {
    if (id < FirstId || id > LastId)
        return "";
    const auto i = static_cast<size_t>(id - FirstId);
    return {Packed.bytes.data() + Packed.offsets[i],
            static_cast<size_t>(Packed.offsets[i + 1] - Packed.offsets[i])};
}

// UTF-8 cut at a character boundary within `room` bytes.
size_t StoreUtf8(std::string_view text, char *out, size_t room) {
    size_t length = text.size();
    if (length > room) {
        length = room;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(out, text.data(), length);
    return length;
}

// The ISO-8859-15 positions whose Latin-1 characters it replaced.
constexpr bool IsLatin9Replaced(char32_t c) {
    switch (c) {
    case 0xA4:
    case 0xA6:
    case 0xA8:
    case 0xB4:
    case 0xB8:
    case 0xBC:
    case 0xBD:
    case 0xBE:
        return true;
    default:
        return false;
    }
}

char SingleByteFor(char32_t c, TextEncoding encoding) {
    if (c < 0x80 ||
        (c >= 0xA0 && c <= 0xFF && !(encoding == TextEncoding::Latin9 && IsLatin9Replaced(c))))
        return static_cast<char>(c);
    return '?';
}

// Stands for a byte that begins no well-formed UTF-8 character; no
// single-byte encoding holds it.
constexpr char32_t NotUtf8 = 0xFFFD;

// Decodes one UTF-8 character at text[at] and advances `at` past it. A
// stray continuation byte, a character cut short, an overlong form, a
// surrogate or a code past U+10FFFF gives NotUtf8 for its first byte alone,
// so that broken bytes never turn into other characters (a zero among
// them) or swallow the letters after them.
char32_t NextCodePoint(std::string_view text, size_t &at) {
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

size_t StoreSingleByte(std::string_view text, char *out, size_t room, TextEncoding encoding) {
    size_t stored = 0;
    for (size_t at = 0; at < text.size() && stored < room;)
        out[stored++] = SingleByteFor(NextCodePoint(text, at), encoding);
    return stored;
}

// The character of `text` at `at` in the double-byte codeset, into `bytes`;
// '?' where the codeset lacks it or the byte begins no UTF-8 character, and
// without a converter for all but ASCII. Advances `at` past it.
size_t ConvertOne(iconv_t converter, std::string_view text, size_t &at, char (&bytes)[8]) {
    const size_t from = at;
    const char32_t c = NextCodePoint(text, at);
    char *in = const_cast<char *>(text.data()) + from; // iconv only reads it
    size_t inLeft = at - from;
    char *out = bytes;
    size_t outLeft = sizeof bytes;
    if (converter != nullptr && c != NotUtf8 &&
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
        return static_cast<size_t>(out - bytes);
    bytes[0] = c < 0x80 ? static_cast<char>(c) : '?';
    return 1;
}

// Whole characters only. iconv converts the text in one go and stops at a
// character that the codeset lacks, or that is no UTF-8, or where the rest
// does not fit; that character then goes alone, since iconv may report the
// lack of room before it finds that the codeset lacks the character.
size_t StoreDoubleByte(std::string_view text, char *out, size_t room) {
    const iconv_t converter = DoubleByteConverter();
    char *const start = const_cast<char *>(text.data()); // iconv only reads it
    size_t at = 0;
    size_t stored = 0;
    while (at < text.size()) {
        if (converter != nullptr) {
            char *in = start + at;
            size_t inLeft = text.size() - at;
            char *to = out + stored;
            size_t toLeft = room - stored;
            const size_t result = iconv(converter, &in, &inLeft, &to, &toLeft);
            at = static_cast<size_t>(in - start);
            stored = static_cast<size_t>(to - out);
            if (result != static_cast<size_t>(-1))
                break;
        }
        char bytes[8];
        const size_t length = ConvertOne(converter, text, at, bytes);
        if (length > room - stored)
            break;
        std::memcpy(out + stored, bytes, length);
        stored += length;
    }
    return stored;
}

size_t StoreText(std::string_view text, char *out, size_t room, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return StoreUtf8(text, out, room);
    case TextEncoding::Latin1:
    case TextEncoding::Latin9:
        return StoreSingleByte(text, out, room, encoding);
    case TextEncoding::EucJp:
    case TextEncoding::ShiftJis:
        break;
    }
    return StoreDoubleByte(text, out, room);
}

} // namespace

int32_t LoadStringResource(int32_t id, char *text, int32_t size) {
    const std::string_view source = FindText(id);
    const size_t room = static_cast<size_t>(size) - 1;
    const size_t stored = StoreText(source, text, room, CurrentTextEncoding());
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

} // namespace kvx::platform
