// Reading typed values of a parsed JSON description into records, with
// errors that name the file and the field.
#pragma once

#include "field_types.h"
#include "json_path.h"
#include "json_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kvtool {

// Reads values for one input file and names the file, the line and the
// field at fault ("FILE:LINE: PATH: what"); every failure throws BadInput.
class Reader {
  public:
    // `text` is the text ParseJsonText read; it must outlive the reader.
    // The paths the reader is given are those inside the value at `root`
    // of the text (json_path.h), which messages put before them; an empty
    // `source` is one line of a batch, whose messages name no file and no
    // line.
    Reader(std::string source, std::string_view text, std::string root = {})
        : source_(std::move(source)), text_(text), root_(std::move(root)) {}

    [[noreturn]] void Fail(const std::string &path, const std::string &what) const;
    // A key the object at `path` may not hold, named at its own line.
    [[noreturn]] void UnknownField(const std::string &path, const std::string &key) const;

    const nlohmann::json &Object(const nlohmann::json &value, const std::string &path) const;
    const nlohmann::json &Array(const nlohmann::json &value, const std::string &path) const;
    int64_t Integer(const nlohmann::json &value, const std::string &path, IntegerRange range) const;
    float Float(const nlohmann::json &value, const std::string &path) const;
    // Fails unless `number` is within `range`.
    void Narrow(const std::string &path, int64_t number, const NarrowRange &range) const;
    // A text, kept in UTF-8, that must fit `room` bytes with its zero.
    std::string Text(const nlohmann::json &value, const std::string &path, size_t room) const;

    // Stores the value into `record` at the field's offset.
    void Write(const nlohmann::json &value, const std::string &path, const Field &field,
               void *record) const;

    // Sets the record's fields from an object; `elsewhere` names the keys
    // that the caller reads itself.
    template <size_t N>
    void ApplyFields(const nlohmann::json &object, const std::string &path,
                     const std::array<Field, N> &fields, void *record,
                     std::initializer_list<std::string_view> elsewhere = {}) const {
        Object(object, path);
        for (const auto &item : object.items()) {
            const std::string &key = item.key();
            if (std::find(elsewhere.begin(), elsewhere.end(), key) != elsewhere.end())
                continue;
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const Field &f) { return f.name == key; });
            if (field == fields.end())
                UnknownField(path, key);
            Write(item.value(), Join(path, key), *field, record);
        }
    }

  private:
    [[noreturn]] void FailAt(size_t line, const std::string &path, const std::string &what) const;
    // `fallback` is the number as the message writes it when the text gives
    // no number there (a hexadecimal text is quoted as it is written).
    [[noreturn]] void OutOfRange(const std::string &path, const std::string &fallback,
                                 IntegerRange range) const;
    int64_t Hexadecimal(const std::string &text, const std::string &path, IntegerRange range) const;
    // The path in the whole text.
    std::string Rooted(const std::string &path) const;
    JsonPlace Locate(const std::string &path) const;

    std::string source_;
    std::string_view text_;
    std::string root_;
};

} // namespace kvtool
