#include "imageprop/make_image_prop.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>

#include "frame/none16.h"
#include "frame/record_bytes.h"
#include "frame/text_copy.h"
#include "imageprop/block_allocation.h"
#include "imageprop/exposure_texts.h"
#include "imageprop/payload_fields.h"
#include "imageprop/prop_stream.h"
#include "imageprop/prop_tags.h"
#include "kvpropst.h"

namespace kvx {

namespace {

constexpr uint16_t NoPictureSetting = 0x7FFF;
constexpr uint16_t LandscapeNotSaid = 2;
constexpr uint16_t StitchShootingMode = 32;
constexpr uint16_t MovieShootingMode = 48;
constexpr uint16_t SceneModeBase = 100;
constexpr uint16_t SelfTimerDriveMode = 2;
constexpr uint8_t MovieFromMovieSide = 10;
constexpr uint8_t TimeFromArguments = 2;
constexpr int32_t DateUnknown = -1;
constexpr uint32_t MinCameraSettingsLength = 18;
constexpr uint32_t MinZoomRatioLength = 14;
constexpr uint32_t MinCustomFunctionsLength = 28;
constexpr size_t ModelNameWidth = 63;
constexpr size_t FileNameWidth = 259;
// The one model whose owner name is never copied.
constexpr char ModelWithoutOwner[] = "Zentrovar 620  ";

// Drive codes 0 to 3 of tag 2 to DriveMode keys; a higher code gives none.
constexpr int32_t DriveModeOfCode[] = {0, 1, 3, 4};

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

// 31 December 2035, 23:00 local time, daylight saving as the local rules say.
// Worked out once: mktime re-reads the zone setting on every call (with TZ
// unset glibc copies its name to the heap and checks the zone file each
// time), and the display side reads the zone once as well. Plain flags, not
// a local static, whose guard would need the C++ runtime.
bool gUnknownDateKnown = false;
int32_t gUnknownDate = 0;

int32_t UnknownDateTime() {
    if (!gUnknownDateKnown) {
        std::tm calendar{};
        calendar.tm_sec = 0;
        calendar.tm_min = 0;
        calendar.tm_hour = 23;
        calendar.tm_mday = 31;
        calendar.tm_mon = 11;
        calendar.tm_year = 2035 - 1900;
        calendar.tm_isdst = -1;
        gUnknownDate = static_cast<int32_t>(std::mktime(&calendar));
        gUnknownDateKnown = true;
    }
    return gUnknownDate;
}

uint16_t U16OrNone(const TagIndex &tags, uint16_t tag) {
    return FieldU16(FindEntry(tags, tag), 0).value_or(None16);
}

// A length in focal units split into whole millimetres and tenths, rounded
// to the nearest tenth.
struct Millimetres {
    uint16_t whole;
    uint16_t tenths;
};
Millimetres SplitTenths(uint16_t tenthsOfMm) {
    return {static_cast<uint16_t>(tenthsOfMm / 10), static_cast<uint16_t>(tenthsOfMm % 10)};
}
Millimetres LensEnd(uint16_t length, uint16_t unitsPerMm) {
    const uint32_t q = uint32_t{length} * 100 / unitsPerMm;
    return SplitTenths(static_cast<uint16_t>((q + 5) / 10));
}

void SetNamesAndTime(ImageProp &prop, const ShotRecord &shot, const char *modelName,
                     const ImageRecord *imageRecord, const char *altFileName, const char *fileName,
                     const char *fileName2, int32_t time1, int32_t time2) {
    CopyTextOrClear(prop.AltFileName, altFileName, FileNameWidth);
    CopyTextOrClear(prop.FileName, fileName != nullptr ? fileName : fileName2, FileNameWidth);
    CopyBoundedText(prop.ModelName, modelName, ModelNameWidth);
    if (imageRecord != nullptr && imageRecord->Kind == TimeFromArguments) {
        const int32_t time = time1 != 0 ? time1 : time2;
        if (time != 0)
            prop.ShotTime = time == DateUnknown ? UnknownDateTime() : time;
    } else {
        prop.ShotTime = shot.ShotTime;
    }
}

// Sets the camera settings of tag 10 and returns its scene code.
uint16_t SetCameraSettings(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry settings = FindEntry(tags, CameraSettingsTag);
    if (settings.length >= MinCameraSettingsLength) {
        const unsigned char *p = settings.payload;
        prop.DigitalZoomMode = ReadU16(p, 6);
        prop.Contrast = ReadU16(p, 8);
        prop.Saturation = ReadU16(p, 10);
        prop.Sharpness = ReadU16(p, 12);
        prop.Iso = ReadU16(p, 14);
        prop.IsoKind = 1;
        prop.MeteringMode = ReadU16(p, 16);
        return ReadU16(p, 4);
    }
    prop.DigitalZoomMode = None16;
    prop.MeteringMode = None16;
    prop.Iso = None16;
    prop.IsoKind = 0;
    prop.Contrast = NoPictureSetting;
    prop.Sharpness = NoPictureSetting;
    prop.Saturation = NoPictureSetting;
    return None16;
}

void SetZoomRatio(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry info = FindEntry(tags, LensInfoTag);
    if (info.length < MinZoomRatioLength)
        return;
    const uint16_t size = ReadU16(info.payload, 0);
    if (size >= 12)
        prop.DigitalZoomDivisor = ReadU16(info.payload, 10);
    if (size >= 14)
        prop.DigitalZoomDividend = ReadU16(info.payload, 12);
}

void SetShootingMode(ImageProp &prop, const TagIndex &tags, const MovieRecord *movieRecord,
                     uint16_t sceneCode) {
    const uint16_t exposureMode = U16OrNone(tags, ExposureModeTag);
    if (FindEntry(tags, StitchTag).Found())
        prop.ShootingMode = StitchShootingMode;
    else if (movieRecord != nullptr && movieRecord->Kind != 0)
        prop.ShootingMode = MovieShootingMode;
    else if (sceneCode != None16)
        prop.ShootingMode = exposureMode == None16 || exposureMode == 0
                                ? static_cast<uint16_t>(sceneCode + SceneModeBase)
                                : exposureMode;
    else
        prop.ShootingMode = exposureMode;
}

void SetIso(ImageProp &prop, const TagIndex &tags) {
    if (const auto speed = FieldU16(FindEntry(tags, IsoSpeedTag), 0)) {
        prop.Iso = *speed;
        prop.IsoKind = 0;
    } else if (prop.IsoKind == 0) {
        prop.Iso = None16;
    }
}

void SetExposureDefaults(ImageProp &prop) {
    ClearText(prop.AvString);
    ClearText(prop.TvString);
    ClearText(prop.ExpCompString);
    ClearText(prop.FlashCompString);
    prop.FlashFired = None16;
    prop.FlashMode = None16;
    prop.FlashSync = None16;
    prop.FlashType = None16;
    prop.DriveMode = None16;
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

void SetExposure(ImageProp &prop, const ExposureRecord &exposure, const char *modelName,
                 const ImageRecord *imageRecord, const TagIndex &tags) {
    if (exposure.Av != -1.0f)
        StoreText(prop.AvString, MakeApertureText(exposure, modelName, imageRecord, tags));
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
void SetFocalLength(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry length32 = FindEntry(tags, FocalLength32Tag);
    const TaggedEntry length = FindEntry(tags, FocalLengthTag);
    const auto units = FieldU32(length, 0);
    const auto unitsPerMm = FieldU32(length, 4);
    Millimetres focal{None16, None16};
    if (units && unitsPerMm && *unitsPerMm != 0) {
        const uint32_t q = *units * 100u / *unitsPerMm;
        focal = SplitTenths(static_cast<uint16_t>(static_cast<uint16_t>(q + 5) / 10));
    } else if (const auto v = FieldU16(length32, 2)) {
        const uint32_t q = uint32_t{*v} * 100 / 32;
        focal = SplitTenths(static_cast<uint16_t>((q + 5) / 10));
    }
    prop.FocalWhole = focal.whole;
    prop.FocalTenths = focal.tenths;
}

void SetLens(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry lens = FindEntry(tags, LensTag);
    const auto to = FieldU16(lens, 0);
    const auto from = FieldU16(lens, 2);
    const auto unitsPerMm = FieldU16(lens, 4);
    if (!to || !from || !unitsPerMm || *unitsPerMm == 0) {
        prop.LensToWhole = prop.LensToTenths = None16;
        prop.LensFromWhole = prop.LensFromTenths = None16;
        prop.FocalWhole = prop.FocalTenths = None16;
        return;
    }
    const Millimetres toEnd = LensEnd(*to, *unitsPerMm);
    const Millimetres fromEnd = LensEnd(*from, *unitsPerMm);
    prop.LensToWhole = toEnd.whole;
    prop.LensToTenths = toEnd.tenths;
    prop.LensFromWhole = fromEnd.whole;
    prop.LensFromTenths = fromEnd.tenths;
    SetFocalLength(prop, tags);
}

void SetPictureSize(ImageProp &prop, const ImageRecord *imageRecord,
                    const MovieRecord *movieRecord) {
    const bool fromMovie = movieRecord != nullptr &&
                           (imageRecord == nullptr || movieRecord->Kind == MovieFromMovieSide);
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
    if (const auto step = FieldF32(FindEntry(tags, BracketTag), 2))
        FormatExposureComp(*step, prop.BracketString);
}

void SetFileSizeAndNumbers(ImageProp &prop, const ShotRecord &shot, const ImageRecord *imageRecord,
                           const MovieRecord *movieRecord, uint32_t imageFileSize,
                           uint32_t movieFileSize, int32_t dirNumber, int32_t fileNumber) {
    const bool movieSide = movieRecord != nullptr && movieRecord->Kind == MovieFromMovieSide;
    prop.FileSize = movieSide ? movieFileSize : imageRecord != nullptr ? imageFileSize : 0;
    prop.SerialNumber = -1;
    prop.DirNumber = None16;
    prop.FileNumber = None16;
    bool numbered = false;
    if (imageRecord != nullptr) {
        numbered = imageRecord->Kind == 5 || imageRecord->Kind == 1 || movieSide;
        if (!numbered)
            prop.SerialNumber = shot.SerialNumber;
    } else {
        numbered = movieRecord != nullptr;
    }
    if (numbered) {
        prop.DirNumber = static_cast<uint16_t>(dirNumber);
        prop.FileNumber = static_cast<uint16_t>(fileNumber);
    }
}

void SetCustomFunctions(ImageProp &prop, const TagIndex &tags) {
    prop.CustomFuncHeading = None16;
    const TaggedEntry functions = FindEntry(tags, CustomFunctionsTag);
    if (functions.length < MinCustomFunctionsLength) {
        for (uint16_t &element : prop.CustomFunc)
            element = None16;
        return;
    }
    for (size_t n = 1; n <= std::size(prop.CustomFunc); ++n) {
        const uint16_t e = ReadU16(functions.payload, 2 * n);
        if (e == None16) {
            prop.CustomFunc[n - 1] = None16;
        } else {
            prop.CustomFunc[n - 1] = e & 0xFF;
            prop.CustomFuncHeading = 0;
        }
    }
}

void SetOwner(ImageProp &prop, const ShotRecord &shot) {
    if (std::strcmp(prop.ModelName, ModelWithoutOwner) == 0)
        ClearText(prop.OwnerName);
    else
        CopyBoundedText(prop.OwnerName, shot.OwnerName, sizeof shot.OwnerName);
}

void SetBodyNumber(ImageProp &prop, const TagIndex &tags) {
    const auto number = FieldU32(FindEntry(tags, BodyNumberTag), 0);
    prop.HasBodyNumber = number ? 1 : 0;
    prop.BodyNumber = number.value_or(0);
}

void SetAfModeAndStabilizer(ImageProp &prop, const TagIndex &tags) {
    const TaggedEntry info = FindEntry(tags, LensInfoTag);
    prop.ImageStabilizer = FieldU16(info, 6).value_or(None16);
    prop.AfMode = FieldU16(info, 2).value_or(None16);
    prop.AfModeKind = 1;
    if (prop.AfMode == None16) {
        prop.AfModeKind = 0;
        prop.AfMode = U16OrNone(tags, AfModeTag);
    }
}

void SetMovie(ImageProp &prop, const MovieRecord *movieRecord) {
    prop.IsMovie = 0;
    prop.FrameRate = 0;
    prop.MovieSeconds = 0;
    prop.MovieTenths = 0;
    if (movieRecord == nullptr || movieRecord->Kind == 0)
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

int32_t MakeImageProp(const ShotRecord *shotRecord, const ExposureRecord *exposureRecord,
                      const char *modelName, const ImageRecord *imageRecord,
                      const MovieRecord *movieRecord, const PropSource *source1,
                      const PropSource *source2, const PropSource *source3,
                      const PropSource *source4, const char *altFileName, const char *fileName,
                      const char *fileName2, int32_t time1, int32_t time2, uint32_t imageFileSize,
                      uint32_t movieFileSize, int32_t dirNumber, int32_t fileNumber,
                      ImageProp *imageProp) {
    if (shotRecord == nullptr || modelName == nullptr || imageProp == nullptr)
        return -1;
    ImageProp &prop = *imageProp;
    BlockBuffers owned;
    ReadStreams({source1, source2, source3, source4}, owned);
    const TagIndex tags = IndexTags(owned.blocks);

    SetNamesAndTime(prop, *shotRecord, modelName, imageRecord, altFileName, fileName, fileName2,
                    time1, time2);
    const uint16_t sceneCode = SetCameraSettings(prop, tags);
    SetZoomRatio(prop, tags);
    SetShootingMode(prop, tags, movieRecord, sceneCode);
    SetIso(prop, tags);
    SetExposureDefaults(prop);
    if (exposureRecord != nullptr)
        SetExposure(prop, *exposureRecord, modelName, imageRecord, tags);
    SetLens(prop, tags);
    SetPictureSize(prop, imageRecord, movieRecord);
    SetPictureSettings(prop, tags);
    SetFileSizeAndNumbers(prop, *shotRecord, imageRecord, movieRecord, imageFileSize, movieFileSize,
                          dirNumber, fileNumber);
    SetCustomFunctions(prop, tags);
    SetOwner(prop, *shotRecord);
    SetBodyNumber(prop, tags);
    SetAfModeAndStabilizer(prop, tags);
    SetMovie(prop, movieRecord);
    prop.Landscape = FieldU16(FindEntry(tags, LandscapeTag), 0).value_or(LandscapeNotSaid);
    return 0; // the blocks are released on the way out
}

} // namespace kvx
