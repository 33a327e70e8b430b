#include "json_text.h"

#include "errors.h"
#include "json_path.h"
#include "utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

namespace kvtool {

namespace {

using nlohmann::json;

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

size_t LineAt(std::string_view text, const char *at) {
    return 1 + static_cast<size_t>(std::count(text.data(), at, '\n'));
}

bool InNumber(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The number the parser has just read, which ends at `reached` or, when
// the parser had to read one character past it, just before.
std::string_view NumberBefore(std::string_view text, const char *reached) {
    const char *end = reached;
    if (end > text.data() && !InNumber(end[-1]))
        --end;
    const char *start = end;
    while (start > text.data() && InNumber(start[-1]))
        --start;
    return {start, static_cast<size_t>(end - start)};
}

// Walks the text to the value at one path; its answer is where the walk
// stopped. The parser calls these by name (nlohmann's SAX interface).
class Locator {
  public:
    Locator(std::string_view text, const std::string &target, const char *const &reached)
        : text_(text), reached_(reached), paths_(target) {}

    bool null() { return Scalar(); }
    bool boolean(bool) { return Scalar(); }
    bool number_integer(json::number_integer_t) { return Number(); }
    bool number_unsigned(json::number_unsigned_t) { return Number(); }
    bool number_float(json::number_float_t, const std::string &) { return Number(); }
    bool string(std::string &) { return Scalar(); }
    bool binary(json::binary_t &) { return Scalar(); }
    bool start_object(size_t) { return Container(false); }
    bool start_array(size_t) { return Container(true); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    // A member is found at its key; its value, which may start on a later
    // line, tells its line and, for a number, how it is written.
    bool key(std::string &key) {
        paths_.Key(key);
        Reached();
        return true;
    }
    bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &) {
        return false;
    }

    const JsonPlace &Place() const { return place_; }

  private:
    bool Reached() {
        if (!paths_.NextIsTarget())
            return false;
        place_.line = LineAt(text_, reached_);
        return true;
    }
    bool Scalar() {
        if (Reached())
            return false;
        paths_.StartValue();
        return true;
    }
    bool Number() {
        if (!Reached()) {
            paths_.StartValue();
            return true;
        }
        const std::string_view number = NumberBefore(text_, reached_);
        place_.written = std::string(number);
        place_.line = LineAt(text_, number.data());
        return false;
    }
    bool Container(bool list) {
        if (Reached())
            return false;
        paths_.StartContainer(list);
        return true;
    }
    bool End() {
        paths_.EndContainer();
        return true;
    }

    std::string_view text_;
    const char *const &reached_;
    PathTracker paths_;
    JsonPlace place_;
};

// "SOURCE:LINE:COLUMN" of the byte at `at`, or "column COLUMN" for a line
// of a batch.
std::string ColumnPlace(std::string_view text, size_t at, const std::string &source) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n')
            ++line, lineStart = i + 1;
    }
    const std::string column = std::to_string(at - lineStart + 1);
    return source.empty() ? "column " + column : source + ":" + std::to_string(line) + ":" + column;
}

std::string NestedTooDeep() {
    return "malformed JSON: nested more than " + std::to_string(JsonDepthLimit) + " levels deep";
}

// Parses the text while following every value's path, so that a fault
// is named with its place: the slow way, for a text known to be bad.
json ParseTracking(std::string_view text, const std::string &source) {
    const char *reached = text.data();
    const auto failAt = [&](const char *at, const std::string &path, const std::string &what) {
        throw BadInput(PlacedMessage(source, LineAt(text, at), path, what));
    };
    // The keys of each object being read, innermost last.
    std::vector<std::set<std::string>> keys;
    PathTracker paths;
    const auto track = [&](int, json::parse_event_t event, json &parsed) {
        using Event = json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) &&
            paths.Depth() == JsonDepthLimit)
            // The parser has just read the bracket.
            throw BadInput(
                ColumnPlace(text, static_cast<size_t>(reached - text.data()) - 1, source) + ": " +
                NestedTooDeep());
        switch (event) {
        case Event::object_start:
            keys.emplace_back();
            paths.StartContainer(false);
            break;
        case Event::array_start:
            paths.StartContainer(true);
            break;
        case Event::object_end:
            keys.pop_back();
            paths.EndContainer();
            break;
        case Event::array_end:
            paths.EndContainer();
            break;
        case Event::key:
            // The parser has just read the key's closing quote.
            if (!keys.back().insert(parsed.get<std::string>()).second)
                failAt(reached, paths.Container(),
                       "duplicate key " + Quoted(parsed.get<std::string>()));
            paths.Key(parsed.get<std::string>());
            break;
        case Event::value:
            paths.StartValue();
            break;
        }
        return true;
    };
    try {
        return json::parse(TrackingIterator(text.data(), &reached),
                           TrackingIterator(text.data() + text.size(), &reached), track);
    } catch (const json::out_of_range &) {
        // A number no double holds, such as 1e400: no field could take it.
        const std::string_view number = NumberBefore(text, reached);
        failAt(number.data(), paths.Next(),
               "value " + std::string(number) + " is out of range of every number");
    } catch (const json::parse_error &error) {
        // error.byte counts the characters read, the offending one included.
        const size_t end = std::min(error.byte > 0 ? error.byte - 1 : 0, text.size());
        // The library's message after its own "at line L, column C: ". It
        // quotes what it read, which may be no UTF-8.
        std::string what = error.what();
        const size_t column = what.find("column ");
        const size_t detail = column == std::string::npos ? column : what.find(": ", column);
        if (detail != std::string::npos)
            what = EscapeUnseen(what.substr(detail + 2));
        throw BadInput(ColumnPlace(text, end, source) + ": malformed JSON: " + what);
    }
    return {};
}

} // namespace

