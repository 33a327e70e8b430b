// Parsing JSON text with errors that name line and column, and finding the
// line of a value again for the messages of the readers.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace kvtool {

// The most JSON text a description may hold: far more than any record
// needs, and a bound on what a stray file or an endless stream costs.
inline constexpr size_t JsonTextLimit = 16 * 1024 * 1024;

// The most containers a value may sit in, the outermost included: many
// times what any description needs (a batch line's build entry sits in
// six), and a bound on what a stray text costs the readers.
inline constexpr size_t JsonDepthLimit = 64;

// "more than 16 MiB": what messages say of a text past JsonTextLimit.
std::string MoreThanJsonTextLimit();

// Throws BadInput "SOURCE:LINE:COLUMN: malformed JSON: ..." (a NUL byte
// and a container past JsonDepthLimit among them),
// "SOURCE:LINE: PATH: ..." for a repeated key or a number past any range,
// or "SOURCE: ..." for a text longer than JsonTextLimit. An empty `source`
// is one line of a batch: "column COLUMN: malformed JSON: ...", "PATH: ...".
nlohmann::json ParseJsonText(std::string_view text, const std::string &source);

// "SOURCE:LINE: PATH: what", each part left out where it is empty; no line
// without a source.
std::string PlacedMessage(const std::string &source, size_t line, const std::string &path,
                          const std::string &what);

// Where the value at `path` (json_path.h) begins in `text`, which
// ParseJsonText took: for a member, where its key is.
struct JsonPlace {
    size_t line = 1;
    std::string written; // a number as the text writes it; empty for others
};
JsonPlace LocateJson(std::string_view text, const std::string &path);

} // namespace kvtool
