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
    // A message shows the start of a long name, cut between characters.
    constexpr size_t MostShown = 64;
    size_t shown = 0;
    while (shown < text.size() && shown < MostShown) {
        size_t next = shown;
        NextUtf8(text, next);
        if (next > MostShown)
            break;
        shown = next;
    }
    return EscapeUnseen(json(std::string(text.substr(0, shown)))
                            .dump(-1, ' ', false, json::error_handler_t::replace)) +
           (shown < text.size() ? "..." : "");
}

std::string_view PathTracker::Step() const {
    step_.clear();
    if (open_.empty())
        return step_;
    const Open &inner = open_.back();
    if (inner.list) {
        step_.push_back('[');
        step_.append(std::to_string(inner.items));
        step_.push_back(']');
    } else {
        if (!path_.empty())
            step_.push_back('.');
        step_.append(key_);
    }
    return step_;
}

std::string PathTracker::Next() const { return path_ + std::string(Step()); }

bool PathTracker::NextIsTarget() const {
    if (!open_.empty() && !open_.back().onTarget)
        return false;
    const std::string_view step = Step();
    return target_.size() == path_.size() + step.size() && target_.substr(path_.size()) == step;
}

void PathTracker::StartValue() {
    if (!open_.empty() && open_.back().list)
        ++open_.back().items;
}

void PathTracker::StartContainer(bool list) {
    const std::string_view step = Step();
    // The container's path is a prefix of the target's when its parent's is
    // and the target goes on with its step.
    const bool onTarget =
        (open_.empty() || open_.back().onTarget) && target_.substr(path_.size()).starts_with(step);
    starts_.push_back(path_.size());
    path_ += step;
    StartValue();
    open_.push_back({list, 0, onTarget});
}

void PathTracker::EndContainer() {
    open_.pop_back();
    path_.resize(starts_.back());
    starts_.pop_back();
}

} // namespace kvtool
