// String resources compiled into the library from the resource scripts, one
// catalogue per language.
#include "platform/string_resource.h"

#include <array>
#include <cstring>
#include <string_view>

#include "platform/once.h"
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
// system's codeset with a mark at the first byte of each character,
// converted at first use.
struct Catalogue {
    const char *language;
    CatalogueView utf8;
    char *narrowBytes;
    uint16_t *narrowOffsets;
    uint8_t *narrowStarts; // bit i % 8 of byte i / 8: a character begins at narrowBytes[i]
};

// A converted text never grows, so the room of the UTF-8 texts holds it.
template <CatalogueShape Shape> struct NarrowRoom {
    PackedCatalogue<Shape> packed;
    std::array<uint8_t, Shape.bytes / 8 + 1> starts;
};

template <CatalogueShape Shape>
constexpr Catalogue MakeCatalogue(const char *language, const PackedCatalogue<Shape> &utf8,
                                  NarrowRoom<Shape> &room) {
    return {language, View(utf8), room.packed.bytes.data(), room.packed.offsets.data(),
            room.starts.data()};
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

void MarkStart(const Catalogue &catalogue, size_t at) {
    catalogue.narrowStarts[at / 8] |= static_cast<uint8_t>(1u << (at % 8));
}

bool IsStart(const Catalogue &catalogue, size_t at) {
    return (catalogue.narrowStarts[at / 8] >> (at % 8) & 1u) != 0;
}

// A catalogue's texts in the system's codeset, where no text grows (a
// character that would is '?'), each character's first byte marked.
void ConvertCatalogue(const Catalogue &catalogue, iconv_t fromUtf8) {
    const CatalogueView &utf8 = catalogue.utf8;
    size_t at = 0;
    for (int32_t id = utf8.firstId; id <= utf8.lastId; ++id) {
        const auto i = static_cast<size_t>(id - utf8.firstId);
        catalogue.narrowOffsets[i] = static_cast<uint16_t>(at);
        if (utf8.offsets[i] == utf8.offsets[i + 1])
            continue;
        const std::string_view text = FindText(utf8, id);
        for (size_t from = 0; from < text.size();) {
            char bytes[MaxCharacterBytes];
            const size_t length = ConvertCharacter(fromUtf8, text, from, true, bytes);
            MarkStart(catalogue, at);
            std::memcpy(catalogue.narrowBytes + at, bytes, length);
            at += length;
        }
        MarkStart(catalogue, at);
        catalogue.narrowBytes[at++] = 0;
    }
    catalogue.narrowOffsets[static_cast<size_t>(utf8.lastId - utf8.firstId) + 1] =
        static_cast<uint16_t>(at);
}

// Every catalogue converted once, at the first text asked for in the
// system's codeset where it is not UTF-8: all at one time, because the
// converter serves one conversion at a time.
OnceFlag gCataloguesConverted;

CatalogueView NarrowView(const Catalogue &catalogue) {
    RunOnce(gCataloguesConverted, [] {
        for (const Catalogue &each : Catalogues)
            ConvertCatalogue(each, SystemFromUtf8());
    });
    return {catalogue.narrowBytes, catalogue.narrowOffsets, catalogue.utf8.firstId,
            catalogue.utf8.lastId};
}

// A converted text up to its last whole character within `room`.
size_t StoreNarrow(const Catalogue &catalogue, std::string_view text, char *out, size_t room) {
    size_t length = text.size();
    if (length > room) {
        const auto start = static_cast<size_t>(text.data() - catalogue.narrowBytes);
        length = room;
        while (length > 0 && !IsStart(catalogue, start + length))
            --length;
    }
    std::memcpy(out, text.data(), length);
    return length;
}

// Whether texts of `encoding` come from the converted catalogues.
bool Narrow(Encoding encoding) { return encoding == Encoding::System && !SystemCodeset().utf8; }

// Inlined into every entry: the getters load a text for nearly every call,
// and a call more costs them a tenth of their time. `utf8` is the
// catalogue's UTF-8 texts, which the nine functions' loads give as a view
// the compiler knows.
[[gnu::always_inline]] inline int32_t Load(const Catalogue &catalogue, const CatalogueView &utf8,
                                           Encoding encoding, int32_t id, char *text,
                                           int32_t size) {
    const size_t room = static_cast<size_t>(size) - 1;
    const size_t stored =
        Narrow(encoding) ? StoreNarrow(catalogue, FindText(NarrowView(catalogue), id), text, room)
                         : StoreUtf8(FindText(utf8, id), text, room);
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
    const std::string_view text =
        Narrow(encoding) ? FindText(NarrowView(chosen), id) : FindText(chosen.utf8, id);
    return {text.empty() ? "" : text.data(), static_cast<int32_t>(text.size())};
}

int32_t LoadStringResource(int32_t catalogue, Encoding encoding, int32_t id, char *text,
                           int32_t size) {
    const Catalogue &chosen = CatalogueAt(catalogue);
    return Load(chosen, chosen.utf8, encoding, id, text, size);
}

// The build's own catalogue, known when compiled.
constexpr CatalogueView BuildCatalogue = View(Packed0);

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], BuildCatalogue, Encoding::System, id, text, size);
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    if (length <= room)
        return length;
    if (SystemCodeset().utf8)
        return Utf8Prefix({text, length}, room);
    return WholeSystemCharactersWithin(text, room);
}

const char *TextEncodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : SystemCodeset().name;
}

} // namespace kvx::platform
