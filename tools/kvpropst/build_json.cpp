/*
 * Turns a JSON object into a BuildDescription, the inputs of one ImageProp build. The form that
 * takes text parses it and hands over to the form for parsed JSON, which sends each key through
 * ReadBuildKey and then checks that the required keys were there. Records, numbers and texts land
 * in `inputs`, but stream bytes land in `streams`. A caller therefore needs Inputs() to get inputs
 * whose sources point at those bytes.
 */
#include "build_json.h"

#include "json_reader.h"
#include "json_text.h"
#include "record_tables.h"
#include "stream_json.h"

#include <cstddef>

namespace kvtool {

namespace {

using nlohmann::json;

// `record` comes in holding the not-given values, so a field that the JSON leaves out keeps its
// not-given value. CheckFields comes last because it looks at the filled record.
template <typename T, size_t N>
T ReadRecord(const Reader &reader, const json &value, const std::string &path, T record,
             const std::array<Field, N> &fields) {
    reader.ApplyFields(value, path, fields, &record);
    records::CheckFields(reader, path, record);
    return record;
}

template <typename T, size_t N>
std::optional<T> OptionalRecord(const Reader &reader, const json &value, const std::string &path,
                                T record, const std::array<Field, N> &fields) {
    if (value.is_null())
        return std::nullopt;
    return ReadRecord(reader, value, path, record, fields);
}

void ReadBuildKey(const Reader &reader, const std::string &key, const json &value,
                  BuildDescription &build) {
    kvpropst::BuilderInputs &in = build.inputs;
    if (key == "shotRecord") {
        // Null is an error here, while for the other records it means that none is given.
        if (value.is_null())
            reader.Fail(key, "shotRecord must be given");
        in.shotRecord =
            ReadRecord(reader, value, key, records::NotGivenShotRecord(), records::ShotRecordJson);
        return;
    }
    if (key == "modelName") {
        in.modelName = reader.Text(value, key, records::ModelNameRoom);
        return;
    }
    if (key == "exposureRecord") {
        in.exposureRecord = OptionalRecord(reader, value, key, records::NotGivenExposureRecord(),
                                           records::ExposureRecordJson);
        return;
    }
    if (key == "imageRecord") {
        in.imageRecord = OptionalRecord(reader, value, key, records::NotGivenImageRecord(),
                                        records::ImageRecordJson);
        return;
    }
    if (key == "movieRecord") {
        in.movieRecord = OptionalRecord(reader, value, key, records::NotGivenMovieRecord(),
                                        records::MovieRecordJson);
        return;
    }
    // The position of the name picks the stream, so SourceNames must keep the order of the
    // sources. Null leaves the stream unset.
    for (size_t i = 0; i < records::SourceNames.size(); ++i) {
        if (key == records::SourceNames[i]) {
            if (!value.is_null())
                build.streams[i] = ReadStream(reader, value, key);
            return;
        }
    }
    for (const auto &argument : records::SignedArguments) {
        if (key == argument.name) {
            in.*argument.member =
                static_cast<int32_t>(reader.Integer(value, key, RangeOf(FieldType::I32)));
            return;
        }
    }
    for (const auto &argument : records::UnsignedArguments) {
        if (key == argument.name) {
            in.*argument.member =
                static_cast<uint32_t>(reader.Integer(value, key, RangeOf(FieldType::U32)));
            return;
        }
    }
    for (const auto &argument : records::TextArguments) {
        if (key == argument.name) {
            // Null means no text at all, which is kept apart from an empty text.
            if (value.is_null())
                in.*argument.member = std::nullopt;
            else
                in.*argument.member = reader.Text(value, key, argument.room);
            return;
        }
    }
    reader.UnknownField("", key);
}

} // namespace

kvpropst::BuilderInputs BuildDescription::Inputs() const {
    kvpropst::BuilderInputs result = inputs;
    // Each source is set anew from `streams`: a stream of no bytes becomes an empty span, a
    // missing one nullopt. The spans hold only while this description lives and its streams stay
    // unchanged.
    for (size_t i = 0; i < streams.size(); ++i) {
        if (streams[i])
            result.sources[i] = std::span<const uint8_t>(*streams[i]);
        else
            result.sources[i] = std::nullopt;
    }
    return result;
}

BuildDescription BuildFromJson(std::string_view text, const std::string &source) {
    return BuildFromJson(ParseJsonText(text, source), Reader(source, text));
}

BuildDescription BuildFromJson(const json &root, const Reader &reader) {
    reader.Object(root, "");
    BuildDescription build;
    for (const auto &[key, value] : root.items())
        ReadBuildKey(reader, key, value, build);
    // Only the presence of the key counts here; a null value was dealt with when its key was read.
    for (std::string_view required : records::RequiredInputs) {
        if (!root.contains(required))
            reader.Fail("", "missing field " + Quoted(required));
    }
    return build;
}

} // namespace kvtool
