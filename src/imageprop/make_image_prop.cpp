#include "imageprop/make_image_prop.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>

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
// Tag 4 gives the focal length in 1/32 mm.
constexpr uint32_t FocalUnitsOf32 = 32;

// Text fields take at most their width and a zero.
constexpr size_t ModelNameWidth = sizeof ImageProp{}.ModelName - 1;
constexpr size_t FileNameWidth = sizeof ImageProp{}.FileName - 1;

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

uint16_t U16Or(const FieldRead &read, uint16_t none) { return read ? read.U16() : none; }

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

// Tag 10's fields but the scene and ISO codes, which the next steps read.
void SetCameraSettings(ImageProp &prop, const TagIndex &tags) {
    prop.DigitalZoomMode = U16Or(Read(tags, payload::DigitalZoomMode), None16);
    prop.MeteringMode = U16Or(Read(tags, payload::MeteringMode), None16);
    prop.Contrast = U16Or(Read(tags, payload::Contrast), NoPictureSetting);
    prop.Sharpness = U16Or(Read(tags, payload::Sharpness), NoPictureSetting);
    prop.Saturation = U16Or(Read(tags, payload::Saturation), NoPictureSetting);
}

// Each word only where tag 24's record holds it; otherwise not written.
void SetZoomRatio(ImageProp &prop, const TagIndex &tags) {
    if (const FieldRead divisor = Read(tags, payload::ZoomDivisor))
        prop.DigitalZoomDivisor = divisor.U16();
    if (const FieldRead dividend = Read(tags, payload::ZoomDividend))
        prop.DigitalZoomDividend = dividend.U16();
}

// A scene code of 65535 says there is no scene.
void SetShootingMode(ImageProp &prop, const TagIndex &tags, const MovieRecord *movieRecord) {
    const FieldRead scene = Read(tags, payload::SceneCode);
    const uint16_t exposureMode = U16Or(Read(tags, payload::ExposureMode), None16);
    if (Read(tags, payload::Stitch))
        prop.ShootingMode = StitchShootingMode;
    else if (IsMovie(movieRecord))
        prop.ShootingMode = MovieShootingMode;
    else if (scene && scene.U16() != None16)
        prop.ShootingMode = exposureMode == None16 || exposureMode == 0
                                ? static_cast<uint16_t>(scene.U16() + SceneModeBase)
                                : exposureMode;
    else
        prop.ShootingMode = exposureMode;
}

// Tag 12's speed over tag 10's code, which counts whatever it holds.
void SetIso(ImageProp &prop, const TagIndex &tags) {
    if (const FieldRead speed = Read(tags, payload::IsoSpeed)) {
        prop.Iso = speed.U16();
        prop.IsoKind = 0;
    } else if (const FieldRead code = Read(tags, payload::IsoCode)) {
        prop.Iso = code.U16();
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
    const uint16_t flashDetail = U16Or(Read(tags, payload::FlashDetail), None16);
    prop.FlashFired = 1;
    prop.FlashMode = U16Or(Read(tags, payload::FlashMode), None16);
    prop.FlashSync = flashDetail;
    prop.FlashType = flashDetail;
    if (const FieldRead flashComp = Read(tags, payload::FlashComp))
        FormatExposureComp(flashComp.F32(), prop.FlashCompString);
}

void SetDriveMode(ImageProp &prop, const ExposureRecord &exposure, const TagIndex &tags) {
    const FieldRead code = Read(tags, payload::DriveCode);
    if (!code)
        return;
    if (exposure.SelfTimer != 0)
        prop.DriveMode = SelfTimerDriveMode;
    else if (code.U16() < std::size(DriveModeOfCode))
        prop.DriveMode = static_cast<uint16_t>(DriveModeOfCode[code.U16()]);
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
    const FieldRead units = Read(tags, payload::FocalUnits);
    const FieldRead unitsPerMm = Read(tags, payload::FocalUnitsPerMm);
    if (units && unitsPerMm && unitsPerMm.U32() != 0) {
        // Kept in 16 bits before the last division, as the values callers
        // compare with always were: a length past 6553 mm wraps.
        return SplitTenths(TenthsOfMillimetre<uint16_t>(units.U32(), unitsPerMm.U32()));
    }
    if (const FieldRead length32 = Read(tags, payload::FocalLength32))
        return SplitTenths(TenthsOfMillimetre(length32.U16(), FocalUnitsOf32));
    return {None16, None16};
}

// The lens's range, and the focal length, which is read only with a range.
void SetLens(ImageProp &prop, const TagIndex &tags) {
    const FieldRead to = Read(tags, payload::LensShownSecond);
    const FieldRead from = Read(tags, payload::LensShownFirst);
    const FieldRead unitsPerMm = Read(tags, payload::LensUnitsPerMm);
    if (!to || !from || !unitsPerMm || unitsPerMm.U16() == 0) {
        prop.LensToWhole = prop.LensToTenths = None16;
        prop.LensFromWhole = prop.LensFromTenths = None16;
        prop.FocalWhole = prop.FocalTenths = None16;
        return;
    }
    const Millimetres toEnd = SplitTenths(TenthsOfMillimetre(to.U16(), unitsPerMm.U16()));
    const Millimetres fromEnd = SplitTenths(TenthsOfMillimetre(from.U16(), unitsPerMm.U16()));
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
    prop.ImageQuality = U16Or(Read(tags, payload::ImageQuality), None16);
    prop.WhiteBalance = U16Or(Read(tags, payload::WhiteBalance), None16);
    prop.AfPoint = U16Or(Read(tags, payload::AfPoint), None16);
    ClearText(prop.BracketString);
    if (const FieldRead step = Read(tags, payload::BracketStep))
        FormatExposureComp(step.F32(), prop.BracketString);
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
    prop.CustomFuncHeading = None16;
    const FieldRead functions = Read(tags, payload::CustomFunctions);
    if (!functions) {
        for (uint16_t &element : prop.CustomFunc)
            element = None16;
        return;
    }
    for (size_t n = 0; n < std::size(prop.CustomFunc); ++n) {
        const uint16_t e = functions.U16(n);
        if (e == None16) {
            prop.CustomFunc[n] = None16;
        } else {
            prop.CustomFunc[n] = e & 0xFF;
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
    const FieldRead number = Read(tags, payload::BodyNumber);
    prop.HasBodyNumber = number ? 1 : 0;
    prop.BodyNumber = number ? number.U32() : 0;
}

// Tag 24's AF mode (the second kind), else tag 18's.
void SetAfModeAndStabilizer(ImageProp &prop, const TagIndex &tags) {
    prop.ImageStabilizer = U16Or(Read(tags, payload::Stabilizer), None16);
    const uint16_t secondKind = U16Or(Read(tags, payload::AfModeSecondKind), None16);
    if (secondKind != None16) {
        prop.AfMode = secondKind;
        prop.AfModeKind = 1;
    } else {
        prop.AfMode = U16Or(Read(tags, payload::AfModeFirstKind), None16);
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
    SetCameraSettings(prop, tags);
    SetZoomRatio(prop, tags);
    SetShootingMode(prop, tags, in.movieRecord);
    SetIso(prop, tags);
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
    prop.Landscape = U16Or(Read(tags, payload::Landscape), LandscapeNotSaid);
    return 0; // the blocks are released on the way out
}

} // namespace kvx
