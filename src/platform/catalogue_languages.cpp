/*
 * Answers with the language list, compiled in as an included expression.
 */
#include "platform/string_resource.h"

namespace kvx::platform {

const char *CatalogueLanguages() {
    return
#include "catalogue_language_list.inc"
        ;
}

} // namespace kvx::platform
