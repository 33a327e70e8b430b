// The ids the string catalogue holds texts for.
#pragma once

#include <cstdint>

namespace kvx {

inline constexpr int32_t CatalogueIds[] = {
#include "catalogue_ids.inc"
};

constexpr bool InCatalogue(int32_t id) {
    for (int32_t known : CatalogueIds) {
        if (known == id)
            return true;
    }
    return false;
}

} // namespace kvx