std::string MoreThanJsonTextLimit() {
    return "more than " + std::to_string(JsonTextLimit / (1024 * 1024)) + " MiB";
}

std::string PlacedMessage(const std::string &source, size_t line, const std::string &path,
                          const std::string &what) {
    return (source.empty() ? "" : source + ":" + std::to_string(line) + ": ") +
           (path.empty() ? "" : path + ": ") + what;
}

nlohmann::json ParseJsonText(std::string_view text, const std::string &source) {
    if (text.size() > JsonTextLimit)
        throw BadInput((source.empty() ? "" : source + ": ") + MoreThanJsonTextLimit() +
                       " of JSON, the most a description may hold");
    // The parser takes a NUL for the end of the text, which it is not.
    if (const void *zero = std::memchr(text.data(), 0, text.size()))
        throw BadInput(
            ColumnPlace(text, static_cast<size_t>(static_cast<const char *>(zero) - text.data()),
                        source) +
            ": malformed JSON: a NUL byte");
    // Most texts are good: they are parsed counting each object's keys, of
    // which a repeated one leaves more than the object holds. A bad text is
    // parsed again, the slow way that names the fault.
    std::vector<size_t> keys;
    bool repeated = false;
    struct TooDeep {};
    const auto count = [&](int depth, json::parse_event_t event, json &parsed) {
        using Event = json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) &&
            static_cast<size_t>(depth) >= JsonDepthLimit)
            throw TooDeep{};
        if (event == Event::object_start) {
            keys.push_back(0);
        } else if (event == Event::key) {
            ++keys.back();
        } else if (event == Event::object_end) {
            repeated = repeated || keys.back() != parsed.size();
            keys.pop_back();
        }
        return true;
    };
    try {
        json parsed = json::parse(text.begin(), text.end(), count);
        if (!repeated)
            return parsed;
    } catch (const json::exception &) {
    } catch (const TooDeep &) {
    }
    return ParseTracking(text, source);
}

JsonPlace LocateJson(std::string_view text, const std::string &path) {
    const char *reached = text.data();
    Locator locator(text, path, reached);
    json::sax_parse(TrackingIterator(text.data(), &reached),
                    TrackingIterator(text.data() + text.size(), &reached), &locator);
    return locator.Place();
}

} // namespace kvtool
