#include "explain.h"

#include "imageprop/exposure_tables.h"
#include "json_output.h"
#include "stream_entries.h"
#include "terminal_text.h"
#include "visible_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace kvtool {

namespace {

using kvx::PropTag;
using nlohmann::ordered_json;

// Where a value came from: a payload field of the entry the builder found
// for its tag, or an input of the description.
struct Origin {
    std::string input; // empty for a payload field
    FoundEntry found{};
    const kvx::PayloadField *field = nullptr;
    int item = -1;      // which value of a field of several
    uint32_t value = 0; // a payload field's first value; 0 without one
};

struct Explanation {
    std::vector<Origin> from;
    std::string note; // how the value follows from them, or why there is none
};

struct Context {
    const kvpropst::BuilderInputs &in;
    const SourceEntries &sources;
};

Origin Input(std::string name) { return Origin{std::move(name), {}, nullptr, -1, 0}; }

std::string SourceName(int source) { return "source" + std::to_string(source); }

// The payload field at `offset` of the entry the builder finds for `tag`;
// nothing, with the reason added to `why`, when it reads no value there.
std::optional<Origin> Payload(const Context &context, PropTag tag, size_t offset,
                              std::string *why = nullptr) {
    const auto say = [&](const std::string &reason) {
        if (why && why->find(reason) == std::string::npos)
            *why += (why->empty() ? "" : "; ") + reason;
    };
    const std::optional<FoundEntry> found = FindFirst(context.sources, tag);
    const std::string name = "tag " + std::to_string(tag);
    if (!found) {
        say("no stream holds " + name);
        return std::nullopt;
    }
    const std::string where =
        SourceName(found->source) + " " + name + " at " + std::to_string(found->entry->offset);
    if (found->entry->payload.empty()) {
        say(where + " is empty");
        return std::nullopt;
    }
    const std::vector<FieldReading> readings = ReadFields(*found->entry);
    const auto reading = std::find_if(readings.begin(), readings.end(), [&](const FieldReading &r) {
        return r.field->offset == offset;
    });
    if (reading == readings.end())
        return std::nullopt;
    if (!reading->notRead.empty()) {
        say(where + ": " + BytesText(*reading->field) + " not read, " + reading->notRead);
        return std::nullopt;
    }
    const uint32_t value = reading->values.empty() ? 0 : reading->values.front().integer;
    return Origin{{}, *found, reading->field, -1, value};
}

Explanation None(std::string why) { return {{}, "none: " + why}; }

Explanation FromPayload(const Context &context, PropTag tag, size_t offset) {
    std::string why;
    if (auto origin = Payload(context, tag, offset, &why))
        return {{*origin}, {}};
    return None(why);
}

bool ExposureGiven(const Context &context) { return context.in.exposureRecord.has_value(); }

// The rules of the builder's steps, by the fields they fill.
Explanation ExplainFileNames(const Context &context, std::string_view field) {
    const kvpropst::BuilderInputs &in = context.in;
    if (field == "AltFileName")
        return in.altFileName ? Explanation{{Input("altFileName")}, {}}
                              : None("altFileName is null: all zero");
    if (in.fileName)
        return {{Input("fileName")}, {}};
    if (in.fileName2)
        return {{Input("fileName2")}, "fileName is null"};
    return None("fileName and fileName2 are null: all zero");
}

Explanation ExplainShotTime(const Context &context, std::string_view) {
    const kvpropst::BuilderInputs &in = context.in;
    if (!in.imageRecord || in.imageRecord->Kind != kvx::TimeFromArguments)
        return {{Input("shotRecord.ShotTime")}, {}};
    const std::string kind = "imageRecord.Kind is 2";
    if (in.time1 == 0 && in.time2 == 0)
        return {{}, "not written: " + kind + " and time1 and time2 are 0"};
    Origin origin = Input(in.time1 != 0 ? "time1" : "time2");
    const int32_t time = in.time1 != 0 ? in.time1 : in.time2;
    std::string note = kind + (in.time1 != 0 ? "" : ", time1 is 0");
    if (time == -1)
        note += "; -1: the date is unknown, 31 December 2035 23:00 local time";
    return {{origin}, note};
}

Explanation ExplainShootingMode(const Context &context, std::string_view) {
    const std::optional<FoundEntry> stitch = FindFirst(context.sources, kvx::StitchTag);
    if (stitch && !stitch->entry->payload.empty())
        return {{*Payload(context, kvx::StitchTag, 0)}, "32: a stitch-mode picture"};
    const kvpropst::BuilderInputs &in = context.in;
    if (in.movieRecord && in.movieRecord->Kind != kvx::NotAMovie)
        return {{Input("movieRecord.Kind")}, "48: a movie"};
    std::string why;
    auto scene = Payload(context, kvx::CameraSettingsTag, kvx::payload::SceneCode.offset, &why);
    const auto mode = Payload(context, kvx::ExposureModeTag, 0, &why);
    if (scene && scene->value == KVX_NONE16) {
        why += (why.empty() ? "" : "; ") + std::string("tag 10's scene code 65535 says no scene");
        scene.reset();
    }
    if (scene) {
        if (!mode || mode->value == 0 || mode->value == KVX_NONE16) {
            Explanation result{{*scene}, "100 + the scene code"};
            if (mode)
                result.from.push_back(*mode);
            return result;
        }
        return {{*mode},
                "tag 19's exposure mode, neither 0 nor 65535, wins over tag 10's scene code"};
    }
    if (mode)
        return {{*mode}, {}};
    return None("no stream gives tag 3, 19 or a scene code of tag 10: " + why);
}

Explanation ExplainShutter(const Context &context, std::string_view) {
    if (!ExposureGiven(context))
        return None("no exposureRecord");
    if (context.in.exposureRecord->Tv == 100.0f)
        return None("exposureRecord.Tv is 100: not given");
    std::string why;
    if (auto time = Payload(context, kvx::ShutterTimeTag, 0, &why))
        return {{*time}, "the exposure time of tag 17, whatever Tv is"};
    return {{Input("exposureRecord.Tv")}, "the table text of Tv; " + why};
}

Explanation ExplainAperture(const Context &context, std::string_view) {
    if (!ExposureGiven(context))
        return None("no exposureRecord");
    if (context.in.exposureRecord->Av == -1.0f)
        return None("exposureRecord.Av is -1: not given");
    Explanation result{{Input("exposureRecord.Av")}, {}};
    const bool capped =
        context.in.imageRecord &&
        std::any_of(std::begin(kvx::ApertureModelCaps), std::end(kvx::ApertureModelCaps),
                    [&](const kvx::ApertureModelCap &cap) {
                        return kvx::EqualsIgnoringCase(context.in.modelName, cap.modelName);
                    });
    if (capped) {
        result.from.push_back(Input("modelName"));
        result.note = "a model with its own text at the widest apertures; the streams do not count";
        return result;
    }
    // The size field decides whether the F-number counts.
    if (auto size = Payload(context, kvx::LensInfoTag, kvx::payload::LensInfoSize.offset))
        result.from.push_back(*size);
    const auto fNumber = Payload(context, kvx::LensInfoTag, kvx::payload::FNumberTenths.offset);
    if (!fNumber || fNumber->value == 0) {
        if (fNumber)
            result.from.push_back(*fNumber);
        result.note = "the table text of Av: tag 24 gives no F-number";
        return result;
    }
    std::vector<Origin> bounds;
    uint32_t lower = 0;
    uint32_t upper = 0;
    if (auto bound = Payload(context, kvx::ApertureRangeTag, kvx::payload::ApertureLower.offset))
        lower = bound->value, bounds.push_back(*bound);
    if (auto bound = Payload(context, kvx::ApertureRangeTag, kvx::payload::ApertureUpper.offset))
        upper = bound->value, bounds.push_back(*bound);
    const int32_t scaled = kvx::ScaleApexValue(context.in.exposureRecord->Av);
    if (scaled <= static_cast<int32_t>(lower) || scaled >= static_cast<int32_t>(upper)) {
        result.from.push_back(*fNumber);
        result.from.insert(result.from.end(), bounds.begin(), bounds.end());
        result.note = "tag 24's F-number: Av is not inside tag 26's range (0 to 0 without it)";
        return result;
    }
    result.from.erase(result.from.begin() + 1, result.from.end());
    result.from.insert(result.from.end(), bounds.begin(), bounds.end());
    result.note = "the table text of Av, which is inside tag 26's range";
    return result;
}

Explanation ExplainExposureComp(const Context &context, std::string_view) {
    if (!ExposureGiven(context))
        return None("no exposureRecord");
    if (std::trunc(static_cast<double>(context.in.exposureRecord->ExpComp)) == 100.0)
        return None("exposureRecord.ExpComp has the whole part 100: not given");
    return {{Input("exposureRecord.ExpComp")}, {}};
}

Explanation ExplainIso(const Context &context, std::string_view) {
    std::string why;
    if (auto speed = Payload(context, kvx::IsoSpeedTag, 0, &why))
        return {{*speed}, "IsoKind 0: an ISO speed"};
    if (auto code = Payload(context, kvx::CameraSettingsTag, kvx::payload::IsoCode.offset, &why))
        return {{*code}, "IsoKind 1: a speed code"};
    return None(why);
}

// The lens's two ends; `end` is the end's offset, or nothing for the lens
// as a whole. Without a lens, why: none, with the divisor if it is 0.
Explanation LensEnds(const Context &context, std::optional<size_t> end, bool &given) {
    std::string why;
    const auto to = Payload(context, kvx::LensTag, kvx::payload::LensShownSecond.offset, &why);
    const auto from = Payload(context, kvx::LensTag, kvx::payload::LensShownFirst.offset, &why);
    const auto divisor = Payload(context, kvx::LensTag, kvx::payload::LensUnitsPerMm.offset, &why);
    given = false;
    if (!to || !from || !divisor)
        return None(why);
    if (divisor->value == 0)
        return {{*divisor}, "none: tag 20's divisor is 0"};
    given = true;
    Explanation result;
    if (end)
        result.from.push_back(*end == kvx::payload::LensShownSecond.offset ? *to : *from);
    result.from.push_back(*divisor);
    result.note = "in tenths of a millimetre, rounded";
    return result;
}

Explanation ExplainLens(const Context &context, std::string_view field) {
    bool given = false;
    return LensEnds(context,
                    field.starts_with("LensTo") ? kvx::payload::LensShownSecond.offset
                                                : kvx::payload::LensShownFirst.offset,
                    given);
}

Explanation ExplainFocalLength(const Context &context, std::string_view) {
    bool given = false;
    Explanation lens = LensEnds(context, std::nullopt, given);
    if (!given)
        return {lens.from, lens.note + ", and so the focal length"};
    std::string why;
    const auto units = Payload(context, kvx::FocalLengthTag, kvx::payload::FocalUnits.offset, &why);
    const auto perMm =
        Payload(context, kvx::FocalLengthTag, kvx::payload::FocalUnitsPerMm.offset, &why);
    if (units && perMm && perMm->value != 0)
        return {{*units, *perMm}, "in tenths of a millimetre, rounded"};
    // A divisor of 0 leaves the focal length to tag 4.
    std::vector<Origin> from;
    if (perMm && perMm->value == 0)
        from.push_back(*perMm), why = "tag 8's divisor is 0";
    if (auto length =
            Payload(context, kvx::FocalLength32Tag, kvx::payload::FocalLength32.offset, &why)) {
        from.insert(from.begin(), *length);
        return {from, "in tenths of a millimetre, rounded; " + why};
    }
    return {from, "none: " + why};
}

Explanation ExplainZoomRatio(const Context &context, std::string_view field) {
    const size_t offset = field == "DigitalZoomDivisor" ? kvx::payload::ZoomDivisor.offset
                                                        : kvx::payload::ZoomDividend.offset;
    std::string why;
    const auto size = Payload(context, kvx::LensInfoTag, kvx::payload::LensInfoSize.offset);
    if (auto origin = Payload(context, kvx::LensInfoTag, offset, &why))
        return {{*size, *origin}, "the record's size says it holds the value"};
    // In a payload long enough, a size too small says the record does not
    // hold the value.
    std::vector<Origin> from;
    if (size && size->found.entry->payload.size() >= kvx::payload::ZoomRatioLength)
        from.push_back(*size);
    return {from, "not written, so as the caller's record had it: " + why};
}

Explanation ExplainPictureSize(const Context &context, std::string_view field) {
    const kvpropst::BuilderInputs &in = context.in;
    const std::string name = field == "ImageWidth" ? "Width" : "Height";
    if (in.movieRecord && (!in.imageRecord || in.movieRecord->Kind == kvx::MovieFromMovieSide))
        return {{Input("movieRecord." + name)},
                in.imageRecord ? "movieRecord.Kind is 10" : "no imageRecord"};
    if (in.imageRecord)
        return {{Input("imageRecord." + name)}, {}};
    return None("no imageRecord or movieRecord: 0");
}

// The flash fields, which the streams give only when the flash fired.
Explanation ExplainFlash(const Context &context, std::string_view field) {
    if (!ExposureGiven(context))
        return None("no exposureRecord");
    const float value = context.in.exposureRecord->FlashValue;
    if (value == -1.0f)
        return None("exposureRecord.FlashValue is -1: not known");
    if (field == "FlashFired")
        return {{Input("exposureRecord.FlashValue")}, value == 0.0f ? "0: not fired" : "fired"};
    if (value == 0.0f)
        return None("the flash did not fire (exposureRecord.FlashValue is 0)");
    if (field == "FlashMode")
        return FromPayload(context, kvx::FlashModeTag, 0);
    if (field == "FlashCompString")
        return FromPayload(context, kvx::FlashCompTag, 0);
    return FromPayload(context, kvx::FlashDetailTag, 0);
}

Explanation ExplainAfMode(const Context &context, std::string_view) {
    std::string why;
    // Tag 24's 65535 leaves the AF mode to tag 18.
    std::vector<Origin> from;
    if (auto second =
            Payload(context, kvx::LensInfoTag, kvx::payload::AfModeSecondKind.offset, &why)) {
        if (second->value != KVX_NONE16)
            return {{*second}, "AfModeKind 1: the second kind"};
        from.push_back(*second);
        why = "tag 24 gives 65535";
    }
    if (auto first = Payload(context, kvx::AfModeTag, 0, &why)) {
        from.insert(from.begin(), *first);
        return {from, "AfModeKind 0: the first kind; " + why};
    }
    return {from, "none: " + why};
}

bool MovieSide(const Context &context) {
    return context.in.movieRecord && context.in.movieRecord->Kind == kvx::MovieFromMovieSide;
}

Explanation ExplainFileSize(const Context &context, std::string_view) {
    if (MovieSide(context))
        return {{Input("movieFileSize")}, "movieRecord.Kind is 10"};
    if (context.in.imageRecord)
        return {{Input("imageFileSize")}, {}};
    return None("no imageRecord: 0");
}

// Whether DirNumber and FileNumber number the picture, and why.
bool Numbered(const Context &context, std::string &why) {
    const kvpropst::BuilderInputs &in = context.in;
    if (!in.imageRecord) {
        why =
            in.movieRecord ? "a movieRecord without imageRecord" : "no imageRecord or movieRecord";
        return in.movieRecord.has_value();
    }
    if (MovieSide(context)) {
        why = "movieRecord.Kind is 10";
        return true;
    }
    const uint8_t kind = in.imageRecord->Kind;
    why = "imageRecord.Kind is " + std::to_string(kind);
    return std::find(std::begin(kvx::NumberedImages), std::end(kvx::NumberedImages), kind) !=
           std::end(kvx::NumberedImages);
}

Explanation ExplainNumbers(const Context &context, std::string_view field) {
    std::string why;
    const bool numbered = Numbered(context, why);
    if (field == "SerialNumber") {
        if (context.in.imageRecord && !numbered)
            return {{Input("shotRecord.SerialNumber")}, why};
        return None(numbered ? why + ": numbered by dirNumber and fileNumber" : why);
    }
    if (!numbered)
        return None(why);
    return {{Input(field == "DirNumber" ? "dirNumber" : "fileNumber")}, why + "; low 16 bits"};
}

Explanation ExplainCustomFunctions(const Context &context, std::string_view field) {
    std::string why;
    auto functions =
        Payload(context, kvx::CustomFunctionsTag, kvx::payload::CustomFunctions.offset, &why);
    if (!functions)
        return None(why);
    if (field == "CustomFuncHeading")
        return {{*functions}, "0 when a function is set, else 65535"};
    functions->item = std::stoi(std::string(field.substr(field.find('[') + 1)));
    return {{*functions}, "the low 8 bits; 65535: not set"};
}

Explanation ExplainDriveMode(const Context &context, std::string_view) {
    if (!ExposureGiven(context))
        return None("no exposureRecord");
    std::string why;
    const auto code = Payload(context, kvx::DriveTag, 0, &why);
    if (!code)
        return None(why);
    if (context.in.exposureRecord->SelfTimer != 0)
        return {{Input("exposureRecord.SelfTimer"), *code}, "2: the self-timer, whatever the code"};
    if (code->value >= std::size(kvx::DriveModeOfCode))
        return {{*code}, "none: code " + std::to_string(code->value) + " has no drive mode"};
    return {{*code}, {}};
}

Explanation ExplainOwner(const Context &context, std::string_view) {
    if (std::strcmp(context.in.modelName.c_str(), kvx::ModelWithoutOwner) == 0)
        return {{Input("modelName")}, "all zero: the one model whose owner is never copied"};
    return {{Input("shotRecord.OwnerName")}, {}};
}

Explanation ExplainMovie(const Context &context, std::string_view field) {
    const kvpropst::BuilderInputs &in = context.in;
    if (!in.movieRecord || in.movieRecord->Kind == kvx::NotAMovie)
        return None(in.movieRecord ? "movieRecord.Kind is 0: not a movie" : "no movieRecord");
    if (field == "IsMovie")
        return {{Input("movieRecord.Kind")}, {}};
    if (field == "FrameRate")
        return {{Input("movieRecord.FrameRate")}, {}};
    return {{Input("movieRecord.FrameCount"), Input("movieRecord.FrameRate")},
            "the length, whole seconds and tenths cut"};
}

Explanation ExplainMacro(const Context &context, std::string_view) {
    if (!ExposureGiven(context))
        return {{}, "not written, so as the caller's record had it: no exposureRecord"};
    if (context.in.exposureRecord->MacroFlag == 255)
        return None("exposureRecord.MacroFlag is 255: not given");
    return {{Input("exposureRecord.MacroFlag")}, {}};
}

Explanation ExplainBodyNumber(const Context &context, std::string_view) {
    return FromPayload(context, kvx::BodyNumberTag, 0);
}

// A field read from one payload field, whenever its tag has it.
template <PropTag Tag, size_t Offset>
Explanation ExplainTag(const Context &context, std::string_view) {
    return FromPayload(context, Tag, Offset);
}

using Rule = Explanation (*)(const Context &, std::string_view);

struct ExplainedField {
    std::string name;
    std::function<FieldValue(const ImageProp &)> value;
    Rule rule;
};

// The record is packed: a field is copied out, never read where it lies.
template <typename T> ExplainedField Number(std::string name, T ImageProp::*member, Rule rule) {
    return {std::move(name),
            [member](const ImageProp &r) {
                T value;
                std::memcpy(&value, &(r.*member), sizeof value);
                return FieldValue{value, {}};
            },
            rule};
}

template <size_t N> ExplainedField Text(std::string name, char (ImageProp::*member)[N], Rule rule) {
    return {std::move(name),
            [member](const ImageProp &r) {
                const char *text = r.*member;
                return FieldValue{std::nullopt, std::string(text, strnlen(text, N))};
            },
            rule};
}

// The fields of ImageProp in the record's order, CustomFunc by element.
std::vector<ExplainedField> ImagePropFields() {
    using P = ImageProp;
    constexpr auto Metering = ExplainTag<kvx::CameraSettingsTag, kvx::payload::MeteringMode.offset>;
    std::vector<ExplainedField> fields = {
        Text("AltFileName", &P::AltFileName, ExplainFileNames),
        Text("FileName", &P::FileName, ExplainFileNames),
        Text("ModelName", &P::ModelName,
             [](const Context &, std::string_view) {
                 return Explanation{{Input("modelName")}, {}};
             }),
        Number("ShotTime", &P::ShotTime, ExplainShotTime),
        Number("ShootingMode", &P::ShootingMode, ExplainShootingMode),
        Text("TvString", &P::TvString, ExplainShutter),
        Text("AvString", &P::AvString, ExplainAperture),
        Number("MeteringMode", &P::MeteringMode, Metering),
        Text("ExpCompString", &P::ExpCompString, ExplainExposureComp),
        Text("BracketString", &P::BracketString,
             ExplainTag<kvx::BracketTag, kvx::payload::BracketStep.offset>),
        Number("IsoKind", &P::IsoKind, ExplainIso),
        Number("Iso", &P::Iso, ExplainIso),
        Number("LensToWhole", &P::LensToWhole, ExplainLens),
        Number("LensToTenths", &P::LensToTenths, ExplainLens),
        Number("LensFromWhole", &P::LensFromWhole, ExplainLens),
        Number("LensFromTenths", &P::LensFromTenths, ExplainLens),
        Number("FocalWhole", &P::FocalWhole, ExplainFocalLength),
        Number("FocalTenths", &P::FocalTenths, ExplainFocalLength),
        Number("DigitalZoomMode", &P::DigitalZoomMode,
               ExplainTag<kvx::CameraSettingsTag, kvx::payload::DigitalZoomMode.offset>),
        Number("DigitalZoomDivisor", &P::DigitalZoomDivisor, ExplainZoomRatio),
        Number("DigitalZoomDividend", &P::DigitalZoomDividend, ExplainZoomRatio),
        Number("ImageWidth", &P::ImageWidth, ExplainPictureSize),
        Number("ImageHeight", &P::ImageHeight, ExplainPictureSize),
        Number("ImageQuality", &P::ImageQuality, ExplainTag<kvx::ImageQualityTag, 0>),
        Number("FlashFired", &P::FlashFired, ExplainFlash),
        Text("FlashCompString", &P::FlashCompString, ExplainFlash),
        Number("FlashMode", &P::FlashMode, ExplainFlash),
        Number("FlashSync", &P::FlashSync, ExplainFlash),
        Number("WhiteBalance", &P::WhiteBalance, ExplainTag<kvx::WhiteBalanceTag, 0>),
        Number("AfModeKind", &P::AfModeKind, ExplainAfMode),
        Number("AfMode", &P::AfMode, ExplainAfMode),
        Number("AfPoint", &P::AfPoint, ExplainTag<kvx::AfPointTag, 0>),
        Number("Contrast", &P::Contrast,
               ExplainTag<kvx::CameraSettingsTag, kvx::payload::Contrast.offset>),
        Number("Sharpness", &P::Sharpness,
               ExplainTag<kvx::CameraSettingsTag, kvx::payload::Sharpness.offset>),
        Number("Saturation", &P::Saturation,
               ExplainTag<kvx::CameraSettingsTag, kvx::payload::Saturation.offset>),
        Number("FileSize", &P::FileSize, ExplainFileSize),
        Number("SerialNumber", &P::SerialNumber, ExplainNumbers),
        Number("DirNumber", &P::DirNumber, ExplainNumbers),
        Number("FileNumber", &P::FileNumber, ExplainNumbers),
        Number("CustomFuncHeading", &P::CustomFuncHeading, ExplainCustomFunctions),
    };
    for (size_t k = 0; k < std::size(P{}.CustomFunc); ++k) {
        fields.push_back({"CustomFunc[" + std::to_string(k) + "]",
                          [k](const ImageProp &r) {
                              uint16_t value;
                              std::memcpy(&value, &r.CustomFunc[k], sizeof value);
                              return FieldValue{value, {}};
                          },
                          ExplainCustomFunctions});
    }
    const std::vector<ExplainedField> rest = {
        Number("DriveMode", &P::DriveMode, ExplainDriveMode),
        Text("OwnerName", &P::OwnerName, ExplainOwner),
        Number("HasBodyNumber", &P::HasBodyNumber, ExplainBodyNumber),
        Number("BodyNumber", &P::BodyNumber, ExplainBodyNumber),
        Number("ImageStabilizer", &P::ImageStabilizer,
               ExplainTag<kvx::LensInfoTag, kvx::payload::Stabilizer.offset>),
        Number("IsMovie", &P::IsMovie, ExplainMovie),
        Number("MovieSeconds", &P::MovieSeconds, ExplainMovie),
        Number("MovieTenths", &P::MovieTenths, ExplainMovie),
        Number("FrameRate", &P::FrameRate, ExplainMovie),
        Number("FlashType", &P::FlashType, ExplainFlash),
        Number("Macro", &P::Macro, ExplainMacro),
        Number("Landscape", &P::Landscape, ExplainTag<kvx::LandscapeTag, 0>),
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

PayloadBytes BytesOf(const Origin &origin) {
    const kvx::PayloadField &field = *origin.field;
    const uint32_t width = kvx::WidthOf(field.type);
    uint32_t start = field.offset;
    uint32_t length = width * field.count;
    if (origin.item >= 0)
        start += width * static_cast<uint32_t>(origin.item), length = width;
    return {origin.found.source, origin.found.entry->offset, field.tag, start, length};
}

std::string ByteRange(const PayloadBytes &bytes) {
    return std::to_string(bytes.start) + "-" + std::to_string(bytes.start + bytes.length - 1);
}

// "source3 tag 20 at 40: bytes 0-1, 4-5", the bytes of one entry together,
// and the inputs' names.
std::string OriginsText(const std::vector<FieldOrigin> &origins) {
    std::string text;
    const PayloadBytes *previous = nullptr;
    for (const FieldOrigin &origin : origins) {
        if (!origin.bytes) {
            text += (text.empty() ? "" : "; ") + origin.input;
            previous = nullptr;
            continue;
        }
        const PayloadBytes &bytes = *origin.bytes;
        if (previous != nullptr && previous->source == bytes.source &&
            previous->entryOffset == bytes.entryOffset) {
            text += ", " + ByteRange(bytes);
            continue;
        }
        text += (text.empty() ? "" : "; ") + SourceName(bytes.source) + " tag " +
                std::to_string(bytes.tag) + " at " + std::to_string(bytes.entryOffset) +
                (bytes.length == 0 ? ": present" : ": bytes " + ByteRange(bytes));
        previous = &bytes;
    }
    return text;
}

ordered_json OriginJson(const FieldOrigin &origin) {
    if (!origin.bytes)
        return {{"input", origin.input}};
    const PayloadBytes &bytes = *origin.bytes;
    return {{"source", bytes.source},
            {"entry", bytes.entryOffset},
            {"tag", bytes.tag},
            {"offset", bytes.start},
            {"length", bytes.length}};
}

std::string ShownValue(const FieldValue &value) {
    return value.number ? std::to_string(*value.number) : Visible(value.text, ShownOn::Terminal);
}

std::string ShownFrom(const FieldExplanation &line) {
    const std::string text = OriginsText(line.from);
    if (line.note.empty())
        return text;
    return text.empty() ? line.note : text + " (" + line.note + ")";
}

} // namespace

std::vector<FieldExplanation> Explain(const BuildDescription &build, const ImageProp &record) {
    SourceEntries sources;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (build.streams[i])
            sources[i] = ReadEntries(
                std::string_view(reinterpret_cast<const char *>(build.streams[i]->data()),
                                 build.streams[i]->size()));
    }
    const Context context{build.inputs, sources};
    std::vector<FieldExplanation> lines;
    for (const ExplainedField &field : ImagePropFields()) {
        const Explanation explanation = field.rule(context, field.name);
        FieldExplanation line{field.name, field.value(record), {}, explanation.note};
        for (const Origin &origin : explanation.from) {
            if (origin.input.empty())
                line.from.push_back({BytesOf(origin), {}});
            else
                line.from.push_back({std::nullopt, origin.input});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void PrintExplanation(std::ostream &out, const std::vector<FieldExplanation> &lines,
                      OutputFormat format) {
    if (format == OutputFormat::Json) {
        ordered_json fields = ordered_json::array();
        for (const FieldExplanation &line : lines) {
            ordered_json from = ordered_json::array();
            for (const FieldOrigin &origin : line.from)
                from.push_back(OriginJson(origin));
            ordered_json item = {{"field", line.field}};
            if (line.value.number)
                item["value"] = *line.value.number;
            else
                item["value"] = line.value.text;
            item["from"] = from;
            if (!line.note.empty())
                item["note"] = line.note;
            fields.push_back(item);
        }
        out << JsonDocument(ordered_json{{"fields", fields}}) << '\n';
        return;
    }
    std::vector<std::string> values;
    size_t fieldWidth = 0;
    size_t valueWidth = 0;
    for (const FieldExplanation &line : lines) {
        values.push_back(ShownValue(line.value));
        fieldWidth = std::max(fieldWidth, DisplayWidth(line.field));
        valueWidth = std::max(valueWidth, DisplayWidth(values.back()));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        out << ToTerminal(Padded(lines[i].field, fieldWidth) + "  " +
                          Padded(values[i], valueWidth) + "  " + ShownFrom(lines[i]))
            << '\n';
    }
}

} // namespace kvtool
