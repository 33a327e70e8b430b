// String resources compiled into the library from the resource scripts, one
// catalogue per language.
#include "platform/string_resource.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/once.h"
#include "platform/string_resource_posix.h"
#include "platform/text_encoding.h"

namespace kvx::platform {

namespace {

struct CatalogueEntry {
    int32_t id;
    std::string_view text; // UTF-8
};

// The size of a catalogue once packed.
struct CatalogueShape {
    int32_t firstId;
    int32_t lastId;
    size_t bytes; // every text and its zero
};

template <size_t N> constexpr CatalogueShape ShapeOf(const CatalogueEntry (&entries)[N]) {
    CatalogueShape shape{entries[0].id, entries[0].id, 0};
    for (const CatalogueEntry &entry : entries) {
        shape.firstId = entry.id < shape.firstId ? entry.id : shape.firstId;
        shape.lastId = entry.id > shape.lastId ? entry.id : shape.lastId;
        shape.bytes += entry.text.size() + 1;
    }
    return shape;
}

// Every text and its zero one after the other in id order; the text of id
// firstId + i starts at offsets[i], and an id without text has
// offsets[i] == offsets[i + 1]. The catalogue's reader has refused an id
// given twice.
template <CatalogueShape Shape> struct PackedCatalogue {
    static constexpr size_t IdCount = static_cast<size_t>(Shape.lastId - Shape.firstId) + 1;
    std::array<char, Shape.bytes> bytes{};
    std::array<uint16_t, IdCount + 1> offsets{};
};

template <CatalogueShape Shape, size_t N>
constexpr PackedCatalogue<Shape> PackCatalogue(const CatalogueEntry (&entries)[N]) {
    static_assert(Shape.bytes <= UINT16_MAX);
    constexpr size_t IdCount = PackedCatalogue<Shape>::IdCount;
    std::array<int16_t, IdCount> entryOf{};
    entryOf.fill(-1);
    for (size_t position = 0; position < N; ++position)
        entryOf[static_cast<size_t>(entries[position].id - Shape.firstId)] =
            static_cast<int16_t>(position);
    PackedCatalogue<Shape> packed;
    size_t at = 0;
    for (size_t i = 0; i < IdCount; ++i) {
        packed.offsets[i] = static_cast<uint16_t>(at);
        if (entryOf[i] < 0)
            continue;
        for (char c : entries[entryOf[i]].text)
            packed.bytes[at++] = c;
        packed.bytes[at++] = 0;
    }
    packed.offsets[IdCount] = static_cast<uint16_t>(at);
    return packed;
}

// A packed catalogue without its sizes.
struct CatalogueView {
    const char *bytes;
    const uint16_t *offsets;
    int32_t firstId;
    int32_t lastId;
};

template <CatalogueShape Shape> constexpr CatalogueView View(const PackedCatalogue<Shape> &packed) {
    return {packed.bytes.data(), packed.offsets.data(), Shape.firstId, Shape.lastId};
}

// A catalogue: its language, its UTF-8 texts, and room for them in the
// process's narrow encoding, single-byte or double-byte, converted at first
// use.
struct Catalogue {
    const char *language;
    CatalogueView utf8;
    char *narrowBytes;
    uint16_t *narrowOffsets;
};

template <CatalogueShape Shape> struct NarrowRoom { PackedCatalogue<Shape> packed; };

template <CatalogueShape Shape>
constexpr Catalogue MakeCatalogue(const char *language, const PackedCatalogue<Shape> &utf8,
                                  NarrowRoom<Shape> &room) {
    return {language, View(utf8), room.packed.bytes.data(), room.packed.offsets.data()};
}

// The build's catalogues: Catalogues[], the build's own language first.
#include "catalogues.inc"

constexpr int32_t Count = static_cast<int32_t>(std::size(Catalogues));

std::string_view FindText(const CatalogueView &view, int32_t id) {
    if (id < view.firstId || id > view.lastId)
        return "";
    const auto i = static_cast<size_t>(id - view.firstId);
    const uint16_t start = view.offsets[i];
    const uint16_t end = view.offsets[i + 1];
    if (start == end)
        return "";
    return {view.bytes + start, static_cast<size_t>(end - start - 1)};
}

// The bytes of UTF-8 `text` up to its last character boundary within `room`.
size_t Utf8Prefix(std::string_view text, size_t room) {
    size_t length = text.size();
    if (length > room) {
        length = room;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    return length;
}

size_t StoreUtf8(std::string_view text, char *out, size_t room) {
    const size_t length = Utf8Prefix(text, room);
    std::memcpy(out, text.data(), length);
    return length;
}

size_t StoreSingleByte(std::string_view text, char *out, size_t room, TextEncoding encoding) {
    size_t stored = 0;
    for (size_t at = 0; at < text.size() && stored < room;)
        out[stored++] = SingleByteFor(NextCodePoint(text, at), encoding);
    return stored;
}

// The character of `text` at `at` in the double-byte codeset, into `bytes`,
// or '?' where the codeset lacks it, where it would take more bytes than in
// UTF-8 (EUC-JP's accented Latin letters, three bytes for two) or where the
// byte begins no UTF-8 character; without a converter every character but
// ASCII is '?'.
// Advances `at` past it.
size_t ConvertOne(iconv_t converter, std::string_view text, size_t &at, char (&bytes)[8]) {
    const size_t from = at;
    const char32_t c = NextCodePoint(text, at);
    char *in = const_cast<char *>(text.data()) + from; // iconv only reads it
    size_t inLeft = at - from;
    char *out = bytes;
    size_t outLeft = sizeof bytes;
    if (converter != nullptr && c != NotUtf8 &&
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
        static_cast<size_t>(out - bytes) <= at - from)
        return static_cast<size_t>(out - bytes);
    bytes[0] = c < 0x80 ? static_cast<char>(c) : '?';
    return 1;
}

// The whole text in the double-byte codeset; never longer than in UTF-8.
size_t StoreDoubleByte(std::string_view text, char *out) {
    const iconv_t converter = DoubleByteConverter();
    size_t stored = 0;
    for (size_t at = 0; at < text.size();) {
        char bytes[8];
        const size_t length = ConvertOne(converter, text, at, bytes);
        std::memcpy(out + stored, bytes, length);
        stored += length;
    }
    return stored;
}

// The bytes of the character that begins with `lead` in the double-byte
// codeset: two for Shift_JIS's lead bytes, and for EUC-JP's from 0x8E on
// but 0x8F, which begins three (the rarer kanji of JIS X 0212).
size_t DoubleByteLength(unsigned char lead, TextEncoding encoding) {
    if (encoding == TextEncoding::EucJp)
        return lead == 0x8F ? 3 : lead >= 0x8E ? 2 : 1;
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

// The bytes of a double-byte text up to its last whole character within
// `room` bytes.
size_t DoubleBytePrefix(std::string_view text, TextEncoding encoding, size_t room) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t next =
            length + DoubleByteLength(static_cast<unsigned char>(text[length]), encoding);
        if (next > room || next > text.size())
            break;
        length = next;
    }
    return length;
}

size_t StoreWholeCharacters(std::string_view text, TextEncoding encoding, char *out, size_t room) {
    const size_t length = DoubleBytePrefix(text, encoding, room);
    std::memcpy(out, text.data(), length);
    return length;
}

// A catalogue's texts in the process's encoding; a text never grows in the
// conversion, so the room of its UTF-8 texts holds them.
void ConvertCatalogue(const Catalogue &catalogue, TextEncoding encoding) {
    const CatalogueView &utf8 = catalogue.utf8;
    size_t at = 0;
    for (int32_t id = utf8.firstId; id <= utf8.lastId; ++id) {
        const auto i = static_cast<size_t>(id - utf8.firstId);
        catalogue.narrowOffsets[i] = static_cast<uint16_t>(at);
        if (utf8.offsets[i] == utf8.offsets[i + 1])
            continue;
        const std::string_view text = FindText(utf8, id);
        char *const out = catalogue.narrowBytes + at;
        at += IsDoubleByte(encoding) ? StoreDoubleByte(text, out)
                                     : StoreSingleByte(text, out, text.size(), encoding);
        catalogue.narrowBytes[at++] = 0;
    }
    catalogue.narrowOffsets[static_cast<size_t>(utf8.lastId - utf8.firstId) + 1] =
        static_cast<uint16_t>(at);
}

// Every catalogue converted once, at the first text asked for in the
// process's encoding when it is not UTF-8: all at one time, because the
// double-byte converter serves one conversion at a time.
OnceFlag gCataloguesConverted;

CatalogueView NarrowView(const Catalogue &catalogue) {
    RunOnce(gCataloguesConverted, [] {
        for (const Catalogue &each : Catalogues)
            ConvertCatalogue(each, CurrentTextEncoding());
    });
    return {catalogue.narrowBytes, catalogue.narrowOffsets, catalogue.utf8.firstId,
            catalogue.utf8.lastId};
}

TextEncoding EncodingOf(Encoding encoding) {
    return encoding == Encoding::Utf8 ? TextEncoding::Utf8 : CurrentTextEncoding();
}

// Inlined into every entry: the getters load a text for nearly every call,
// and a call more costs them a tenth of their time. Double-byte texts come
// from the converted catalogue, which only the process's own encoding has.
// `utf8` is the catalogue's UTF-8 texts, which the nine functions' loads
// give as a view the compiler knows.
[[gnu::always_inline]] inline int32_t Load(const Catalogue &catalogue, const CatalogueView &utf8,
                                           TextEncoding encoding, int32_t id, char *text,
                                           int32_t size) {
    const size_t room = static_cast<size_t>(size) - 1;
    size_t stored = 0;
    if (IsDoubleByte(encoding)) {
        if (encoding == CurrentTextEncoding())
            stored =
                StoreWholeCharacters(FindText(NarrowView(catalogue), id), encoding, text, room);
    } else {
        const std::string_view source = FindText(utf8, id);
        stored = encoding == TextEncoding::Utf8 ? StoreUtf8(source, text, room)
                                                : StoreSingleByte(source, text, room, encoding);
    }
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

const Catalogue &CatalogueAt(int32_t catalogue) {
    return Catalogues[catalogue >= 0 && catalogue < Count ? catalogue : 0];
}

} // namespace

int32_t CatalogueCount() { return Count; }

const char *CatalogueLanguage(int32_t catalogue) { return CatalogueAt(catalogue).language; }

WholeText FindStringResource(int32_t catalogue, Encoding encoding, int32_t id) {
    const Catalogue &chosen = CatalogueAt(catalogue);
    const TextEncoding codeset = EncodingOf(encoding);
    const std::string_view text = codeset == TextEncoding::Utf8 ? FindText(chosen.utf8, id)
                                                                : FindText(NarrowView(chosen), id);
    return {text.empty() ? "" : text.data(), static_cast<int32_t>(text.size())};
}

int32_t LoadStringResource(int32_t catalogue, Encoding encoding, int32_t id, char *text,
                           int32_t size) {
    const Catalogue &chosen = CatalogueAt(catalogue);
    return Load(chosen, chosen.utf8, EncodingOf(encoding), id, text, size);
}

const char *TextEncodingName(Encoding encoding) {
    switch (EncodingOf(encoding)) {
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::Latin9:
        return "ISO-8859-15";
    case TextEncoding::EucJp:
        return "EUC-JP";
    case TextEncoding::ShiftJis:
        return "SHIFT_JIS";
    case TextEncoding::Utf8:
        break;
    }
    return "UTF-8";
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    if (length <= room)
        return length;
    const TextEncoding encoding = CurrentTextEncoding();
    if (encoding == TextEncoding::Utf8)
        return Utf8Prefix({text, length}, room);
    if (IsDoubleByte(encoding))
        return DoubleBytePrefix({text, length}, encoding, room);
    return room;
}

// The build's own catalogue, known when compiled.
constexpr CatalogueView BuildCatalogue = View(Packed0);

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], BuildCatalogue, CurrentTextEncoding(), id, text, size);
}

int32_t LoadStringResourceIn(TextEncoding encoding, int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], BuildCatalogue, encoding, id, text, size);
}

} // namespace kvx::platform
