// String resources compiled into the WebAssembly module from the resource
// scripts, one catalogue per language, packed as on POSIX. Every text is
// handed out in UTF-8: a JavaScript host has no other narrow encoding, so
// the system's encoding is UTF-8 too, and no converter (nor wasi-libc's
// iconv tables) is linked.
#include <array>
#include <cstring>
#include <string_view>

#include "platform/string_resource.h"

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

// A packed catalogue without its sizes, and its language.
struct Catalogue {
    const char *language;
    const char *bytes;
    const uint16_t *offsets;
    int32_t firstId;
    int32_t lastId;
};

// The generated list gives each catalogue room for its texts in another
// encoding, which UTF-8 alone needs none of.
template <CatalogueShape Shape> struct NarrowRoom {};

template <CatalogueShape Shape>
constexpr Catalogue MakeCatalogue(const char *language, const PackedCatalogue<Shape> &utf8,
                                  NarrowRoom<Shape> &) {
    return {language, utf8.bytes.data(), utf8.offsets.data(), Shape.firstId, Shape.lastId};
}

// The build's catalogues: Catalogues[], the build's own language first.
#include "catalogues.inc"

constexpr int32_t Count = static_cast<int32_t>(std::size(Catalogues));

const Catalogue &CatalogueAt(int32_t catalogue) {
    return Catalogues[catalogue >= 0 && catalogue < Count ? catalogue : 0];
}

std::string_view FindText(const Catalogue &catalogue, int32_t id) {
    if (id < catalogue.firstId || id > catalogue.lastId)
        return "";
    const auto i = static_cast<size_t>(id - catalogue.firstId);
    const uint16_t start = catalogue.offsets[i];
    const uint16_t end = catalogue.offsets[i + 1];
    if (start == end)
        return "";
    return {catalogue.bytes + start, static_cast<size_t>(end - start - 1)};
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

int32_t Load(const Catalogue &catalogue, int32_t id, char *text, int32_t size) {
    const std::string_view source = FindText(catalogue, id);
    const size_t stored = Utf8Prefix(source, static_cast<size_t>(size) - 1);
    std::memcpy(text, source.data(), stored);
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

} // namespace

int32_t CatalogueCount() { return Count; }

const char *CatalogueLanguage(int32_t catalogue) { return CatalogueAt(catalogue).language; }

WholeText FindStringResource(int32_t catalogue, Encoding, int32_t id) {
    const std::string_view text = FindText(CatalogueAt(catalogue), id);
    return {text.empty() ? "" : text.data(), static_cast<int32_t>(text.size())};
}

int32_t LoadStringResource(int32_t catalogue, Encoding, int32_t id, char *text, int32_t size) {
    return Load(CatalogueAt(catalogue), id, text, size);
}

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return Load(Catalogues[0], id, text, size);
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    return Utf8Prefix({text, length}, room);
}

const char *TextEncodingName(Encoding) { return "UTF-8"; }

} // namespace kvx::platform
