#include "json_text.h"

#include "errors.h"
#include "json_reader.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <vector>

namespace kvtool {

namespace {

// Hands the text to the parser and remembers how far it has read, so that
// a fault found between tokens can name its line.
class TrackingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    TrackingIterator(const char *at, const char **reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackingIterator &operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator &other) const { return at_ == other.at_; }

  private:
    const char *at_;
    const char **reached_;
};

} // namespace

nlohmann::json ParseJsonText(std::string_view text, const std::string &source) {
    if (text.size() > JsonTextLimit)
        throw BadInput(source + ": more than " + std::to_string(JsonTextLimit / (1024 * 1024)) +
                       " MiB of JSON, the most a description may hold");
    const char *reached = text.data();
    // The keys of each object being read, innermost last.
    std::vector<std::set<std::string>> keys;
    const auto checkKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json &parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            keys.emplace_back();
        } else if (event == Event::object_end) {
            keys.pop_back();
        } else if (event == Event::key && !keys.back().insert(parsed.get<std::string>()).second) {
            // The parser has just read the key's closing quote.
            const auto line = 1 + std::count(text.data(), reached, '\n');
            throw BadInput(source + ":" + std::to_string(line) + ": duplicate key " +
                           Quoted(parsed.get<std::string>()));
        }
        return true;
    };
    try {
        return nlohmann::json::parse(TrackingIterator(text.data(), &reached),
                                     TrackingIterator(text.data() + text.size(), &reached),
                                     checkKeys);
    } catch (const nlohmann::json::parse_error &error) {
        // error.byte counts the characters read, the offending one included.
        const size_t end = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n')
                ++line, lineStart = i + 1;
        }
        // The library's message after its own "at line L, column C: ".
        std::string what = error.what();
        const size_t column = what.find("column ");
        const size_t detail = column == std::string::npos ? column : what.find(": ", column);
        if (detail != std::string::npos)
            what = what.substr(detail + 2);
        throw BadInput(source + ":" + std::to_string(line) + ":" +
                       std::to_string(end - lineStart + 1) + ": malformed JSON: " + what);
    }
}

} // namespace kvtool
