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

// The ids that any catalogue has a text for, each at a slot of its own in
// id order: every catalogue is packed by slot, so that one index of the
// ids serves them all (and a catalogue without an id leaves its slot empty).
struct IdRange {
    int32_t first;
    int32_t last;
};

inline constexpr IdRange Ids = [] {
    IdRange range{Entries[0].id, Entries[0].id};
    for (const CatalogueEntry &entry : Entries) {
        range.first = entry.id < range.first ? entry.id : range.first;
        range.last = entry.id > range.last ? entry.id : range.last;
    }
    return range;
}();

inline constexpr size_t IdSpan = static_cast<size_t>(Ids.last - Ids.first) + 1;

struct SlotIndex {
    std::array<int16_t, IdSpan> slotOf; // -1 for an id without text
    size_t slots;
};

inline constexpr SlotIndex Slots = [] {
    SlotIndex index{};
    index.slotOf.fill(-1);
    for (const CatalogueEntry &entry : Entries)
        index.slotOf[static_cast<size_t>(entry.id - Ids.first)] = 0;
    for (int16_t &slot : index.slotOf) {
        if (slot == 0)
            slot = static_cast<int16_t>(index.slots++);
    }
    return index;
}();
static_assert(Slots.slots <= INT16_MAX);

// The slot of `id`, or -1 where no catalogue has a text for it.
constexpr int32_t SlotOf(int32_t id) {
    return id < Ids.first || id > Ids.last ? -1 : Slots.slotOf[static_cast<size_t>(id - Ids.first)];
}

// Every text of catalogue k and its zero.
constexpr size_t BytesOf(size_t k) {
    size_t bytes = 0;
    for (size_t i = Begin(k); i < End(k); ++i)
        bytes += Entries[i].text.size() + 1;
    return bytes;
}

// Every text and its zero one after the other in slot order; the text of
// slot i starts at offsets[i], and a slot without text has offsets[i] ==
// offsets[i + 1]. The generator has refused an id given twice.
template <size_t Bytes> struct PackedCatalogue {
    std::array<char, Bytes> bytes{};
    std::array<uint16_t, Slots.slots + 1> offsets{};
};

// Catalogue k packed: one constant evaluation a catalogue, which keeps each
// within the compilers' limits however many there are.
template <size_t K> constexpr PackedCatalogue<BytesOf(K)> PackCatalogue() {
    static_assert(BytesOf(K) <= UINT16_MAX);
    std::array<int32_t, Slots.slots> entryOf{};
    entryOf.fill(-1);
    for (size_t i = Begin(K); i < End(K); ++i)
        entryOf[static_cast<size_t>(SlotOf(Entries[i].id))] = static_cast<int32_t>(i);
    PackedCatalogue<BytesOf(K)> packed;
    size_t at = 0;
    for (size_t slot = 0; slot < Slots.slots; ++slot) {
        packed.offsets[slot] = static_cast<uint16_t>(at);
        if (entryOf[slot] < 0)
            continue;
        for (char c : Entries[static_cast<size_t>(entryOf[slot])].text)
            packed.bytes[at++] = c;
        packed.bytes[at++] = 0;
    }
    packed.offsets[Slots.slots] = static_cast<uint16_t>(at);
    return packed;
}

template <size_t K> inline constexpr PackedCatalogue<BytesOf(K)> Packed = PackCatalogue<K>();

// A packed catalogue without its size.
struct CatalogueView {
    const char *bytes;
    const uint16_t *offsets;
};

template <size_t Bytes> constexpr CatalogueView View(const PackedCatalogue<Bytes> &packed) {
    return {packed.bytes.data(), packed.offsets.data()};
}

// The text of a slot, "" for one without.
inline std::string_view TextAt(const CatalogueView &view, size_t slot) {
    const uint16_t start = view.offsets[slot];
    const uint16_t end = view.offsets[slot + 1];
    if (start == end)
        return "";
    return {view.bytes + start, static_cast<size_t>(end - start - 1)};
}

// The text of `id`, "" for an id without one: never a null pointer, which
// the callers copy from.
inline std::string_view FindText(const CatalogueView &view, int32_t id) {
    const int32_t slot = SlotOf(id);
    return slot < 0 ? std::string_view("") : TextAt(view, static_cast<size_t>(slot));
}

} // namespace kvx::platform::embedded
