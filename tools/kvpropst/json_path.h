// Where a value sits in a JSON description, as messages name it: a member
// "a.b", a list item "a[2]", the top value "".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvtool {

std::string Join(const std::string &path, std::string_view name);
std::string Item(const std::string &path, size_t index);

// A name or text from the input as messages show it: quoted, written as
// JSON writes it, with its controls escaped.
std::string Quoted(std::string_view text);

// Follows the path of each value while a parser walks the text: the
// parser tells it each key and each value, container or not, as it starts,
// and each container's end.
class PathTracker {
  public:
    void Key(std::string_view key) { key_ = key; }
    // The path of the value that starts here.
    std::string StartValue();
    // StartValue, for an object or a list whose members follow.
    void StartContainer(bool list) { open_.push_back({StartValue(), list, 0}); }
    void EndContainer() { open_.pop_back(); }
    // The path the next value would have.
    std::string Next() const;
    // The path of the innermost open container.
    const std::string &Container() const;

  private:
    struct Open {
        std::string path;
        bool list;
        size_t items;
    };
    std::vector<Open> open_;
    std::string key_;
};

} // namespace kvtool
