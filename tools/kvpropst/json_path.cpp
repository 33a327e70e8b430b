/*
 * Builds the paths that messages show and tracks them during a parse. PathTracker keeps a stack of
 * open containers, and the next path comes from the innermost one: its item count for a list, the
 * last key for an object.
 */
#include "json_path.h"

#include "utf8.h"

#include <nlohmann/json.hpp>

namespace kvtool {

std::string Join(const std::string &path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Item(const std::string &path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    using nlohmann::json;
    return EscapeUnseen(
        json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string PathTracker::Next() const {
    if (open_.empty())
        return "";
    const Open &inner = open_.back();
    return inner.list ? Item(inner.path, inner.items) : Join(inner.path, key_);
}

std::string PathTracker::StartValue() {
    // Taken before the count moves, so a list's first value is [0] and the next [1].
    std::string path = Next();
    if (!open_.empty() && open_.back().list)
        ++open_.back().items;
    return path;
}

const std::string &PathTracker::Container() const {
    static const std::string top;
    return open_.empty() ? top : open_.back().path;
}

} // namespace kvtool
