// The languages of the build's catalogues, as the catalogue generator
// (cmake/generate_catalogues.py) lists them: the build's own first.
#pragma once

#include <cstdint>
#include <iterator>

namespace kvx::platform {

struct CatalogueLanguageEntry {
    const char *tag;          // "it", "en" ...
    uint16_t windowsLanguage; // the language id of its string table
    uint32_t firstText;       // the index of its first text in catalogue_texts.inc
    const char *aliases = ""; // the other names it goes by, one blank between them
};

inline constexpr CatalogueLanguageEntry CatalogueLanguageTable[] = {
#include "catalogue_languages.inc"
};

inline constexpr int32_t CatalogueTableSize =
    static_cast<int32_t>(std::size(CatalogueLanguageTable));

} // namespace kvx::platform
