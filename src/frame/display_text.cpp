#include "frame/display_text.h"

#include "platform/string_resource.h"

namespace kvx {

int32_t LoadDisplayText(int32_t id, char *text, int32_t size) {
    if (text == nullptr || size <= 0)
        return 0;
    return platform::LoadStringResource(id, text, size);
}

} // namespace kvx
