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
// JSON writes it, with its controls escaped; of a name longer than 64
// bytes its first whole characters up to 64 bytes, and "..." after the quote.
std::string Quoted(std::string_view text);

// Follows the path of each value while a parser walks the text: the
// parser tells it each key and each value, container or not, as it starts,
// and each container's end. It holds the path of the innermost container
// once, so that its cost grows with the text, not with the square of the
// nesting; with a `target`, it also tells cheaply whether the next value
// is the one at that path.
class PathTracker {
  public:
    explicit PathTracker(std::string_view target = {}) : target_(target) {}

    void Key(std::string_view key) { key_ = key; }
    // The value that starts here, not a container.
    void StartValue();
    // A container whose members follow.
    void StartContainer(bool list);
    void EndContainer();
    // Containers open, the innermost included.
    size_t Depth() const { return open_.size(); }
    // The path the next value would have.
    std::string Next() const;
    // Whether that path is the target.
    bool NextIsTarget() const;
    // The path of the innermost open container.
    const std::string &Container() const { return path_; }

  private:
    // What the next value's path adds to the container's: ".key", "[3]".
    std::string_view Step() const;

    struct Open {
        bool list;
        size_t items;
        bool onTarget; // its path begins the target
    };
    std::string_view target_;
    std::string path_;
    std::vector<Open> open_;
    std::vector<size_t> starts_; // where each open container's step begins in path_
    std::string key_;
    mutable std::string step_;
};

} // namespace kvtool
