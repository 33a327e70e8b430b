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

TableOutput Answer(const std::string &text, kvpropst::Session &session,
                   kvpropst::RowSelection selection) {
    if (text.find_first_not_of(" \t\r") == std::string::npos)
        throw BadInput("empty line");
    const json request = ParseJsonText(text, "");
    const Reader reader("", text);
    reader.Object(request, "");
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
        const BuildDescription build = BuildFromJson(input, inputReader);
        return ImageTable(session, kvpropst::MakeImageProp(build.Inputs()), selection);
    }
    reader.Fail("kind", "unknown kind " + Quoted(name) + " (shooting, image or build)");
}

} // namespace

BatchAnswer AnswerLine(const InputLine &line, kvpropst::Session &session,
                       kvpropst::RowSelection selection) noexcept {
    try {
        nlohmann::ordered_json answer = {{"line", line.number}};
        try {
            if (line.tooLong)
                throw BadInput("line of more than " +
                               std::to_string(JsonTextLimit / (1024 * 1024)) +
                               " MiB, the most a batch line may hold");
            TableOutput table = Answer(line.text, session, selection);
            answer["table"] = std::move(table.table);
            answer["rows"] = JsonRows(table.rows);
            return {JsonLine(answer) + "\n", false};
        } catch (const BadInput &error) {
            answer["error"] = error.what();
            return {JsonLine(answer) + "\n", true};
        }
    } catch (const std::bad_alloc &) {
        // The answer says so if it can still be made.
        try {
            return {"{\"line\":" + std::to_string(line.number) + ",\"error\":\"out of memory\"}\n",
                    true};
        } catch (...) {
            return {{}, true};
        }
    } catch (const std::exception &error) {
        return {"{\"line\":" + std::to_string(line.number) +
                    ",\"error\":" + json(std::string(error.what())).dump() + "}\n",
                true};
    }
}

} // namespace kvtool
