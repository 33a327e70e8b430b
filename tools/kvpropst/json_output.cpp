#include "json_output.h"

#include "utf8.h"

namespace kvtool {

std::string JsonDocument(const nlohmann::ordered_json &document) {
    return EscapeUnseen(
        document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace kvtool
