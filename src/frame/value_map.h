// Maps from raw values to catalogue ids, and the check every map of a table
// passes when the table is compiled.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/catalogue_ids.h"

namespace kvx {

// One entry of a map from raw values to catalogue ids; id 0 ends the map.
struct ValueMap {
    int32_t value;
    int32_t id;
};

// A map keyed by every pattern of `Bits` bits, 0 to 2^Bits - 1 in turn, and
// ended.
template <unsigned Bits> struct BitPatternMap { ValueMap entries[(1u << Bits) + 1]; };

// The map whose pattern p has the text ids[p].
template <unsigned Bits>
consteval BitPatternMap<Bits> PatternMap(const int32_t (&ids)[1u << Bits]) {
    BitPatternMap<Bits> map{};
    for (int32_t pattern = 0; pattern < int32_t{1 << Bits}; ++pattern)
        map.entries[pattern] = {pattern, ids[pattern]};
    map.entries[1u << Bits] = {0, 0};
    return map;
}

// What keeps a map from serving a table: its end entry missing or not last,
// a key given twice (the later entry could never be found), an id without
// catalogue text.
enum class MapFault { None, NoEndEntry, EntriesAfterEnd, RepeatedKey, IdOutsideCatalogue };

template <size_t N> constexpr MapFault FindMapFault(const ValueMap (&map)[N]) {
    if (map[N - 1].id != 0)
        return MapFault::NoEndEntry;
    for (size_t i = 0; i + 1 < N; ++i) {
        if (map[i].id == 0)
            return MapFault::EntriesAfterEnd;
        if (!InCatalogue(map[i].id))
            return MapFault::IdOutsideCatalogue;
        for (size_t j = 0; j < i; ++j) {
            if (map[j].value == map[i].value)
                return MapFault::RepeatedKey;
        }
    }
    return MapFault::None;
}

// A table's compilation stops at a faulty map in a call of the function
// named for the fault: none of them is defined.
void MapLacksItsEndEntry();
void MapHasEntriesAfterItsEnd();
void MapRepeatsAKey();
void MapNamesAnIdOutsideTheCatalogue();

template <size_t N> consteval const ValueMap *CheckedMap(const ValueMap (&map)[N]) {
    switch (FindMapFault(map)) {
    case MapFault::None:
        break;
    case MapFault::NoEndEntry:
        MapLacksItsEndEntry();
        break;
    case MapFault::EntriesAfterEnd:
        MapHasEntriesAfterItsEnd();
        break;
    case MapFault::RepeatedKey:
        MapRepeatsAKey();
        break;
    case MapFault::IdOutsideCatalogue:
        MapNamesAnIdOutsideTheCatalogue();
        break;
    }
    return map;
}

} // namespace kvx
