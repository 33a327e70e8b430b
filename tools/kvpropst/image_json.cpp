#include "image_json.h"

#include "json_text.h"
#include "record_tables.h"

#include <cstddef>
#include <iterator>

namespace kvtool {

using nlohmann::json;

// For callers that hold raw text. The text goes to the Reader as well as to the parser, so `text`
// must stay valid for the whole call.
ImageProp ImageFromJson(std::string_view text, const std::string &source) {
    return ImageFromJson(ParseJsonText(text, source), Reader(source, text));
}

ImageProp ImageFromJson(const json &root, const Reader &reader) {
    ImageProp record;
    KvxInitImageProp(&record);
    reader.ApplyFields(root, "", records::ImagePropJson, &record, {"CustomFunc"});
    if (root.contains("CustomFunc")) {
        const json &list = reader.Array(root["CustomFunc"], "CustomFunc");
        constexpr size_t functions = std::size(ImageProp{}.CustomFunc);
        if (list.size() > functions)
            reader.Fail("CustomFunc", "list of " + std::to_string(list.size()) +
                                          " settings is too long (at most " +
                                          std::to_string(functions) + ")");
        for (size_t i = 0; i < list.size(); ++i)
            record.CustomFunc[i] = static_cast<uint16_t>(
                reader.Integer(list[i], Item("CustomFunc", i), RangeOf(FieldType::U16)));
    }
    records::CheckFields(reader, "", record);
    return record;
}

} // namespace kvtool
