/*
 * Turns a JSON object into an ImageProp record. It starts from a record whose fields mean "no
 * value", then overwrites the ones the JSON names, so a short description still gives a complete
 * record. A table of names, offsets, types and text sizes drives the scalar and text fields, while
 * CustomFunc, being an array, is read by hand afterwards. The text overload parses and then hands
 * over to the overload that takes parsed JSON, and both report errors through a Reader built on
 * the source name and text.
 */
#include "image_json.h"

#include "json_text.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace kvtool {

namespace {

using nlohmann::json;

// Every field but Reserved, which no caller sets, and CustomFunc, a list.
constexpr std::array ImageFields{
    Field{"AltFileName", offsetof(ImageProp, AltFileName), FieldType::Text,
          sizeof(ImageProp::AltFileName)},
    Field{"FileName", offsetof(ImageProp, FileName), FieldType::Text, sizeof(ImageProp::FileName)},
    Field{"ModelName", offsetof(ImageProp, ModelName), FieldType::Text,
          sizeof(ImageProp::ModelName)},
    Field{"ShotTime", offsetof(ImageProp, ShotTime), FieldType::I32},
    Field{"ShootingMode", offsetof(ImageProp, ShootingMode), FieldType::U16},
    Field{"TvString", offsetof(ImageProp, TvString), FieldType::Text, sizeof(ImageProp::TvString)},
    Field{"AvString", offsetof(ImageProp, AvString), FieldType::Text, sizeof(ImageProp::AvString)},
    Field{"MeteringMode", offsetof(ImageProp, MeteringMode), FieldType::U16},
    Field{"ExpCompString", offsetof(ImageProp, ExpCompString), FieldType::Text,
          sizeof(ImageProp::ExpCompString)},
    Field{"BracketString", offsetof(ImageProp, BracketString), FieldType::Text,
          sizeof(ImageProp::BracketString)},
    Field{"IsoKind", offsetof(ImageProp, IsoKind), FieldType::U32},
    Field{"Iso", offsetof(ImageProp, Iso), FieldType::U16},
    Field{"LensToWhole", offsetof(ImageProp, LensToWhole), FieldType::U16},
    Field{"LensToTenths", offsetof(ImageProp, LensToTenths), FieldType::U16},
    Field{"LensFromWhole", offsetof(ImageProp, LensFromWhole), FieldType::U16},
    Field{"LensFromTenths", offsetof(ImageProp, LensFromTenths), FieldType::U16},
    Field{"FocalWhole", offsetof(ImageProp, FocalWhole), FieldType::U16},
    Field{"FocalTenths", offsetof(ImageProp, FocalTenths), FieldType::U16},
    Field{"DigitalZoomMode", offsetof(ImageProp, DigitalZoomMode), FieldType::U16},
    Field{"DigitalZoomDivisor", offsetof(ImageProp, DigitalZoomDivisor), FieldType::U16},
    Field{"DigitalZoomDividend", offsetof(ImageProp, DigitalZoomDividend), FieldType::U16},
    Field{"ImageWidth", offsetof(ImageProp, ImageWidth), FieldType::U16},
    Field{"ImageHeight", offsetof(ImageProp, ImageHeight), FieldType::U16},
    Field{"ImageQuality", offsetof(ImageProp, ImageQuality), FieldType::U16},
    Field{"FlashFired", offsetof(ImageProp, FlashFired), FieldType::U16},
    Field{"FlashCompString", offsetof(ImageProp, FlashCompString), FieldType::Text,
          sizeof(ImageProp::FlashCompString)},
    Field{"FlashMode", offsetof(ImageProp, FlashMode), FieldType::U16},
    Field{"FlashSync", offsetof(ImageProp, FlashSync), FieldType::U16},
    Field{"WhiteBalance", offsetof(ImageProp, WhiteBalance), FieldType::U16},
    Field{"AfModeKind", offsetof(ImageProp, AfModeKind), FieldType::U32},
    Field{"AfMode", offsetof(ImageProp, AfMode), FieldType::U16},
    Field{"AfPoint", offsetof(ImageProp, AfPoint), FieldType::U16},
    Field{"Contrast", offsetof(ImageProp, Contrast), FieldType::U16},
    Field{"Sharpness", offsetof(ImageProp, Sharpness), FieldType::U16},
    Field{"Saturation", offsetof(ImageProp, Saturation), FieldType::U16},
    Field{"FileSize", offsetof(ImageProp, FileSize), FieldType::U32},
    Field{"SerialNumber", offsetof(ImageProp, SerialNumber), FieldType::I32},
    Field{"DirNumber", offsetof(ImageProp, DirNumber), FieldType::U16},
    Field{"FileNumber", offsetof(ImageProp, FileNumber), FieldType::U16},
    Field{"CustomFuncHeading", offsetof(ImageProp, CustomFuncHeading), FieldType::U16},
    Field{"DriveMode", offsetof(ImageProp, DriveMode), FieldType::U16},
    Field{"OwnerName", offsetof(ImageProp, OwnerName), FieldType::Text,
          sizeof(ImageProp::OwnerName)},
    Field{"HasBodyNumber", offsetof(ImageProp, HasBodyNumber), FieldType::U32},
    Field{"BodyNumber", offsetof(ImageProp, BodyNumber), FieldType::U32},
    Field{"ImageStabilizer", offsetof(ImageProp, ImageStabilizer), FieldType::U16},
    Field{"IsMovie", offsetof(ImageProp, IsMovie), FieldType::U32},
    Field{"MovieSeconds", offsetof(ImageProp, MovieSeconds), FieldType::U16},
    Field{"MovieTenths", offsetof(ImageProp, MovieTenths), FieldType::U16},
    Field{"FrameRate", offsetof(ImageProp, FrameRate), FieldType::U16},
    Field{"FlashType", offsetof(ImageProp, FlashType), FieldType::U16},
    Field{"Macro", offsetof(ImageProp, Macro), FieldType::U16},
    Field{"Landscape", offsetof(ImageProp, Landscape), FieldType::U16},
};

// Every row without value but those that always show (file size, owner).
ImageProp DefaultImage() {
    using P = ImageProp;
    // Value-initialisation zeroes the whole record first, so texts start empty and whatever is not
    // set below stays 0: the 32-bit kinds and flags, the image size, FileNumber, the movie fields,
    // and the tenths and zoom ratio that accompany a "none" whole or mode.
    ImageProp record{};
    // These two are signed 32-bit fields, so they take -1 as "none" instead of the 16-bit marker;
    // the zero from initialisation would count as a value.
    record.ShotTime = -1;
    record.SerialNumber = -1;
    // The loop goes through pointers to members, so only uint16_t fields fit in the list. A new
    // 16-bit field whose 0 is a real setting has to be added here, or a description that omits it
    // will seem to have set it. Contrast, Sharpness and Saturation are left out because they need
    // a different marker.
    for (uint16_t P::*none : {&P::ShootingMode,
                              &P::MeteringMode,
                              &P::Iso,
                              &P::LensToWhole,
                              &P::LensFromWhole,
                              &P::FocalWhole,
                              &P::DigitalZoomMode,
                              &P::ImageQuality,
                              &P::FlashFired,
                              &P::FlashMode,
                              &P::FlashSync,
                              &P::WhiteBalance,
                              &P::AfMode,
                              &P::AfPoint,
                              &P::DirNumber,
                              &P::CustomFuncHeading,
                              &P::DriveMode,
                              &P::ImageStabilizer,
                              &P::FlashType,
                              &P::Macro,
                              &P::Landscape})
        record.*none = KVX_NONE16;
    // 0xFFFF is "low" here.
    for (uint16_t P::*level : {&P::Contrast, &P::Sharpness, &P::Saturation})
        record.*level = 0x7FFF;
    // Every slot starts as "none", which is what lets a JSON list shorter than the array leave its
    // tail unset.
    for (uint16_t &setting : record.CustomFunc)
        setting = KVX_NONE16;
    return record;
}

} // namespace

