/*
 * Fills the image-property builder's arguments from a JSON object. BuildFromJson sends each key to
 * ReadBuildKey, which finds its kind by name: a record filled through a table of fields, a stream,
 * or a plain argument reached by a pointer to member. Stream bytes stay in the description's own
 * vectors, apart from the inputs, and Inputs joins the two on request. Both required keys are
 * checked after the loop.
 */
#include "build_json.h"

#include "json_reader.h"
#include "json_text.h"
#include "stream_json.h"

#include <cstddef>

namespace kvtool {

namespace {

using nlohmann::json;

// The offset and type tell ApplyFields where and how wide to store a value, so both have to follow
// the member if it changes; a text also carries its room in bytes.
constexpr std::array ShotFields{
    Field{"ShotTime", offsetof(ShotRecord, ShotTime), FieldType::I32},
    Field{"SerialNumber", offsetof(ShotRecord, SerialNumber), FieldType::I32},
    Field{"OwnerName", offsetof(ShotRecord, OwnerName), FieldType::Text,
          sizeof(ShotRecord::OwnerName)},
};

constexpr std::array ExposureFields{
    Field{"Av", offsetof(ExposureRecord, Av), FieldType::F32},
    Field{"Tv", offsetof(ExposureRecord, Tv), FieldType::F32},
    Field{"ExpComp", offsetof(ExposureRecord, ExpComp), FieldType::F32},
    Field{"FlashValue", offsetof(ExposureRecord, FlashValue), FieldType::F32},
    Field{"SelfTimer", offsetof(ExposureRecord, SelfTimer), FieldType::U16},
    Field{"MacroFlag", offsetof(ExposureRecord, MacroFlag), FieldType::U8},
};

constexpr std::array ImageFields{
    Field{"Kind", offsetof(ImageRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(ImageRecord, Width), FieldType::U16},
    Field{"Height", offsetof(ImageRecord, Height), FieldType::U16},
};

constexpr std::array MovieFields{
    Field{"Kind", offsetof(MovieRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(MovieRecord, Width), FieldType::U16},
    Field{"Height", offsetof(MovieRecord, Height), FieldType::U16},
    Field{"FrameRate", offsetof(MovieRecord, FrameRate), FieldType::U16},
    Field{"FrameCount", offsetof(MovieRecord, FrameCount), FieldType::U16},
};

// The builder's plain arguments, by their parameter names.
template <typename T> struct Argument {
    std::string_view name;
    T kvpropst::BuilderInputs::*member;
};

constexpr std::array SignedArguments{
    Argument<int32_t>{"time1", &kvpropst::BuilderInputs::time1},
    Argument<int32_t>{"time2", &kvpropst::BuilderInputs::time2},
    Argument<int32_t>{"dirNumber", &kvpropst::BuilderInputs::dirNumber},
    Argument<int32_t>{"fileNumber", &kvpropst::BuilderInputs::fileNumber},
};

constexpr std::array UnsignedArguments{
    Argument<uint32_t>{"imageFileSize", &kvpropst::BuilderInputs::imageFileSize},
    Argument<uint32_t>{"movieFileSize", &kvpropst::BuilderInputs::movieFileSize},
};

constexpr std::array TextArguments{
    Argument<std::optional<std::string>>{"altFileName", &kvpropst::BuilderInputs::altFileName},
    Argument<std::optional<std::string>>{"fileName", &kvpropst::BuilderInputs::fileName},
    Argument<std::optional<std::string>>{"fileName2", &kvpropst::BuilderInputs::fileName2},
};

// The builder copies these texts into the record's fields.
constexpr size_t ModelNameRoom = sizeof(ImageProp::ModelName);
constexpr size_t FileNameRoom = sizeof(ImageProp::FileName);

constexpr std::array<std::string_view, 4> SourceNames{"source1", "source2", "source3", "source4"};

// Fields the description leaves out keep these values, which stand for "not given": {"Tv": 7}
// leaves Av at -1, and the picture gets no aperture text. SelfTimer stays 0.
ExposureRecord DefaultExposure() {
    ExposureRecord record{};
    record.Av = -1.0f;
    record.Tv = 100.0f;
    record.ExpComp = 100.0f;
    record.FlashValue = -1.0f;
    record.MacroFlag = 255;
    return record;
}

template <typename T, size_t N>
std::optional<T> OptionalRecord(const Reader &reader, const json &value, const std::string &path,
                                T record, const std::array<Field, N> &fields) {
    // null means no record at all, while {} means a record of nothing but the defaults in
    // `record`.
    if (value.is_null())
        return std::nullopt;
    reader.ApplyFields(value, path, fields, &record);
    return record;
}

// Handles one key and returns at once, so a key that reaches the end matched nothing and is
// unknown. null differs by key: it is an error for shotRecord, and means no record, stream or file
// name for the others that take it.
void ReadBuildKey(const Reader &reader, const std::string &key, const json &value,
                  BuildDescription &build) {
    kvpropst::BuilderInputs &in = build.inputs;
    if (key == "shotRecord") {
        if (value.is_null())
            reader.Fail(key, "shotRecord must be given");
        ShotRecord record{};
        // Stays -1 when the description gives no SerialNumber; the other members start at 0.
        record.SerialNumber = -1;
        reader.ApplyFields(value, key, ShotFields, &record);
        in.shotRecord = record;
        return;
    }
    if (key == "modelName") {
        in.modelName = reader.Text(value, key, ModelNameRoom);
        return;
    }
    if (key == "exposureRecord") {
        in.exposureRecord = OptionalRecord(reader, value, key, DefaultExposure(), ExposureFields);
        return;
    }
    if (key == "imageRecord") {
        in.imageRecord = OptionalRecord(reader, value, key, ImageRecord{}, ImageFields);
        return;
    }
    if (key == "movieRecord") {
        in.movieRecord = OptionalRecord(reader, value, key, MovieRecord{}, MovieFields);
        // The movie's length follows from FrameCount and FrameRate, so a movie needs a rate.
        // Leaving FrameRate out counts as 0 and fails too; with Kind 0 there is no movie and 0 is
        // accepted.
        if (in.movieRecord && in.movieRecord->Kind != 0 && in.movieRecord->FrameRate == 0)
            reader.Fail("movieRecord.FrameRate", "must not be 0 when Kind is not 0");
        return;
    }
    // Position decides the stream: "source3" is entry 2 and fills streams[2].
    for (size_t i = 0; i < SourceNames.size(); ++i) {
        if (key == SourceNames[i]) {
            if (!value.is_null())
                build.streams[i] = ReadStream(reader, value, key);
            return;
        }
    }
    for (const auto &argument : SignedArguments) {
        if (key == argument.name) {
            // Integer is given the 32-bit range to check the value against, so the cast loses
            // nothing.
            in.*argument.member =
                static_cast<int32_t>(reader.Integer(value, key, RangeOf(FieldType::I32)));
            return;
        }
    }
    for (const auto &argument : UnsignedArguments) {
        if (key == argument.name) {
            in.*argument.member =
                static_cast<uint32_t>(reader.Integer(value, key, RangeOf(FieldType::U32)));
            return;
        }
    }
    for (const auto &argument : TextArguments) {
        if (key == argument.name) {
            if (value.is_null())
                in.*argument.member = std::nullopt;
            else
                in.*argument.member = reader.Text(value, key, FileNameRoom);
            return;
        }
    }
    reader.UnknownField("", key);
}

} // namespace

kvpropst::BuilderInputs BuildDescription::Inputs() const {
    kvpropst::BuilderInputs result = inputs;
    for (size_t i = 0; i < streams.size(); ++i) {
        // A stream that is there but empty gives an empty span, not nullopt, so the two stay
        // apart. The spans are valid while this description lives and its streams are not changed.
        if (streams[i])
            result.sources[i] = std::span<const uint8_t>(*streams[i]);
        else
            result.sources[i] = std::nullopt;
    }
    return result;
}

BuildDescription BuildFromJson(std::string_view text, const std::string &source) {
    const Reader reader(source, text);
    const json root = ParseJsonText(text, source);
    reader.Object(root, "");
    BuildDescription build;
    for (const auto &[key, value] : root.items())
        ReadBuildKey(reader, key, value, build);
    // Presence is checked after the loop, so a wrong field is reported before a missing one.
    if (!root.contains("shotRecord"))
        reader.Fail("", "missing field \"shotRecord\"");
    if (!root.contains("modelName"))
        reader.Fail("", "missing field \"modelName\"");
    return build;
}

} // namespace kvtool
