// The build's catalogues compiled into the library, for the platforms whose
// modules carry no string tables: the generator's texts
// (catalogue_texts.inc), each catalogue packed when compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/catalogue_languages.h"

namespace kvx::platform::embedded {

struct CatalogueEntry {
    int32_t id;
    std::string_view text; // UTF-8
};

// Every catalogue's texts, in the order of CatalogueLanguageTable, each
// catalogue's from its firstText on.
inline constexpr CatalogueEntry Entries[] = {
#include "catalogue_texts.inc"
};

// The entries of catalogue k: from Begin(k) up to End(k).
constexpr size_t Begin(size_t k) { return CatalogueLanguageTable[k].firstText; }
constexpr size_t End(size_t k) {
    return k + 1 < std::size(CatalogueLanguageTable) ? CatalogueLanguageTable[k + 1].firstText
                                                     : std::size(Entries);
}

// The size of a catalogue once packed.
struct CatalogueShape {
    int32_t firstId;
    int32_t lastId;
    size_t bytes; // every text and its zero
};

constexpr CatalogueShape ShapeOf(size_t k) {
    CatalogueShape shape{Entries[Begin(k)].id, Entries[Begin(k)].id, 0};
    for (size_t i = Begin(k); i < End(k); ++i) {
        shape.firstId = Entries[i].id < shape.firstId ? Entries[i].id : shape.firstId;
        shape.lastId = Entries[i].id > shape.lastId ? Entries[i].id : shape.lastId;
        shape.bytes += Entries[i].text.size() + 1;
    }
    return shape;
}

// Every text and its zero one after the other in id order; the text of id
// firstId + i starts at offsets[i], and an id without text has
// offsets[i] == offsets[i + 1]. The generator has refused an id given
// twice.
template <CatalogueShape Shape> struct PackedCatalogue {
    static constexpr size_t IdCount = static_cast<size_t>(Shape.lastId - Shape.firstId) + 1;
    std::array<char, Shape.bytes> bytes{};
    std::array<uint16_t, IdCount + 1> offsets{};
};

// Catalogue k packed: one constant evaluation a catalogue, which keeps each
// within the compilers' limits however many there are.
template <size_t K> constexpr PackedCatalogue<ShapeOf(K)> PackCatalogue() {
    constexpr CatalogueShape Shape = ShapeOf(K);
    static_assert(Shape.bytes <= UINT16_MAX);
    constexpr size_t IdCount = PackedCatalogue<Shape>::IdCount;
    std::array<int32_t, IdCount> entryOf{};
    entryOf.fill(-1);
    for (size_t i = Begin(K); i < End(K); ++i)
        entryOf[static_cast<size_t>(Entries[i].id - Shape.firstId)] = static_cast<int32_t>(i);
    PackedCatalogue<Shape> packed;
    size_t at = 0;
    for (size_t i = 0; i < IdCount; ++i) {
        packed.offsets[i] = static_cast<uint16_t>(at);
        if (entryOf[i] < 0)
            continue;
        for (char c : Entries[static_cast<size_t>(entryOf[i])].text)
            packed.bytes[at++] = c;
        packed.bytes[at++] = 0;
    }
    packed.offsets[IdCount] = static_cast<uint16_t>(at);
    return packed;
}

template <size_t K> inline constexpr PackedCatalogue<ShapeOf(K)> Packed = PackCatalogue<K>();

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

// The text of `id`, "" for an id without one.
inline std::string_view FindText(const CatalogueView &view, int32_t id) {
    if (id < view.firstId || id > view.lastId)
        return "";
    const auto i = static_cast<size_t>(id - view.firstId);
    const uint16_t start = view.offsets[i];
    const uint16_t end = view.offsets[i + 1];
    if (start == end)
        return "";
    return {view.bytes + start, static_cast<size_t>(end - start - 1)};
}

} // namespace kvx::platform::embedded
