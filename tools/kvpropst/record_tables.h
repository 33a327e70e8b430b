// The records' fields for the JSON form and the record files,
// made by common/generate_records.py from common/records.json: edit those.
#pragma once

#include "json_reader.h"
#include "kvpropst.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// clang-format off
namespace kvtool::records {

// The fields of ShootingPrm that JSON sets one by one.
inline constexpr std::array ShootingPrmJson{
    Field{"ModelName", offsetof(ShootingPrm, ModelName), FieldType::Text, sizeof(ShootingPrm::ModelName)},
    Field{"ImageQuality", offsetof(ShootingPrm, ImageQuality), FieldType::U8},
    Field{"RecordingFormat", offsetof(ShootingPrm, RecordingFormat), FieldType::U8},
    Field{"ImageSize", offsetof(ShootingPrm, ImageSize), FieldType::U8},
    Field{"FlashMode", offsetof(ShootingPrm, FlashMode), FieldType::U8},
    Field{"Beep", offsetof(ShootingPrm, Beep), FieldType::U8},
    Field{"ExposureMode", offsetof(ShootingPrm, ExposureMode), FieldType::U8},
    Field{"SceneMode", offsetof(ShootingPrm, SceneMode), FieldType::U8},
    Field{"DriveMode", offsetof(ShootingPrm, DriveMode), FieldType::U8},
    Field{"MeteringMode", offsetof(ShootingPrm, MeteringMode), FieldType::U8},
    Field{"FocusPoint", offsetof(ShootingPrm, FocusPoint), FieldType::U16},
    Field{"WhiteBalance", offsetof(ShootingPrm, WhiteBalance), FieldType::U8},
    Field{"AfMode", offsetof(ShootingPrm, AfMode), FieldType::U8},
    Field{"ParameterSelector", offsetof(ShootingPrm, ParameterSelector), FieldType::U16},
    Field{"ApertureCode", offsetof(ShootingPrm, ApertureCode), FieldType::U16},
    Field{"ShutterSpeedCode", offsetof(ShootingPrm, ShutterSpeedCode), FieldType::U16},
    Field{"ExposureComp", offsetof(ShootingPrm, ExposureComp), FieldType::U8},
    Field{"FlashExposureComp", offsetof(ShootingPrm, FlashExposureComp), FieldType::U8},
    Field{"Bracketing", offsetof(ShootingPrm, Bracketing), FieldType::U8},
    Field{"FocalLength", offsetof(ShootingPrm, FocalLength), FieldType::U16},
    Field{"LensFocalEnd1", offsetof(ShootingPrm, LensFocalEnd1), FieldType::U16},
    Field{"LensFocalEnd2", offsetof(ShootingPrm, LensFocalEnd2), FieldType::U16},
    Field{"FocalUnitsPerMm", offsetof(ShootingPrm, FocalUnitsPerMm), FieldType::U16},
    Field{"LastCustomFuncNumber", offsetof(ShootingPrm, LastCustomFuncNumber), FieldType::U16},
    Field{"LastCustomFuncSetting", offsetof(ShootingPrm, LastCustomFuncSetting), FieldType::U16},
    Field{"Contrast", offsetof(ShootingPrm, Contrast), FieldType::I32},
    Field{"Sharpness", offsetof(ShootingPrm, Sharpness), FieldType::I32},
    Field{"Saturation", offsetof(ShootingPrm, Saturation), FieldType::I32},
    Field{"OwnerName", offsetof(ShootingPrm, OwnerName), FieldType::Text, sizeof(ShootingPrm::OwnerName)},
    Field{"BodyNumber", offsetof(ShootingPrm, BodyNumber), FieldType::U32},
};

// The fields of ImageProp that JSON sets one by one.
inline constexpr std::array ImagePropJson{
    Field{"AltFileName", offsetof(ImageProp, AltFileName), FieldType::Text, sizeof(ImageProp::AltFileName)},
    Field{"FileName", offsetof(ImageProp, FileName), FieldType::Text, sizeof(ImageProp::FileName)},
    Field{"ModelName", offsetof(ImageProp, ModelName), FieldType::Text, sizeof(ImageProp::ModelName)},
    Field{"ShotTime", offsetof(ImageProp, ShotTime), FieldType::I32},
    Field{"ShootingMode", offsetof(ImageProp, ShootingMode), FieldType::U16},
    Field{"TvString", offsetof(ImageProp, TvString), FieldType::Text, sizeof(ImageProp::TvString)},
    Field{"AvString", offsetof(ImageProp, AvString), FieldType::Text, sizeof(ImageProp::AvString)},
    Field{"MeteringMode", offsetof(ImageProp, MeteringMode), FieldType::U16},
    Field{"ExpCompString", offsetof(ImageProp, ExpCompString), FieldType::Text, sizeof(ImageProp::ExpCompString)},
    Field{"BracketString", offsetof(ImageProp, BracketString), FieldType::Text, sizeof(ImageProp::BracketString)},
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
    Field{"FlashCompString", offsetof(ImageProp, FlashCompString), FieldType::Text, sizeof(ImageProp::FlashCompString)},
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
    Field{"OwnerName", offsetof(ImageProp, OwnerName), FieldType::Text, sizeof(ImageProp::OwnerName)},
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

// The fields of ShotRecord that JSON sets one by one.
inline constexpr std::array ShotRecordJson{
    Field{"ShotTime", offsetof(ShotRecord, ShotTime), FieldType::I32},
    Field{"SerialNumber", offsetof(ShotRecord, SerialNumber), FieldType::I32},
    Field{"OwnerName", offsetof(ShotRecord, OwnerName), FieldType::Text, sizeof(ShotRecord::OwnerName)},
};

// The fields of ExposureRecord that JSON sets one by one.
inline constexpr std::array ExposureRecordJson{
    Field{"Av", offsetof(ExposureRecord, Av), FieldType::F32},
    Field{"Tv", offsetof(ExposureRecord, Tv), FieldType::F32},
    Field{"ExpComp", offsetof(ExposureRecord, ExpComp), FieldType::F32},
    Field{"FlashValue", offsetof(ExposureRecord, FlashValue), FieldType::F32},
    Field{"SelfTimer", offsetof(ExposureRecord, SelfTimer), FieldType::U16},
    Field{"MacroFlag", offsetof(ExposureRecord, MacroFlag), FieldType::U8},
};

// The fields of ImageRecord that JSON sets one by one.
inline constexpr std::array ImageRecordJson{
    Field{"Kind", offsetof(ImageRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(ImageRecord, Width), FieldType::U16},
    Field{"Height", offsetof(ImageRecord, Height), FieldType::U16},
};

// The fields of MovieRecord that JSON sets one by one.
inline constexpr std::array MovieRecordJson{
    Field{"Kind", offsetof(MovieRecord, Kind), FieldType::U8},
    Field{"Width", offsetof(MovieRecord, Width), FieldType::U16},
    Field{"Height", offsetof(MovieRecord, Height), FieldType::U16},
    Field{"FrameRate", offsetof(MovieRecord, FrameRate), FieldType::U16},
    Field{"FrameCount", offsetof(MovieRecord, FrameCount), FieldType::U16},
};

// Custom-function numbers.
inline constexpr NarrowRange FunctionNumbers{1, 13, 65535, "no function"};

// ShotRecord with nothing given.
inline ShotRecord NotGivenShotRecord() {
    ShotRecord record{};
    record.SerialNumber = -1;
    return record;
}

// ExposureRecord with nothing given.
inline ExposureRecord NotGivenExposureRecord() {
    ExposureRecord record{};
    record.Av = -1.0f;
    record.Tv = 100.0f;
    record.ExpComp = 100.0f;
    record.FlashValue = -1.0f;
    record.MacroFlag = 255;
    return record;
}

// ImageRecord with nothing given.
inline ImageRecord NotGivenImageRecord() {
    ImageRecord record{};
    return record;
}

// MovieRecord with nothing given.
inline MovieRecord NotGivenMovieRecord() {
    MovieRecord record{};
    return record;
}

// The rules between ShootingPrm's fields, once they are all read.
inline void CheckFields(const Reader &reader, const std::string &path, const ShootingPrm &record) {
    reader.Narrow(Join(path, "LastCustomFuncNumber"), record.LastCustomFuncNumber, FunctionNumbers);
    if (record.FocalUnitsPerMm == 0 && (record.FocalLength != 65535 || record.LensFocalEnd1 != 65535 || record.LensFocalEnd2 != 65535))
        reader.Fail(Join(path, "FocalUnitsPerMm"), "must not be 0 when a focal length is given");
}

// The rules between ImageProp's fields, once they are all read.
inline void CheckFields(const Reader &, const std::string &, const ImageProp &) {}

// The rules between ShotRecord's fields, once they are all read.
inline void CheckFields(const Reader &, const std::string &, const ShotRecord &) {}

// The rules between ExposureRecord's fields, once they are all read.
inline void CheckFields(const Reader &, const std::string &, const ExposureRecord &) {}

// The rules between ImageRecord's fields, once they are all read.
inline void CheckFields(const Reader &, const std::string &, const ImageRecord &) {}

// The rules between MovieRecord's fields, once they are all read.
inline void CheckFields(const Reader &reader, const std::string &path, const MovieRecord &record) {
    if (record.FrameRate == 0 && (record.Kind != 0))
        reader.Fail(Join(path, "FrameRate"), "must not be 0 when Kind is not 0");
}

// Every byte of ShootingPrm once, as its record file holds it.
inline constexpr FileField ShootingPrmFile[] = {
    {offsetof(ShootingPrm, ModelName), 1, 64, 1, false},
    {offsetof(ShootingPrm, Reserved64), 1, 1, 1, false},
    {offsetof(ShootingPrm, ImageQuality), 1, 1, 1, false},
    {offsetof(ShootingPrm, RecordingFormat), 1, 1, 1, false},
    {offsetof(ShootingPrm, ImageSize), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved68), 1, 2, 1, false},
    {offsetof(ShootingPrm, FlashMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, Beep), 1, 1, 1, false},
    {offsetof(ShootingPrm, ExposureMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, SceneMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, DriveMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved75), 1, 1, 1, false},
    {offsetof(ShootingPrm, MeteringMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved77), 1, 1, 1, false},
    {offsetof(ShootingPrm, FocusPoint), 2, 1, 2, true},
    {offsetof(ShootingPrm, WhiteBalance), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved81), 1, 1, 1, false},
    {offsetof(ShootingPrm, AfMode), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved83), 1, 5, 1, false},
    {offsetof(ShootingPrm, ParameterSelector), 2, 1, 2, true},
    {offsetof(ShootingPrm, Reserved90), 1, 2, 1, false},
    {offsetof(ShootingPrm, ApertureCode), 2, 1, 2, true},
    {offsetof(ShootingPrm, ShutterSpeedCode), 2, 1, 2, true},
    {offsetof(ShootingPrm, ExposureComp), 1, 1, 1, false},
    {offsetof(ShootingPrm, FlashExposureComp), 1, 1, 1, false},
    {offsetof(ShootingPrm, Bracketing), 1, 1, 1, false},
    {offsetof(ShootingPrm, Reserved99), 1, 5, 1, false},
    {offsetof(ShootingPrm, FocalLength), 2, 1, 2, true},
    {offsetof(ShootingPrm, LensFocalEnd1), 2, 1, 2, true},
    {offsetof(ShootingPrm, LensFocalEnd2), 2, 1, 2, true},
    {offsetof(ShootingPrm, FocalUnitsPerMm), 2, 1, 2, true},
    {offsetof(ShootingPrm, Reserved112), 1, 2, 1, false},
    {offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Number), 2, 13, sizeof(KvxCustomFuncEntry), true},
    {offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Setting), 2, 13, sizeof(KvxCustomFuncEntry), true},
    {offsetof(ShootingPrm, CustomFunc) + offsetof(KvxCustomFuncEntry, Unused), 6, 13, sizeof(KvxCustomFuncEntry), false},
    {offsetof(ShootingPrm, LastCustomFuncNumber), 2, 1, 2, true},
    {offsetof(ShootingPrm, LastCustomFuncSetting), 2, 1, 2, true},
    {offsetof(ShootingPrm, Reserved248), 1, 4, 1, false},
    {offsetof(ShootingPrm, Contrast), 4, 1, 4, true},
    {offsetof(ShootingPrm, Sharpness), 4, 1, 4, true},
    {offsetof(ShootingPrm, Saturation), 4, 1, 4, true},
    {offsetof(ShootingPrm, OwnerName), 1, 64, 1, false},
    {offsetof(ShootingPrm, BodyNumber), 4, 1, 4, true},
};

