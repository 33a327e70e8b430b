#include "platform/catalogue_languages.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/string_resource.h"

namespace kvx::platform {

namespace {

// Every tag, one blank between them, and the zero.
constexpr size_t ListBytes = [] {
    size_t bytes = 0;
    for (const CatalogueLanguageEntry &language : CatalogueLanguageTable)
        bytes += std::string_view(language.tag).size() + 1;
    return bytes;
}();

constexpr std::array<char, ListBytes> List = [] {
    std::array<char, ListBytes> list{};
    size_t at = 0;
    for (const CatalogueLanguageEntry &language : CatalogueLanguageTable) {
        if (at > 0)
            list[at++] = ' ';
        for (char c : std::string_view(language.tag))
            list[at++] = c;
    }
    return list;
}();

} // namespace

int32_t CatalogueCount() { return CatalogueTableSize; }

const char *CatalogueLanguage(int32_t catalogue) {
    return CatalogueLanguageTable[catalogue >= 0 && catalogue < CatalogueTableSize ? catalogue : 0]
        .tag;
}

const char *CatalogueLanguages() { return List.data(); }

} // namespace kvx::platform
