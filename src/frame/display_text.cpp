/*
 * Guards the destination buffer and hands each lookup to the platform's string resources, by
 * catalogue and encoding or for the build's own language.
 */
#include "frame/display_text.h"

namespace kvx {

int32_t LoadDisplayText(const TextSource &source, int32_t id, char *text, int32_t size) {
    if (text == nullptr || size <= 0)
        return 0;
    return platform::LoadStringResource(source.catalogue, source.encoding, id, text, size);
}

int32_t LoadDisplayText(int32_t id, char *text, int32_t size) {
    // Same guard, repeated because this overload bypasses the other.
    if (text == nullptr || size <= 0)
        return 0;
    return platform::LoadBuildStringResource(id, text, size);
}

WholeText DisplayText(const TextSource &source, int32_t id) {
    return platform::FindStringResource(source.catalogue, source.encoding, id);
}

} // namespace kvx
