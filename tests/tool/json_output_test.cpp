// The two ways the tool writes JSON strings agree: piece by piece, as the
// batch and the rows of every JSON output are written, and as a document.
#include "json_output.h"

#include <gtest/gtest.h>

#include <string>

namespace kvtool {
namespace {

std::string Piecewise(const std::string &text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string AsDocument(const std::string &text) {
    return JsonDocument(nlohmann::ordered_json(text));
}

TEST(JsonString, EscapesAsTheDocumentWriterDoes) {
    std::string controls;
    for (char c = 1; c < 0x20; ++c)
        controls += c;
    const std::string texts[] = {
        "",
        "Modalità scatto",
        "say \"cheese\" \\ back",
        controls,
        "a\x7f"
        "b", // DEL
        "a\xc2\x85"
        "b\xc2\x9b"
        "c", // C1: NEL, CSI
        "a\xe2\x80\xae"
        "b\xe2\x81\xa6"
        "c", // bidirectional controls
        "a\xd8\x9c"
        "b\xe2\x80\x8e"
        "c\xe2\x80\x8f"
        "d\xe2\x80\xa8"
        "e\xe2\x80\xa9"
        "f\xef\xbb\xbf"
        "g",                                    // marks, separators, U+FEFF
        "\xe6\x92\xae\xe5\xbd\xb1\xef\xbc\x88", // 撮影（
        "\xf0\x9f\x98\x80 \xf0\xa0\x80\x80",    // characters of four bytes
        "bad \xff byte",
    };
    for (const std::string &text : texts)
        EXPECT_EQ(Piecewise(text), AsDocument(text)) << "for \"" << text << "\"";
}

} // namespace
} // namespace kvtool
