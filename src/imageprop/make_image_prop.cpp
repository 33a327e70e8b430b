#include "imageprop/make_image_prop.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>

#include "fields/millimetre_tenths.h"
#include "fields/none16.h"
#include "fields/record_bytes.h"
#include "fields/text_copy.h"
#include "imageprop/block_allocation.h"
#include "imageprop/exposure_texts.h"
#include "imageprop/payload_fields.h"
#include "imageprop/prop_stream.h"
#include "imageprop/prop_tags.h"
#include "imageprop/tag_payloads.h"
#include "kvpropst.h"
#include "platform/once.h"

namespace kvx {

namespace {

constexpr uint16_t NoPictureSetting = 0x7FFF;
constexpr uint16_t LandscapeNotSaid = 2;
constexpr uint16_t StitchShootingMode = 32;
constexpr uint16_t MovieShootingMode = 48;
constexpr uint16_t SceneModeBase = 100;
constexpr uint16_t SelfTimerDriveMode = 2;
constexpr int32_t DateUnknown = -1;

// Text fields take at most their width and a zero.
constexpr size_t ModelNameWidth = sizeof ImageProp{}.ModelName - 1;
constexpr size_t FileNameWidth = sizeof ImageProp{}.FileName - 1;

// Every tag read here is answered by the tag index without a walk.
static_assert([] {
    for (PropTag tag : PropTags) {
        if (tag >= IndexedTagCount)
            return false;
    }
    return true;
}());

// The four block buffers of one call.
struct BlockBuffers {
    unsigned char *buffers[4] = {};
    PropBlocks blocks{};