// For callers that hold raw text. The text goes to the Reader as well as to the parser, so `text`
// must stay valid for the whole call.
ImageProp ImageFromJson(std::string_view text, const std::string &source) {
    return ImageFromJson(ParseJsonText(text, source), Reader(source, text));
}

// For callers that have already parsed the JSON, for instance as part of a larger document;
// `reader` should belong to the text that `root` came from. The defaults must be in place before
// any field is applied, since they would otherwise overwrite what the JSON set.
ImageProp ImageFromJson(const json &root, const Reader &reader) {
    ImageProp record = DefaultImage();
    // The empty string is the path prefix, as these fields sit at the top level. CustomFunc is
    // named separately because it has no row in the table and is handled below.
    reader.ApplyFields(root, "", ImageFields, &record, {"CustomFunc"});
    // The check has to come first: operator[] on a const json object requires the key to exist. A
    // key holding null still counts as present and goes on to Array.
    if (root.contains("CustomFunc")) {
        const json &list = reader.Array(root["CustomFunc"], "CustomFunc");
        // Taken from the array's own type, so the limit follows the struct if its length changes.
        constexpr size_t functions = std::size(ImageProp{}.CustomFunc);
        // The loop below writes by index with no bound of its own, so this test is what keeps it
        // inside the array, and it relies on Fail not returning. A list of exactly `functions`
        // settings passes.
        if (list.size() > functions)
            reader.Fail("CustomFunc", "list of " + std::to_string(list.size()) +
                                          " settings is too long (at most " +
                                          std::to_string(functions) + ")");
        // Settings are matched by position: [1, 0] sets CustomFunc[0] to 1 and CustomFunc[1] to 0,
        // and the rest keep KVX_NONE16; an empty list changes nothing. The U16 range matters
        // because the cast alone would wrap silently, turning 65536 into 0.
        for (size_t i = 0; i < list.size(); ++i)
            record.CustomFunc[i] = static_cast<uint16_t>(
                reader.Integer(list[i], Item("CustomFunc", i), RangeOf(FieldType::U16)));
    }
    return record;
}

} // namespace kvtool
