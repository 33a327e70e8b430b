/*
 * Turns one line of a batch into one line of answer. AnswerLine hands the line to AppendAnswer,
 * which has Answer parse the request, build the table for its kind and return the rows before a
 * byte is appended. A fault on the way comes back as an exception, and AnswerLine replaces
 * whatever was appended with an error line.
 */
#include "batch_request.h"

#include "build_json.h"
#include "display_tables.h"
#include "errors.h"
#include "image_json.h"
#include "json_output.h"
#include "json_path.h"
#include "json_reader.h"
#include "json_text.h"
#include "shooting_json.h"
#include "table_output.h"

#include <new>

namespace kvtool {

namespace {

using nlohmann::json;

TableOutput Answer(std::string_view text, kvpropst::Session &session,
                   kvpropst::RowSelection selection) {
    if (text.find_first_not_of(" \t\r") == std::string::npos)
        throw BadInput("empty line");
    const json request = ParseJsonText(text, "");
    const Reader reader("", text);
    reader.Object(request, "");
    // Unknown fields are looked for before missing ones, so {"Kind": "image"} is answered with the
    // unknown "Kind", not the missing "kind".
    for (const auto &item : request.items()) {
        if (item.key() != "kind" && item.key() != "input")
            reader.UnknownField("", item.key());
    }
    for (const char *key : {"kind", "input"}) {
        if (!request.contains(key))
            reader.Fail("", "missing field " + Quoted(key));
    }
    const json &kind = request["kind"];
    if (!kind.is_string())
        reader.Fail("kind", "expected a text");
    const json &input = request["input"];
    const Reader inputReader("", text, "input");
    const std::string &name = kind.get_ref<const std::string &>();
    if (name == "shooting")
        return ShootingTable(session, ShootingFromJson(input, inputReader), selection);
    if (name == "image")
        return ImageTable(session, ImageFromJson(input, inputReader), selection);
    if (name == "build") {
        // Inputs points into the streams of build, so build needs a name and a life that lasts
        // until MakeImageProp has read them.
        const BuildDescription build = BuildFromJson(input, inputReader);
        return ImageTable(session, kvpropst::MakeImageProp(build.Inputs()), selection);
    }
    reader.Fail("kind", "unknown kind " + Quoted(name) + " (shooting, image or build)");
}

void AppendAnswer(std::string &out, const InputLine &line, std::string_view text,
                  kvpropst::Session &session, kvpropst::RowSelection selection) {
    // Checked first, since a line too long has length 0 and would otherwise be taken for an empty
    // one.
    if (line.tooLong)
        throw BadInput("line of " + MoreThanJsonTextLimit() + ", the most a batch line may hold");
    const TableOutput table = Answer(text, session, selection);
    out +=
        "{\"line\":" + std::to_string(line.number) + ",\"table\":\"" + table.table + "\",\"rows\":";
    AppendJsonRows(out, table.rows);
    out += "}\n";
}

void AppendError(std::string &out, uint64_t number, std::string_view what) {
    out += "{\"line\":" + std::to_string(number) + ",\"error\":";
    AppendJsonString(out, what);
    out += "}\n";
}

} // namespace

bool AnswerLine(std::string &out, const InputLine &line, std::string_view text,
                kvpropst::Session &session, kvpropst::RowSelection selection) noexcept {
    // out may hold the answers to earlier lines; cutting back to start removes no more than this
    // line's part, and shrinking needs no memory.
    const size_t start = out.size();
    try {
        try {
            AppendAnswer(out, line, text, session, selection);
            return false;
        } catch (const std::bad_alloc &) {
            // std::bad_alloc is a std::exception too, so its handler has to stand before the
            // general one.
            out.resize(start);
            AppendError(out, line.number, "out of memory");
        } catch (const std::exception &error) {
            out.resize(start);
            AppendError(out, line.number, error.what());
        }
    } catch (...) {
        // No memory even for the error: the line goes unanswered.
        out.resize(start);
    }
    return true;
}

} // namespace kvtool