    BlockBuffers() = default;
    BlockBuffers(const BlockBuffers &) = delete;
    BlockBuffers &operator=(const BlockBuffers &) = delete;
    ~BlockBuffers() {
        for (unsigned char *buffer : buffers)
            ReleaseBlock(buffer);
    }
};

void ReadStreams(const PropSource *const (&sources)[4], BlockBuffers &owned) {
    for (size_t i = 0; i < 4; ++i) {
        if (sources[i] == nullptr)
            continue;
        const uint32_t length = ReadWholeStream(*sources[i], owned.buffers[i]);
        owned.blocks[i] = {owned.buffers[i], owned.buffers[i] != nullptr ? length : 0};
    }
}

template <size_t N> void ClearText(char (&field)[N]) { std::memset(field, 0, N); }

template <size_t N> void CopyTextOrClear(char (&field)[N], const char *text, size_t width) {
    if (text != nullptr)
        CopyBoundedText(field, text, width);
    else
        ClearText(field);
}

template <size_t N> void StoreText(char (&field)[N], const ExposureText &text) {
    CopyBoundedText(field, text.data(), text.size());
}

bool IsNumberedImage(const ImageRecord &image) {
    for (uint8_t kind : NumberedImages) {
        if (image.Kind == kind)
            return true;
    }
    return false;
}

bool IsMovie(const MovieRecord *movie) { return movie != nullptr && movie->Kind != NotAMovie; }

bool IsMovieSide(const MovieRecord *movie) {
    return movie != nullptr && movie->Kind == MovieFromMovieSide;
}

// 31 December 2035, 23:00 local time, daylight saving as the local rules say.
// Worked out once, by whichever thread first needs it: mktime re-reads the
// zone setting on every call (with TZ unset glibc copies its name to the
// heap and checks the zone file each time), and the display side reads the
// zone once as well.
platform::OnceFlag gUnknownDateKnown;
int32_t gUnknownDate = 0;

int32_t UnknownDateTime() {
    platform::RunOnce(gUnknownDateKnown, [] {
        std::tm calendar{};
        calendar.tm_sec = 0;
        calendar.tm_min = 0;
        calendar.tm_hour = 23;
        calendar.tm_mday = 31;
        calendar.tm_mon = 11;
        calendar.tm_year = 2035 - 1900;
        calendar.tm_isdst = -1;
        gUnknownDate = static_cast<int32_t>(std::mktime(&calendar));
    });
    return gUnknownDate;
}

uint16_t U16OrNone(const TagIndex &tags, uint16_t tag) {
    return FieldU16(FindEntry(tags, tag), 0).value_or(None16);
}

// A length in tenths of a millimetre split into whole millimetres and
// tenths.
struct Millimetres {
    uint16_t whole;
    uint16_t tenths;
};
Millimetres SplitTenths(uint32_t tenthsOfMm) {
    const auto tenths = static_cast<uint16_t>(tenthsOfMm);
    return {static_cast<uint16_t>(tenths / 10), static_cast<uint16_t>(tenths % 10)};
}

void SetNamesAndTime(ImageProp &prop, const BuilderInputs &in) {
    CopyTextOrClear(prop.AltFileName, in.altFileName, FileNameWidth);
    CopyTextOrClear(prop.FileName, in.fileName != nullptr ? in.fileName : in.fileName2,
                    FileNameWidth);
    CopyBoundedText(prop.ModelName, in.modelName, ModelNameWidth);
    if (in.imageRecord != nullptr && in.imageRecord->Kind == TimeFromArguments) {
        const int32_t time = in.time1 != 0 ? in.time1 : in.time2;
        if (time != 0)
            prop.ShotTime = time == DateUnknown ? UnknownDateTime() : time;
    } else {
        prop.ShotTime = in.shotRecord->ShotTime;
    }
}

// What tag 10 gives, when its payload holds all of it. A scene code of
// 65535 says there is no scene, while the ISO code counts whatever it holds.
struct CameraSettings {
    uint16_t sceneCode;
    uint16_t isoCode;
};

// Sets the fields of tag 10 and returns what the later steps need of it.
std::optional<CameraSettings> SetCameraSettings(ImageProp &prop, const TagIndex &tags) {
    using namespace camera_settings;
    const TaggedEntry settings = FindEntry(tags, CameraSettingsTag);
    if (settings.length < MinLength) {
        prop.DigitalZoomMode = None16;
        prop.MeteringMode = None16;
        prop.Contrast = NoPictureSetting;
        prop.Sharpness = NoPictureSetting;
        prop.Saturation = NoPictureSetting;
        return std::nullopt;
    }
    const unsigned char *p = settings.payload;
    prop.DigitalZoomMode = ReadU16(p, DigitalZoomMode);
    prop.Contrast = ReadU16(p, Contrast);
    prop.Saturation = ReadU16(p, Saturation);
    prop.Sharpness = ReadU16(p, Sharpness);
    prop.MeteringMode = ReadU16(p, MeteringMode);
    return CameraSettings{ReadU16(p, SceneCode), ReadU16(p, IsoCode)};
}

void SetZoomRatio(ImageProp &prop, const TagIndex &tags) {
    using namespace lens_info;
    const TaggedEntry info = FindEntry(tags, LensInfoTag);
    if (info.length < MinZoomLength)
        return;
    const uint16_t size = ReadU16(info.payload, Size);
    if (size >= MinSizeWithDivisor)
        prop.DigitalZoomDivisor = ReadU16(info.payload, ZoomDivisor);
    if (size >= MinSizeWithDividend)
        prop.DigitalZoomDividend = ReadU16(info.payload, ZoomDividend);
}

void SetShootingMode(ImageProp &prop, const TagIndex &tags, const MovieRecord *movieRecord,
                     const std::optional<CameraSettings> &settings) {
    const uint16_t exposureMode = U16OrNone(tags, ExposureModeTag);
    if (FindEntry(tags, StitchTag).Found())
        prop.ShootingMode = StitchShootingMode;
    else if (IsMovie(movieRecord))
        prop.ShootingMode = MovieShootingMode;
    else if (settings && settings->sceneCode != None16)
        prop.ShootingMode = exposureMode == None16 || exposureMode == 0
                                ? static_cast<uint16_t>(settings->sceneCode + SceneModeBase)
                                : exposureMode;
    else
        prop.ShootingMode = exposureMode;
}

// Tag 12's speed over tag 10's code.
void SetIso(ImageProp &prop, const TagIndex &tags, const std::optional<CameraSettings> &settings) {
    if (const auto speed = FieldU16(FindEntry(tags, IsoSpeedTag), 0)) {
        prop.Iso = *speed;
        prop.IsoKind = 0;
    } else if (settings) {
        prop.Iso = settings->isoCode;
        prop.IsoKind = 1;
    } else {
        prop.Iso = None16;
        prop.IsoKind = 0;
    }
}

void SetFlash(ImageProp &prop, const ExposureRecord &exposure, const TagIndex &tags) {
    if (exposure.FlashValue == -1.0f)
        return;
    if (exposure.FlashValue == 0.0f) {
        prop.FlashFired = 0;
        return;
    }
    const uint16_t flashDetail = U16OrNone(tags, FlashDetailTag);
    prop.FlashFired = 1;
    prop.FlashMode = U16OrNone(tags, FlashModeTag);
    prop.FlashSync = flashDetail;
    prop.FlashType = flashDetail;
    if (const auto flashComp = FieldF32(FindEntry(tags, FlashCompTag), 0))
        FormatExposureComp(*flashComp, prop.FlashCompString);
}

void SetDriveMode(ImageProp &prop, const ExposureRecord &exposure, const TagIndex &tags) {
    const auto code = FieldU16(FindEntry(tags, DriveTag), 0);
    if (!code)
        return;
    if (exposure.SelfTimer != 0)
        prop.DriveMode = SelfTimerDriveMode;
    else if (*code < std::size(DriveModeOfCode))
        prop.DriveMode = static_cast<uint16_t>(DriveModeOfCode[*code]);
}

// The exposure texts and the flash and drive fields: their none values,
// then what an exposure record gives.
void SetExposure(ImageProp &prop, const BuilderInputs &in, const TagIndex &tags) {
    ClearText(prop.AvString);
    ClearText(prop.TvString);
    ClearText(prop.ExpCompString);
    ClearText(prop.FlashCompString);
    prop.FlashFired = None16;
    prop.FlashMode = None16;
    prop.FlashSync = None16;
    prop.FlashType = None16;
    prop.DriveMode = None16;
    if (in.exposureRecord == nullptr)
        return;
    const ExposureRecord &exposure = *in.exposureRecord;
    if (exposure.Av != -1.0f)
        StoreText(prop.AvString, MakeApertureText(exposure, in.modelName, in.imageRecord, tags));
    if (exposure.Tv != 100.0f)
        StoreText(prop.TvString, MakeShutterText(exposure, tags));
    if (std::trunc(static_cast<double>(exposure.ExpComp)) != 100.0)
        FormatExposureComp(exposure.ExpComp, prop.ExpCompString);
    prop.Macro = exposure.MacroFlag == 255 ? None16 : exposure.MacroFlag;
    SetFlash(prop, exposure, tags);
    SetDriveMode(prop, exposure, tags);
}

// Focal length from tag 8 (focal units and units per millimetre), else from
// tag 4 (1/32 mm); both need a usable value.
Millimetres FocalLength(const TagIndex &tags) {
    const TaggedEntry length = FindEntry(tags, FocalLengthTag);
    const auto units = FieldU32(length, focal_length::Length);
    const auto unitsPerMm = FieldU32(length, focal_length::UnitsPerMm);
    if (units && unitsPerMm && *unitsPerMm != 0) {
        // Kept in 16 bits before the last division, as the values callers
        // compare with always were: a length past 6553 mm wraps.
        return SplitTenths(TenthsOfMillimetre<uint16_t>(*units, *unitsPerMm));
    }
    const TaggedEntry length32 = FindEntry(tags, FocalLength32Tag);
    if (const auto v = FieldU16(length32, focal_length_32::Length))
        return SplitTenths(TenthsOfMillimetre(*v, focal_length_32::UnitsPerMm));
    return {None16, None16};
}

// The lens's range, and the focal length, which is read only with a range.
void SetLens(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry entry = FindEntry(tags, LensTag);
    const auto to = FieldU16(entry, lens::ShownSecond);
    const auto from = FieldU16(entry, lens::ShownFirst);
    const auto unitsPerMm = FieldU16(entry, lens::UnitsPerMm);
    if (!to || !from || !unitsPerMm || *unitsPerMm == 0) {
        prop.LensToWhole = prop.LensToTenths = None16;
        prop.LensFromWhole = prop.LensFromTenths = None16;
        prop.FocalWhole = prop.FocalTenths = None16;
        return;
    }
    const Millimetres toEnd = SplitTenths(TenthsOfMillimetre(*to, *unitsPerMm));
    const Millimetres fromEnd = SplitTenths(TenthsOfMillimetre(*from, *unitsPerMm));
    prop.LensToWhole = toEnd.whole;
    prop.LensToTenths = toEnd.tenths;
    prop.LensFromWhole = fromEnd.whole;
    prop.LensFromTenths = fromEnd.tenths;
    const Millimetres focal = FocalLength(tags);
    prop.FocalWhole = focal.whole;
    prop.FocalTenths = focal.tenths;
}

void SetPictureSize(ImageProp &prop, const ImageRecord *imageRecord,
                    const MovieRecord *movieRecord) {
    const bool fromMovie =
        movieRecord != nullptr && (imageRecord == nullptr || IsMovieSide(movieRecord));
    if (fromMovie) {
        prop.ImageWidth = movieRecord->Width;
        prop.ImageHeight = movieRecord->Height;
    } else if (imageRecord != nullptr) {
        prop.ImageWidth = imageRecord->Width;
        prop.ImageHeight = imageRecord->Height;
    } else {
        prop.ImageWidth = 0;
        prop.ImageHeight = 0;
    }
}

void SetPictureSettings(ImageProp &prop, const TagIndex &tags) {
    prop.ImageQuality = U16OrNone(tags, ImageQualityTag);
    prop.WhiteBalance = U16OrNone(tags, WhiteBalanceTag);
    prop.AfPoint = U16OrNone(tags, AfPointTag);
    ClearText(prop.BracketString);
    if (const auto step = FieldF32(FindEntry(tags, BracketTag), bracket::Step))
        FormatExposureComp(*step, prop.BracketString);
}

void SetFileSizeAndNumbers(ImageProp &prop, const BuilderInputs &in) {
    const bool movieSide = IsMovieSide(in.movieRecord);
    prop.FileSize = movieSide ? in.movieFileSize : in.imageRecord != nullptr ? in.imageFileSize : 0;
    prop.SerialNumber = -1;
    prop.DirNumber = None16;
    prop.FileNumber = None16;
    bool numbered = false;
    if (in.imageRecord != nullptr) {
        numbered = IsNumberedImage(*in.imageRecord) || movieSide;
        if (!numbered)
            prop.SerialNumber = in.shotRecord->SerialNumber;
    } else {
        numbered = in.movieRecord != nullptr;
    }
    if (numbered) {
        prop.DirNumber = static_cast<uint16_t>(in.dirNumber);
        prop.FileNumber = static_cast<uint16_t>(in.fileNumber);
    }
}

void SetCustomFunctions(ImageProp &prop, const TagIndex &tags) {
    using namespace custom_functions;
    prop.CustomFuncHeading = None16;
    const TaggedEntry functions = FindEntry(tags, CustomFunctionsTag);
    if (functions.length < MinLength) {
        for (uint16_t &element : prop.CustomFunc)
            element = None16;
        return;
    }
    for (size_t n = 1; n <= std::size(prop.CustomFunc); ++n) {
        const uint16_t e = ReadU16(functions.payload, SettingOf(n));
        if (e == None16) {
            prop.CustomFunc[n - 1] = None16;
        } else {
            prop.CustomFunc[n - 1] = e & 0xFF;
            prop.CustomFuncHeading = 0;
        }
    }
}

void SetOwner(ImageProp &prop, const BuilderInputs &in) {
    if (std::strcmp(in.modelName, ModelWithoutOwner) == 0)
        ClearText(prop.OwnerName);
    else
        CopyBoundedText(prop.OwnerName, in.shotRecord->OwnerName, sizeof in.shotRecord->OwnerName);
}

void SetBodyNumber(ImageProp &prop, const TagIndex &tags) {
    const auto number = FieldU32(FindEntry(tags, BodyNumberTag), 0);
    prop.HasBodyNumber = number ? 1 : 0;
    prop.BodyNumber = number.value_or(0);
}

// Tag 24's AF mode (the second kind), else tag 18's.
void SetAfModeAndStabilizer(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry info = FindEntry(tags, LensInfoTag);
    prop.ImageStabilizer = FieldU16(info, lens_info::Stabilizer).value_or(None16);
    const uint16_t secondKind = FieldU16(info, lens_info::AfMode).value_or(None16);
    if (secondKind != None16) {
        prop.AfMode = secondKind;
        prop.AfModeKind = 1;
    } else {
        prop.AfMode = U16OrNone(tags, AfModeTag);
        prop.AfModeKind = 0;
    }
}

void SetMovie(ImageProp &prop, const MovieRecord *movieRecord) {
    prop.IsMovie = 0;
    prop.FrameRate = 0;
    prop.MovieSeconds = 0;
    prop.MovieTenths = 0;
    if (!IsMovie(movieRecord))
        return;
    prop.IsMovie = 1;
    const uint16_t rate = movieRecord->FrameRate;
    const uint16_t frames = movieRecord->FrameCount;
    prop.FrameRate = rate;
    if (rate == 0)
        return;
    prop.MovieSeconds = static_cast<uint16_t>(frames / rate);
    prop.MovieTenths = static_cast<uint16_t>(frames % rate * 10 / rate);
}

} // namespace

int32_t MakeImageProp(const BuilderInputs &in, ImageProp *imageProp) {
    if (in.shotRecord == nullptr || in.modelName == nullptr || imageProp == nullptr)
        return -1;
    ImageProp &prop = *imageProp;
    BlockBuffers owned;
    ReadStreams(in.sources, owned);
    const TagIndex tags = IndexTags(owned.blocks);

    SetNamesAndTime(prop, in);
    const std::optional<CameraSettings> settings = SetCameraSettings(prop, tags);
    SetZoomRatio(prop, tags);
    SetShootingMode(prop, tags, in.movieRecord, settings);
    SetIso(prop, tags, settings);
    SetExposure(prop, in, tags);
    SetLens(prop, tags);
    SetPictureSize(prop, in.imageRecord, in.movieRecord);
    SetPictureSettings(prop, tags);
    SetFileSizeAndNumbers(prop, in);
    SetCustomFunctions(prop, tags);
    SetOwner(prop, in);
    SetBodyNumber(prop, tags);
    SetAfModeAndStabilizer(prop, tags);
    SetMovie(prop, in.movieRecord);
    prop.Landscape = FieldU16(FindEntry(tags, LandscapeTag), 0).value_or(LandscapeNotSaid);
    return 0; // the blocks are released on the way out
}

} // namespace kvx