// Every byte of ImageProp once, as its record file holds it.
inline constexpr FileField ImagePropFile[] = {
    {offsetof(ImageProp, Reserved), 1, 260, 1, false},
    {offsetof(ImageProp, AltFileName), 1, 260, 1, false},
    {offsetof(ImageProp, FileName), 1, 260, 1, false},
    {offsetof(ImageProp, ModelName), 1, 64, 1, false},
    {offsetof(ImageProp, ShotTime), 4, 1, 4, true},
    {offsetof(ImageProp, ShootingMode), 2, 1, 2, true},
    {offsetof(ImageProp, TvString), 1, 32, 1, false},
    {offsetof(ImageProp, AvString), 1, 32, 1, false},
    {offsetof(ImageProp, MeteringMode), 2, 1, 2, true},
    {offsetof(ImageProp, ExpCompString), 1, 32, 1, false},
    {offsetof(ImageProp, BracketString), 1, 32, 1, false},
    {offsetof(ImageProp, IsoKind), 4, 1, 4, true},
    {offsetof(ImageProp, Iso), 2, 1, 2, true},
    {offsetof(ImageProp, LensToWhole), 2, 1, 2, true},
    {offsetof(ImageProp, LensToTenths), 2, 1, 2, true},
    {offsetof(ImageProp, LensFromWhole), 2, 1, 2, true},
    {offsetof(ImageProp, LensFromTenths), 2, 1, 2, true},
    {offsetof(ImageProp, FocalWhole), 2, 1, 2, true},
    {offsetof(ImageProp, FocalTenths), 2, 1, 2, true},
    {offsetof(ImageProp, DigitalZoomMode), 2, 1, 2, true},
    {offsetof(ImageProp, DigitalZoomDivisor), 2, 1, 2, true},
    {offsetof(ImageProp, DigitalZoomDividend), 2, 1, 2, true},
    {offsetof(ImageProp, ImageWidth), 2, 1, 2, true},
    {offsetof(ImageProp, ImageHeight), 2, 1, 2, true},
    {offsetof(ImageProp, ImageQuality), 2, 1, 2, true},
    {offsetof(ImageProp, FlashFired), 2, 1, 2, true},
    {offsetof(ImageProp, FlashCompString), 1, 32, 1, false},
    {offsetof(ImageProp, FlashMode), 2, 1, 2, true},
    {offsetof(ImageProp, FlashSync), 2, 1, 2, true},
    {offsetof(ImageProp, WhiteBalance), 2, 1, 2, true},
    {offsetof(ImageProp, AfModeKind), 4, 1, 4, true},
    {offsetof(ImageProp, AfMode), 2, 1, 2, true},
    {offsetof(ImageProp, AfPoint), 2, 1, 2, true},
    {offsetof(ImageProp, Contrast), 2, 1, 2, true},
    {offsetof(ImageProp, Sharpness), 2, 1, 2, true},
    {offsetof(ImageProp, Saturation), 2, 1, 2, true},
    {offsetof(ImageProp, FileSize), 4, 1, 4, true},
    {offsetof(ImageProp, SerialNumber), 4, 1, 4, true},
    {offsetof(ImageProp, DirNumber), 2, 1, 2, true},
    {offsetof(ImageProp, FileNumber), 2, 1, 2, true},
    {offsetof(ImageProp, CustomFuncHeading), 2, 1, 2, true},
    {offsetof(ImageProp, CustomFunc), 2, 13, 2, true},
    {offsetof(ImageProp, DriveMode), 2, 1, 2, true},
    {offsetof(ImageProp, OwnerName), 1, 64, 1, false},
    {offsetof(ImageProp, HasBodyNumber), 4, 1, 4, true},
    {offsetof(ImageProp, BodyNumber), 4, 1, 4, true},
    {offsetof(ImageProp, ImageStabilizer), 2, 1, 2, true},
    {offsetof(ImageProp, IsMovie), 4, 1, 4, true},
    {offsetof(ImageProp, MovieSeconds), 2, 1, 2, true},
    {offsetof(ImageProp, MovieTenths), 2, 1, 2, true},
    {offsetof(ImageProp, FrameRate), 2, 1, 2, true},
    {offsetof(ImageProp, FlashType), 2, 1, 2, true},
    {offsetof(ImageProp, Macro), 2, 1, 2, true},
    {offsetof(ImageProp, Landscape), 2, 1, 2, true},
};

