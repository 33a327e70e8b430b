// The floor of `kvpropst batch`: what reading and writing its JSON costs
// without the library. Reads the requests as the batch does, parses each
// line whole and writes for it the answer the batch gives to a request of
// its kind, written the same way, on one thread.
//   kvpropst_batch_floor ANSWERS [FILE]
// ANSWERS holds the batch's answers to one shooting, one image and one
// build request, in that order; FILE (default standard input) requests of
// those kinds, which the batch answers with those rows.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// One row of an answer, already taken out of the JSON, so that writing an answer needs no lookup
// in a parsed object. ReadAnswers fills it by position in a braced list, so a change in the order
// of the members must be made there too.
struct Row {
    int64_t index, nameId, valueId, unitId;
    std::string name, value, unit;
};

struct Answer {
    std::string table;
    std::vector<Row> rows;
};

// The position of a kind here is also the index of its answer in the array ReadAnswers returns, so
// this order must stay that of the lines in ANSWERS.
constexpr std::array<const char *, 3> Kinds{"shooting", "image", "build"};

// Takes the first three lines of the file and leaves later ones unread. A file that cannot be
// opened fails like one that is too short, at the first getline. Malformed JSON or an absent key
// throws from the JSON library, and main turns that into exit status 1.
std::array<Answer, 3> ReadAnswers(const char *path) {
    std::ifstream file(path);
    std::array<Answer, 3> answers;
    std::string line;
    for (Answer &answer : answers) {
        if (!std::getline(file, line))
            throw std::runtime_error(std::string(path) + ": expected three answers");
        const json parsed = json::parse(line);
        answer.table = parsed.at("table").get<std::string>();
        for (const json &row : parsed.at("rows")) {
            answer.rows.push_back(
                {row.at("index").get<int64_t>(), row.at("name_id").get<int64_t>(),
                 row.at("value_id").get<int64_t>(), row.at("unit_id").get<int64_t>(),
                 row.at("name").get<std::string>(), row.at("value").get<std::string>(),
                 row.at("unit").get<std::string>()});
        }
    }
    return answers;
}

// A JSON string: the escapes the batch's texts need.
void AppendString(std::string &out, const std::string &text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char Hex[] = "0123456789abcdef";
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string AnswerLine(uint64_t number, const std::string &text,
                       const std::array<Answer, 3> &answers) {
    const json request = json::parse(text);
    // A reference into `request`, not a copy, so it is valid only while `request` lives. A kind
    // that is not a string throws here.
    const std::string &kind = request.at("kind").get_ref<const std::string &>();
    if (!request.at("input").is_object())
        throw std::runtime_error("line " + std::to_string(number) + ": no input object");
    for (size_t k = 0; k < Kinds.size(); ++k) {
        if (kind != Kinds[k])
            continue;
        std::string out = "{\"line\":" + std::to_string(number) + ",\"table\":";
        AppendString(out, answers[k].table);
        out += ",\"rows\":[";
        for (const Row &row : answers[k].rows) {
            // Only the first row's address equals data(), so it alone opens without a comma; an
            // answer without rows gives an empty array.
            out += (&row == answers[k].rows.data() ? "{\"index\":" : ",{\"index\":") +
                   std::to_string(row.index) + ",\"name\":";
            AppendString(out, row.name);
            out += ",\"value\":";
            AppendString(out, row.value);
            out += ",\"unit\":";
            AppendString(out, row.unit);
            out += ",\"name_id\":" + std::to_string(row.nameId) +
                   ",\"value_id\":" + std::to_string(row.valueId) +
                   ",\"unit_id\":" + std::to_string(row.unitId) + "}";
        }
        return out + "]}\n";
    }
    throw std::runtime_error("line " + std::to_string(number) + ": unknown kind " + kind);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: kvpropst_batch_floor ANSWERS [FILE]\n";
        return 2;
    }
    try {
        const std::array<Answer, 3> answers = ReadAnswers(argv[1]);
        std::FILE *input = argc == 3 ? std::fopen(argv[2], "rb") : stdin;
        if (!input)
            throw std::runtime_error(std::string("cannot open ") + argv[2]);
        std::vector<char> buffer(1024 * 1024);
        std::string line;
        uint64_t number = 0;
        // A chunk may end in the middle of a request, so `line` lives outside this loop and
        // carries the beginning over. With "ab\ncd" in the buffer, "ab" is answered at once and
        // "cd" waits for the next chunk.
        for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), input)) > 0;) {
            for (size_t at = 0; at < got;) {
                const auto *end =
                    static_cast<const char *>(std::memchr(buffer.data() + at, '\n', got - at));
                const size_t piece = end ? static_cast<size_t>(end - buffer.data()) - at : got - at;
                line.append(buffer.data() + at, piece);
                at += piece;
                if (!end)
                    break;
                // Steps over the newline, which belongs to no request. An empty line still goes to
                // AnswerLine, where the parse throws and ends the run.
                ++at;
                const std::string answer = AnswerLine(++number, line, answers);
                std::fwrite(answer.data(), 1, answer.size(), stdout);
                line.clear();
            }
        }
        // Answers a last request that has no newline after it; input ending in a newline leaves
        // `line` empty here.
        if (!line.empty()) {
            const std::string answer = AnswerLine(++number, line, answers);
            std::fwrite(answer.data(), 1, answer.size(), stdout);
        }
        if (std::fflush(stdout) != 0)
            throw std::runtime_error("cannot write to standard output");
    } catch (const std::exception &error) {
        std::cerr << "kvpropst_batch_floor: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