// The builder's inputs by their parameter names.
inline constexpr std::array<std::string_view, 4> SourceNames{"source1", "source2", "source3", "source4"};
inline constexpr std::array<std::string_view, 2> RequiredInputs{"shotRecord", "modelName"};
inline constexpr std::array SignedArguments{
    Argument<int32_t>{"time1", &kvpropst::BuilderInputs::time1},
    Argument<int32_t>{"time2", &kvpropst::BuilderInputs::time2},
    Argument<int32_t>{"dirNumber", &kvpropst::BuilderInputs::dirNumber},
    Argument<int32_t>{"fileNumber", &kvpropst::BuilderInputs::fileNumber},
};
inline constexpr std::array UnsignedArguments{
    Argument<uint32_t>{"imageFileSize", &kvpropst::BuilderInputs::imageFileSize},
    Argument<uint32_t>{"movieFileSize", &kvpropst::BuilderInputs::movieFileSize},
};
inline constexpr std::array TextArguments{
    TextArgument{"altFileName", &kvpropst::BuilderInputs::altFileName, 260},
    TextArgument{"fileName", &kvpropst::BuilderInputs::fileName, 260},
    TextArgument{"fileName2", &kvpropst::BuilderInputs::fileName2, 260},
};
inline constexpr size_t ModelNameRoom = 64;

// The typed payload items of a stream entry.
inline constexpr std::array PayloadTypes{
    PayloadType{"U8", FieldType::U8},
    PayloadType{"U16", FieldType::U16},
    PayloadType{"U32", FieldType::U32},
    PayloadType{"I32", FieldType::I32},
    PayloadType{"F32", FieldType::F32},
};

} // namespace kvtool::records
// clang-format on
