// The image-property builder's steps, in the order KvxMakeImageProp takes
// them once the streams are read: how every field of ImageProp follows
// from the inputs and the payloads (read through tag_payloads.h). Each step
// tells `seen` where the fields it fills came from (builder_notes.h).
// make_image_prop.cpp runs them with NoNotes. The kvpropst tool includes
// this header too and runs them with an observer of its own for `build
// --explain`, so that the explanation is the builder's: all of it is
// inline, needing none of the library's code to link, and the imageprop
// headers stay the tool's one way into src/ beside the public headers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "fields/millimetre_tenths.h"
#include "fields/none16.h"
#include "fields/text_copy.h"
#include "imageprop/builder_notes.h"
#include "imageprop/exposure_texts.h"
#include "imageprop/make_image_prop.h"
#include "imageprop/payload_fields.h"
#include "kvpropst.h"

namespace kvx::builder {

// The none value of Contrast, Sharpness and Saturation only; the other settings read with them use
// None16.
inline constexpr uint16_t NoPictureSetting = 0x7FFF;
inline constexpr uint16_t LandscapeNotSaid = 2;
inline constexpr uint16_t StitchShootingMode = 32;
inline constexpr uint16_t MovieShootingMode = 48;
// Added to a scene code to make a shooting mode, so that scene 7 becomes 107.
inline constexpr uint16_t SceneModeBase = 100;
// The one key from 0 to 4 that DriveModeOfCode does not give, so a drive mode of 2 comes only from
// the self-timer.
inline constexpr uint16_t SelfTimerDriveMode = 2;
inline constexpr int32_t DateUnknown = -1;
// Tag 4 gives the focal length in 1/32 mm.
inline constexpr uint32_t FocalUnitsOf32 = 32;

// ImageRecord kinds the builder tells apart.
inline constexpr uint8_t TimeFromArguments = 2; // ShotTime from time1, time2
// Images of these kinds are numbered by directory and file number; the other kinds carry the shot
// record's serial number instead.
inline constexpr uint8_t NumberedImages[] = {1, 5};
// MovieRecord kinds.
inline constexpr uint8_t NotAMovie = 0;
// With this kind the movie record gives the picture size and the movie file size is used, even
// when an image record is there too.
inline constexpr uint8_t MovieFromMovieSide = 10;

// The one model whose owner name is never copied.
inline constexpr char ModelWithoutOwner[] = "Zentrovar 620  ";

// Drive codes 0 to 3 of tag 2 to DriveMode keys; a higher code gives none.
inline constexpr int32_t DriveModeOfCode[] = {0, 1, 3, 4};

// Text fields take at most their width and a zero.
inline constexpr size_t ModelNameWidth = sizeof ImageProp{}.ModelName - 1;
// Also the limit for AltFileName, which is copied with the same width.
inline constexpr size_t FileNameWidth = sizeof ImageProp{}.FileName - 1;

// Zeroes the whole array and not just its first character, so nothing of the caller's earlier text
// stays behind the terminator.
template <size_t N> void ClearText(char (&field)[N]) { std::memset(field, 0, N); }

template <size_t N> void StoreText(char (&field)[N], const ExposureText &text) {
    CopyBoundedText(field, text.data(), text.size());
}

inline bool IsNumberedImage(const ImageRecord &image) {
    for (uint8_t kind : NumberedImages) {
        if (image.Kind == kind)
            return true;
    }
    return false;
}

// A record that is present can still say it is not a movie, so a null test alone is not enough.
inline bool IsMovie(const MovieRecord *movie) {
    return movie != nullptr && movie->Kind != NotAMovie;
}

// Narrower than IsMovie: a record can be a movie without taking the picture's size and file size
// from the movie side.
inline bool IsMovieSide(const MovieRecord *movie) {
    return movie != nullptr && movie->Kind == MovieFromMovieSide;
}

// A length in tenths of a millimetre split into whole millimetres and
// tenths.
struct Millimetres {
    uint16_t whole;
    uint16_t tenths;
};
inline Millimetres SplitTenths(uint32_t tenthsOfMm) {
    // Cuts to 16 bits before the split, so 503 gives 50 and 3, while 65541 wraps to 5 and gives 0
    // and 5.
    const auto tenths = static_cast<uint16_t>(tenthsOfMm);
    return {static_cast<uint16_t>(tenths / 10), static_cast<uint16_t>(tenths % 10)};
}

// Fields that hold a payload value, or their none value without it.
template <typename Seen> void Explained(FieldList fields, const FieldRead &read, Seen &seen) {
    // Where the read gave nothing, it is passed as a note piece and not as an origin, so the note
    // itself carries the reason.
    if (read)
        seen.Explain(fields, {read});
    else
        seen.Explain(fields, {}, {"none: ", read});
}

// Reports and returns in one call, but does not store: `fields` only names the targets for the
// note, so it must match the field the caller assigns the result to.
template <typename Seen>
uint16_t U16Or(const FieldRead &read, uint16_t none, FieldList fields, Seen &seen) {
    Explained(fields, read, seen);
    return read ? read.U16() : none;
}

template <typename Seen>
void SetNamesAndTime(ImageProp &prop, const BuilderInputs &in, int32_t (*unknownDate)(),
                     Seen &seen) {
    // Only null counts as missing. An empty name is copied like any other and does not fall back
    // to another input.
    if (in.altFileName != nullptr) {
        CopyBoundedText(prop.AltFileName, in.altFileName, FileNameWidth);
        seen.Explain({"AltFileName"}, {"altFileName"});
    } else {
        ClearText(prop.AltFileName);
        seen.Explain({"AltFileName"}, {}, {"none: altFileName is null: all zero"});
    }
    if (in.fileName != nullptr) {
        CopyBoundedText(prop.FileName, in.fileName, FileNameWidth);
        seen.Explain({"FileName"}, {"fileName"});
    } else if (in.fileName2 != nullptr) {
        CopyBoundedText(prop.FileName, in.fileName2, FileNameWidth);
        seen.Explain({"FileName"}, {"fileName2"}, {"fileName is null"});
    } else {
        ClearText(prop.FileName);
        seen.Explain({"FileName"}, {}, {"none: fileName and fileName2 are null: all zero"});
    }
    CopyBoundedText(prop.ModelName, in.modelName, ModelNameWidth);
    seen.Explain({"ModelName"}, {"modelName"});
    // A missing image record is treated like a kind other than 2: the time comes from the shot
    // record, which is dereferenced here without a null check and so must be given.
    if (in.imageRecord == nullptr || in.imageRecord->Kind != TimeFromArguments) {
        prop.ShotTime = in.shotRecord->ShotTime;
        seen.Explain({"ShotTime"}, {"shotRecord.ShotTime"});
        return;
    }
    // time1 wins whenever it is not 0, and that includes -1: with time1 = -1 and time2 = 1000 the
    // date counts as unknown and time2 is not looked at.
    const int32_t time = in.time1 != 0 ? in.time1 : in.time2;
    if (time == 0) {
        seen.Explain({"ShotTime"}, {},
                     {"not written: imageRecord.Kind is 2 and time1 and time2 are 0"});
        // ShotTime keeps what the caller's record held, so a caller who wants a defined value must
        // set it beforehand.
        return;
    }
    // The callback runs only for the -1 marker; any other time is stored unchanged.
    prop.ShotTime = time == DateUnknown ? unknownDate() : time;
    seen.Explain({"ShotTime"}, {in.time1 != 0 ? "time1" : "time2"},
                 {in.time1 != 0 ? "imageRecord.Kind is 2" : "imageRecord.Kind is 2, time1 is 0",
                  time == DateUnknown
                      ? "; -1: the date is unknown, 31 December 2035 23:00 local time"
                      : ""});
}

// Tag 10's fields but the scene and ISO codes, which the next steps read.
template <typename Seen> void SetCameraSettings(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    prop.DigitalZoomMode =
        U16Or(Read(tags, payload::DigitalZoomMode), None16, {"DigitalZoomMode"}, seen);
    prop.MeteringMode = U16Or(Read(tags, payload::MeteringMode), None16, {"MeteringMode"}, seen);
    // These three take 0x7FFF when missing, so code that tests them for 65535 would not notice the
    // missing value.
    prop.Contrast = U16Or(Read(tags, payload::Contrast), NoPictureSetting, {"Contrast"}, seen);
    prop.Sharpness = U16Or(Read(tags, payload::Sharpness), NoPictureSetting, {"Sharpness"}, seen);
    prop.Saturation =
        U16Or(Read(tags, payload::Saturation), NoPictureSetting, {"Saturation"}, seen);
}

// A word of the zoom ratio, written only where tag 24's record holds it.
template <typename Seen>
void ExplainZoomWord(std::string_view field, const FieldRead &size, const FieldRead &word,
                     Seen &seen) {
    // The record's size is named as an origin of a missing word only when that size is the reason
    // the word could not be read.
    if (word)
        seen.Explain({field}, {size, word}, {"the record's size says it holds the value"});
    else
        seen.Explain({field}, {word.reading == Reading::SizeBelow ? size : FieldRead{}},
                     {"not written, so as the caller's record had it: ", word});
}

template <typename Seen> void SetZoomRatio(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    // Serves the notes only; whether a word is written depends on its own read below.
    const FieldRead size = Read(tags, payload::LensInfoSize);
    const FieldRead divisor = Read(tags, payload::ZoomDivisor);
    const FieldRead dividend = Read(tags, payload::ZoomDividend);
    // There is no else on purpose of the rule that a missing word leaves the caller's value alone.
    // The two words are tested separately, so one can be replaced while the other stays.
    if (divisor)
        prop.DigitalZoomDivisor = divisor.U16();
    if (dividend)
        prop.DigitalZoomDividend = dividend.U16();
    ExplainZoomWord("DigitalZoomDivisor", size, divisor, seen);
    ExplainZoomWord("DigitalZoomDividend", size, dividend, seen);
}

// A scene code of 65535 says there is no scene.
template <typename Seen>
void SetShootingMode(ImageProp &prop, const TagIndex &tags, const MovieRecord *movieRecord,
                     Seen &seen) {
    // All three are read up front because the branches weigh them against each other: stitch
    // first, then movie, then the scene code, then the exposure mode.
    const FieldRead stitch = Read(tags, payload::Stitch);
    const FieldRead scene = Read(tags, payload::SceneCode);
    const FieldRead mode = Read(tags, payload::ExposureMode);
    const uint16_t exposureMode = mode ? mode.U16() : None16;
    // Only the presence of a value counts; what the stitch read holds is not looked at.
    if (stitch) {
        prop.ShootingMode = StitchShootingMode;
        seen.Explain({"ShootingMode"}, {stitch}, {"32: a stitch-mode picture"});
    } else if (IsMovie(movieRecord)) {
        prop.ShootingMode = MovieShootingMode;
        seen.Explain({"ShootingMode"}, {"movieRecord.Kind"}, {"48: a movie"});
    } else if (scene && scene.U16() != None16 && (exposureMode == None16 || exposureMode == 0)) {
        // Reached when the exposure mode is 0 or missing: scene 7 gives 107. The cast keeps the
        // sum in 16 bits.
        prop.ShootingMode = static_cast<uint16_t>(scene.U16() + SceneModeBase);
        seen.Explain({"ShootingMode"}, {scene, mode}, {"100 + the scene code"});
    } else if (scene && scene.U16() != None16) {
        // Here a real exposure mode beats the scene: scene 7 with exposure mode 4 gives 4, not
        // 107.
        prop.ShootingMode = exposureMode;
        seen.Explain({"ShootingMode"}, {mode},
                     {"tag 19's exposure mode, neither 0 nor 65535, wins over tag 10's scene "
                      "code"});
    } else {
        // Needs no test of its own, as exposureMode already holds None16 when the mode could not
        // be read.
        prop.ShootingMode = exposureMode;
        if (mode)
            seen.Explain({"ShootingMode"}, {mode});
        else
            seen.Explain({"ShootingMode"}, {},
                         {"none: no stream gives tag 3, 19 or a scene code of tag 10: ", scene,
                          mode, Because(scene ? "tag 10's scene code 65535 says no scene" : "")});
    }
}

// Tag 12's speed over tag 10's code, which counts whatever it holds.
template <typename Seen> void SetIso(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    const FieldRead speed = Read(tags, payload::IsoSpeed);
    const FieldRead code = Read(tags, payload::IsoCode);
    // IsoKind tells a reader how to take Iso, so the two fields must be set together in each
    // branch.
    if (speed) {
        prop.Iso = speed.U16();
        prop.IsoKind = 0;
        seen.Explain({"IsoKind", "Iso"}, {speed}, {"IsoKind 0: an ISO speed"});
    } else if (code) {
        prop.Iso = code.U16();
        prop.IsoKind = 1;
        seen.Explain({"IsoKind", "Iso"}, {code}, {"IsoKind 1: a speed code"});
    } else {
        // IsoKind is 0 here as it is for a real speed, so Iso has to be compared with None16
        // before the kind means anything.
        prop.Iso = None16;
        prop.IsoKind = 0;
        seen.Explain({"IsoKind", "Iso"}, {}, {"none: ", speed, code});
    }
}

// The streams give the flash fields only when the flash fired.
template <typename Seen>
void SetFlash(ImageProp &prop, const ExposureRecord &exposure, const TagIndex &tags, Seen &seen) {
    // Must be tested before the fired case, since -1 is not 0 and would otherwise count as fired.
    // The early returns rely on SetExposure having put the none values in place.
    if (exposure.FlashValue == -1.0f) {
        seen.Explain({"FlashFired", "FlashCompString", "FlashMode", "FlashSync", "FlashType"}, {},
                     {"none: exposureRecord.FlashValue is -1: not known"});
        return;
    }
    if (exposure.FlashValue == 0.0f) {
        prop.FlashFired = 0;
        seen.Explain({"FlashFired"}, {"exposureRecord.FlashValue"}, {"0: not fired"});
        seen.Explain({"FlashCompString", "FlashMode", "FlashSync", "FlashType"}, {},
                     {"none: the flash did not fire (exposureRecord.FlashValue is 0)"});
        return;
    }
    // Every FlashValue other than -1 and 0 arrives here and counts as fired, whatever its size or
    // sign.
    prop.FlashFired = 1;
    seen.Explain({"FlashFired"}, {"exposureRecord.FlashValue"}, {"fired"});
    prop.FlashMode = U16Or(Read(tags, payload::FlashMode), None16, {"FlashMode"}, seen);
    // One payload word fills both FlashSync and FlashType, so they are equal after this step.
    const uint16_t flashDetail =
        U16Or(Read(tags, payload::FlashDetail), None16, {"FlashSync", "FlashType"}, seen);
    prop.FlashSync = flashDetail;
    prop.FlashType = flashDetail;
    // Without a value FlashCompString keeps the zeros SetExposure gave it. A value that is not
    // finite also ends as an empty text, though the note then names the read as its origin.
    const FieldRead flashComp = Read(tags, payload::FlashComp);
    if (flashComp)
        FormatExposureComp(flashComp.F32(), prop.FlashCompString);
    Explained({"FlashCompString"}, flashComp, seen);
}

template <typename Seen>
void SetDriveMode(ImageProp &prop, const ExposureRecord &exposure, const TagIndex &tags,
                  Seen &seen) {
    const FieldRead code = Read(tags, payload::DriveCode);
    // The missing code is tested first, so a self-timer shot without a drive code keeps None16 and
    // does not become 2.
    if (!code) {
        seen.Explain({"DriveMode"}, {}, {"none: ", code});
    } else if (exposure.SelfTimer != 0) {
        prop.DriveMode = SelfTimerDriveMode;
        seen.Explain({"DriveMode"}, {"exposureRecord.SelfTimer", code},
                     {"2: the self-timer, whatever the code"});
    } else if (code.U16() < std::size(DriveModeOfCode)) {
        // Codes 0 and 1 map to themselves, 2 to 3 and 3 to 4. The bound test above keeps the index
        // inside the table, and a higher code leaves None16.
        prop.DriveMode = static_cast<uint16_t>(DriveModeOfCode[code.U16()]);
        seen.Explain({"DriveMode"}, {code});
    } else {
        seen.Explain({"DriveMode"}, {code}, {"none: code ", code.U16(), " has no drive mode"});
    }
}

// The exposure texts and the flash and drive fields: their none values,
// then what an exposure record gives.
template <typename Seen>
void SetExposure(ImageProp &prop, const BuilderInputs &in, const TagIndex &tags, Seen &seen) {
    // These none values must be set before the return below and before SetFlash and SetDriveMode,
    // which write only the fields they have a value for.
    ClearText(prop.AvString);
    ClearText(prop.TvString);
    ClearText(prop.ExpCompString);
    ClearText(prop.FlashCompString);
    prop.FlashFired = None16;
    prop.FlashMode = None16;
    prop.FlashSync = None16;
    prop.FlashType = None16;
    prop.DriveMode = None16;
    // Macro is the exception among the exposure fields: it gets no none value above, so without an
    // exposure record it stays as the caller had it.
    if (in.exposureRecord == nullptr) {
        seen.Explain({"TvString", "AvString", "ExpCompString", "FlashFired", "FlashCompString",
                      "FlashMode", "FlashSync", "FlashType", "DriveMode"},
                     {}, {"none: no exposureRecord"});
        seen.Explain({"Macro"}, {},
                     {"not written, so as the caller's record had it: no exposureRecord"});
        return;
    }
    const ExposureRecord &exposure = *in.exposureRecord;
    // Only exactly -1 means not given. Another negative Av is still formatted: -0.5 scales to -16,
    // for which the aperture table gives its first row, "1.0".
    if (exposure.Av != -1.0f)
        StoreText(prop.AvString,
                  MakeApertureText(exposure, in.modelName, in.imageRecord, tags, seen));
    else
        seen.Explain({"AvString"}, {}, {"none: exposureRecord.Av is -1: not given"});
    if (exposure.Tv != 100.0f)
        StoreText(prop.TvString, MakeShutterText(exposure, tags, seen));
    else
        seen.Explain({"TvString"}, {}, {"none: exposureRecord.Tv is 100: not given"});
    // The fraction is cut before the comparison, so everything from 100 up to but not including
    // 101 counts as not given, while -100 is formatted.
    if (std::trunc(static_cast<double>(exposure.ExpComp)) != 100.0) {
        FormatExposureComp(exposure.ExpComp, prop.ExpCompString);
        seen.Explain({"ExpCompString"}, {"exposureRecord.ExpComp"});
    } else {
        seen.Explain({"ExpCompString"}, {},
                     {"none: exposureRecord.ExpComp has the whole part 100: not given"});
    }
    // The record's none value 255 is turned into the field's own, 65535, so that 255 never appears
    // in Macro.
    if (exposure.MacroFlag == 255) {
        prop.Macro = None16;
        seen.Explain({"Macro"}, {}, {"none: exposureRecord.MacroFlag is 255: not given"});
    } else {
        prop.Macro = exposure.MacroFlag;
        seen.Explain({"Macro"}, {"exposureRecord.MacroFlag"});
    }
    SetFlash(prop, exposure, tags, seen);
    SetDriveMode(prop, exposure, tags, seen);
}

// Focal length from tag 8 (focal units and units per millimetre), else from
// tag 4 (1/32 mm); both need a usable value.
template <typename Seen> Millimetres FocalLength(const TagIndex &tags, Seen &seen) {
    // The list is initialised directly from the braces, which keeps the array behind it alive as
    // long as the list. Assigning it a new braced list later would leave it pointing at a dead
    // array.
    const FieldList focal = {"FocalWhole", "FocalTenths"};
    const FieldRead units = Read(tags, payload::FocalUnits);
    const FieldRead unitsPerMm = Read(tags, payload::FocalUnitsPerMm);
    // The divisor must be tested for 0 before the division. If any of the three tests fails, tag 4
    // is tried instead of giving up.
    if (units && unitsPerMm && unitsPerMm.U32() != 0) {
        seen.Explain(focal, {units, unitsPerMm}, {"in tenths of a millimetre, rounded"});
        // Kept in 16 bits before the last division, as the values callers
        // compare with always were: a length past 6553 mm wraps.
        return SplitTenths(TenthsOfMillimetre<uint16_t>(units.U32(), unitsPerMm.U32()));
    }
    // Here a divisor that was read is 0.
    const NotePiece zero = Because(unitsPerMm ? "tag 8's divisor is 0" : "");
    const FieldRead length32 = Read(tags, payload::FocalLength32);
    if (!length32) {
        seen.Explain(focal, {unitsPerMm}, {"none: ", units, unitsPerMm, zero, length32});
        // Both parts are none together, so a reader can test either one.
        return {None16, None16};
    }
    seen.Explain(focal, {length32, unitsPerMm},
                 {"in tenths of a millimetre, rounded; ", units, unitsPerMm, zero});
    // For example 1130 units are 35.3125 mm, which round to 353 tenths and split into 35 and 3.
    return SplitTenths(TenthsOfMillimetre(length32.U16(), FocalUnitsOf32));
}

// The lens's range, and the focal length, which is read only with a range.
template <typename Seen> void SetLens(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    const FieldList lens = {"LensToWhole", "LensToTenths", "LensFromWhole", "LensFromTenths"};
    const FieldList focal = {"FocalWhole", "FocalTenths"};
    const FieldRead to = Read(tags, payload::LensShownSecond);
    const FieldRead from = Read(tags, payload::LensShownFirst);
    const FieldRead unitsPerMm = Read(tags, payload::LensUnitsPerMm);
    // One missing value or a zero divisor discards the whole group: both ends of the range and the
    // focal length, even where the focal length could have been read.
    if (!to || !from || !unitsPerMm || unitsPerMm.U16() == 0) {
        prop.LensToWhole = prop.LensToTenths = None16;
        prop.LensFromWhole = prop.LensFromTenths = None16;
        prop.FocalWhole = prop.FocalTenths = None16;
        if (!to || !from || !unitsPerMm) {
            seen.Explain(lens, {}, {"none: ", to, from, unitsPerMm});
            seen.Explain(focal, {}, {"none: ", to, from, unitsPerMm, ", and so the focal length"});
        } else {
            seen.Explain(lens, {unitsPerMm}, {"none: tag 20's divisor is 0"});
            seen.Explain(focal, {unitsPerMm},
                         {"none: tag 20's divisor is 0, and so the focal length"});
        }
        return;
    }
    // Both ends share one divisor: 175 with 10 units per millimetre is 175 tenths, stored as 17
    // and 5.
    const Millimetres toEnd = SplitTenths(TenthsOfMillimetre(to.U16(), unitsPerMm.U16()));
    const Millimetres fromEnd = SplitTenths(TenthsOfMillimetre(from.U16(), unitsPerMm.U16()));
    prop.LensToWhole = toEnd.whole;
    prop.LensToTenths = toEnd.tenths;
    prop.LensFromWhole = fromEnd.whole;
    prop.LensFromTenths = fromEnd.tenths;
    seen.Explain({"LensToWhole", "LensToTenths"}, {to, unitsPerMm},
                 {"in tenths of a millimetre, rounded"});
    seen.Explain({"LensFromWhole", "LensFromTenths"}, {from, unitsPerMm},
                 {"in tenths of a millimetre, rounded"});
    const Millimetres focalLength = FocalLength(tags, seen);
    prop.FocalWhole = focalLength.whole;
    prop.FocalTenths = focalLength.tenths;
}

template <typename Seen> void SetPictureSize(ImageProp &prop, const BuilderInputs &in, Seen &seen) {
    const MovieRecord *movie = in.movieRecord;
    // Without an image record the movie record gives the size whatever its kind, 0 included. With
    // both records present, only kind 10 lets the movie's size win.
    if (movie != nullptr && (in.imageRecord == nullptr || IsMovieSide(movie))) {
        prop.ImageWidth = movie->Width;
        prop.ImageHeight = movie->Height;
        const char *why = in.imageRecord != nullptr ? "movieRecord.Kind is 10" : "no imageRecord";
        seen.Explain({"ImageWidth"}, {"movieRecord.Width"}, {why});
        seen.Explain({"ImageHeight"}, {"movieRecord.Height"}, {why});
    } else if (in.imageRecord != nullptr) {
        prop.ImageWidth = in.imageRecord->Width;
        prop.ImageHeight = in.imageRecord->Height;
        seen.Explain({"ImageWidth"}, {"imageRecord.Width"});
        seen.Explain({"ImageHeight"}, {"imageRecord.Height"});
    } else {
        // The none value of the size is 0, not 65535.
        prop.ImageWidth = 0;
        prop.ImageHeight = 0;
        seen.Explain({"ImageWidth", "ImageHeight"}, {}, {"none: no imageRecord or movieRecord: 0"});
    }
}

template <typename Seen>
void SetPictureSettings(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    prop.ImageQuality = U16Or(Read(tags, payload::ImageQuality), None16, {"ImageQuality"}, seen);
    prop.WhiteBalance = U16Or(Read(tags, payload::WhiteBalance), None16, {"WhiteBalance"}, seen);
    prop.AfPoint = U16Or(Read(tags, payload::AfPoint), None16, {"AfPoint"}, seen);
    // Cleared first, as the text is written only when the step was read. A step of 0.33 gives
    // "+1/3".
    ClearText(prop.BracketString);
    const FieldRead step = Read(tags, payload::BracketStep);
    if (step)
        FormatExposureComp(step.F32(), prop.BracketString);
    Explained({"BracketString"}, step, seen);
}

// SerialNumber, DirNumber and FileNumber, with why the picture is numbered
// by dirNumber and fileNumber or not: `why`, and an image's kind.
template <typename Seen>
void ExplainNumbers(bool numbered, bool serial, NotePiece why, NotePiece kind, Seen &seen) {
    // The callers here never pass both flags as true. With both false there is no record at all,
    // and all three fields are explained as none.
    if (serial)
        seen.Explain({"SerialNumber"}, {"shotRecord.SerialNumber"}, {why, kind});
    else if (numbered)
        seen.Explain({"SerialNumber"}, {},
                     {"none: ", why, kind, ": numbered by dirNumber and fileNumber"});
    else
        seen.Explain({"SerialNumber"}, {}, {"none: ", why, kind});
    if (numbered) {
        seen.Explain({"DirNumber"}, {"dirNumber"}, {why, kind, "; low 16 bits"});
        seen.Explain({"FileNumber"}, {"fileNumber"}, {why, kind, "; low 16 bits"});
    } else {
        seen.Explain({"DirNumber", "FileNumber"}, {}, {"none: ", why, kind});
    }
}

template <typename Seen>
void SetFileSizeAndNumbers(ImageProp &prop, const BuilderInputs &in, Seen &seen) {
    const bool movieSide = IsMovieSide(in.movieRecord);
    // Differs from the picture size: a movie record without an image record gives a file size only
    // when its kind is 10, and otherwise the size is 0.
    if (movieSide) {
        prop.FileSize = in.movieFileSize;
        seen.Explain({"FileSize"}, {"movieFileSize"}, {"movieRecord.Kind is 10"});
    } else if (in.imageRecord != nullptr) {
        prop.FileSize = in.imageFileSize;
        seen.Explain({"FileSize"}, {"imageFileSize"});
    } else {
        prop.FileSize = 0;
        seen.Explain({"FileSize"}, {}, {"none: no imageRecord: 0"});
    }
    // The none values come first, so each branch below sets only what it has. SerialNumber uses -1
    // where the other two use 65535.
    prop.SerialNumber = -1;
    prop.DirNumber = None16;
    prop.FileNumber = None16;
    bool numbered = false;
    if (in.imageRecord == nullptr) {
        // With no image record, the presence of a movie record is enough for the numbers, whatever
        // its kind.
        numbered = in.movieRecord != nullptr;
        ExplainNumbers(numbered, false,
                       numbered ? "a movieRecord without imageRecord"
                                : "no imageRecord or movieRecord",
                       "", seen);
    } else if (movieSide) {
        numbered = true;
        ExplainNumbers(numbered, false, "movieRecord.Kind is 10", "", seen);
    } else {
        // The serial number and the directory and file numbers exclude each other: an image of
        // kind 1 or 5 gets the latter and its SerialNumber stays -1.
        numbered = IsNumberedImage(*in.imageRecord);
        if (!numbered)
            prop.SerialNumber = in.shotRecord->SerialNumber;
        ExplainNumbers(numbered, !numbered, "imageRecord.Kind is ", in.imageRecord->Kind, seen);
    }
    if (numbered) {
        // Only the low 16 bits are kept, so 65636 is stored as 100.
        prop.DirNumber = static_cast<uint16_t>(in.dirNumber);
        prop.FileNumber = static_cast<uint16_t>(in.fileNumber);
    }
}

template <typename Seen>
void SetCustomFunctions(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    // Starts as none and drops to 0 at the first function that is set, so it stays 65535 when the
    // payload holds only unset entries.
    prop.CustomFuncHeading = None16;
    const FieldRead functions = Read(tags, payload::CustomFunctions);
    if (!functions) {
        for (uint16_t &element : prop.CustomFunc)
            element = None16;
        seen.Explain({"CustomFuncHeading", "CustomFunc"}, {}, {"none: ", functions});
        return;
    }
    for (size_t n = 0; n < std::size(prop.CustomFunc); ++n) {
        const uint16_t e = functions.U16(n);
        // The comparison must come before the mask: 65535 cut to 8 bits would be 255 and look like
        // a setting. A word of 0x0103 is stored as 3.
        if (e == None16) {
            prop.CustomFunc[n] = None16;
        } else {
            prop.CustomFunc[n] = e & 0xFF;
            prop.CustomFuncHeading = 0;
        }
    }
    seen.Explain({"CustomFuncHeading"}, {functions}, {"0 when a function is set, else 65535"});
    seen.Explain({"CustomFunc"}, {functions}, {"the low 8 bits; 65535: not set"});
}

template <typename Seen> void SetOwner(ImageProp &prop, const BuilderInputs &in, Seen &seen) {
    // An exact comparison in which case and the two trailing blanks count, unlike the case-blind
    // match for the aperture caps. strcmp needs a model name that is not null.
    if (std::strcmp(in.modelName, ModelWithoutOwner) == 0) {
        ClearText(prop.OwnerName);
        seen.Explain({"OwnerName"}, {"modelName"},
                     {"all zero: the one model whose owner is never copied"});
    } else {
        CopyBoundedText(prop.OwnerName, in.shotRecord->OwnerName, sizeof in.shotRecord->OwnerName);
        seen.Explain({"OwnerName"}, {"shotRecord.OwnerName"});
    }
}

template <typename Seen> void SetBodyNumber(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    const FieldRead number = Read(tags, payload::BodyNumber);
    // BodyNumber is 0 both for a missing number and for a real 0; only HasBodyNumber tells them
    // apart.
    prop.HasBodyNumber = number ? 1 : 0;
    prop.BodyNumber = number ? number.U32() : 0;
    Explained({"HasBodyNumber", "BodyNumber"}, number, seen);
}

// Tag 24's AF mode (the second kind) unless it is 65535, else tag 18's.
template <typename Seen>
void SetAfModeAndStabilizer(ImageProp &prop, const TagIndex &tags, Seen &seen) {
    prop.ImageStabilizer =
        U16Or(Read(tags, payload::Stabilizer), None16, {"ImageStabilizer"}, seen);
    const FieldRead second = Read(tags, payload::AfModeSecondKind);
    // A value of 65535 is treated like a missing one, so tag 18 still gets its chance.
    if (second && second.U16() != None16) {
        prop.AfMode = second.U16();
        prop.AfModeKind = 1;
        seen.Explain({"AfModeKind", "AfMode"}, {second}, {"AfModeKind 1: the second kind"});
        return;
    }
    const FieldRead first = Read(tags, payload::AfModeFirstKind);
    prop.AfMode = first ? first.U16() : None16;
    // Also 0 when neither tag gives a mode, so AfMode has to be checked before the kind is used.
    prop.AfModeKind = 0;
    const NotePiece none = Because(second ? "tag 24 gives 65535" : "");
    if (first)
        seen.Explain({"AfModeKind", "AfMode"}, {first, second},
                     {"AfModeKind 0: the first kind; ", second, none});
    else
        seen.Explain({"AfModeKind", "AfMode"}, {second}, {"none: ", second, none, first});
}

template <typename Seen>
void SetMovie(ImageProp &prop, const MovieRecord *movieRecord, Seen &seen) {
    // The movie fields use 0 as their none value and are set before the return, so a still picture
    // never keeps old movie data.
    prop.IsMovie = 0;
    prop.FrameRate = 0;
    prop.MovieSeconds = 0;
    prop.MovieTenths = 0;
    if (!IsMovie(movieRecord)) {
        seen.Explain({"IsMovie", "MovieSeconds", "MovieTenths", "FrameRate"}, {},
                     {movieRecord != nullptr ? "none: movieRecord.Kind is 0: not a movie"
                                             : "none: no movieRecord"});
        return;
    }
    prop.IsMovie = 1;
    seen.Explain({"IsMovie"}, {"movieRecord.Kind"});
    seen.Explain({"FrameRate"}, {"movieRecord.FrameRate"});
    seen.Explain({"MovieSeconds", "MovieTenths"},
                 {"movieRecord.FrameCount", "movieRecord.FrameRate"},
                 {"the length, whole seconds and tenths cut"});
    const uint16_t rate = movieRecord->FrameRate;
    const uint16_t frames = movieRecord->FrameCount;
    prop.FrameRate = rate;
    // Guards the divisions below. A movie with frame rate 0 still has IsMovie 1, with a length of
    // 0.
    if (rate == 0)
        return;
    prop.MovieSeconds = static_cast<uint16_t>(frames / rate);
    // The product is computed in int, so it cannot overflow 16 bits. 100 frames at 30 per second
    // give 3 seconds, and the 10 left over give 100 / 30 = 3 tenths.
    prop.MovieTenths = static_cast<uint16_t>(frames % rate * 10 / rate);
}

// Every step after the streams are read, in order. `unknownDate` gives the
// time that stands for an unknown date (UnknownDateTime, which needs the
// platform's code and so stays out of this header).
template <typename Seen>
void FillImageProp(ImageProp &prop, const BuilderInputs &in, const TagIndex &tags,
                   int32_t (*unknownDate)(), Seen &seen) {
    // No step reads a field that another has filled, so the order here decides the order of the
    // notes and not the values. ShotTime, Macro and the two zoom words can be left unwritten, so
    // they must hold sensible values on entry.
    SetNamesAndTime(prop, in, unknownDate, seen);
    SetCameraSettings(prop, tags, seen);
    SetZoomRatio(prop, tags, seen);
    SetShootingMode(prop, tags, in.movieRecord, seen);
    SetIso(prop, tags, seen);
    SetExposure(prop, in, tags, seen);
    SetLens(prop, tags, seen);
    SetPictureSize(prop, in, seen);
    SetPictureSettings(prop, tags, seen);
    SetFileSizeAndNumbers(prop, in, seen);
    SetCustomFunctions(prop, tags, seen);
    SetOwner(prop, in, seen);
    SetBodyNumber(prop, tags, seen);
    SetAfModeAndStabilizer(prop, tags, seen);
    SetMovie(prop, in.movieRecord, seen);
    // The missing value is 2 here, so a test against 65535 would not find it.
    prop.Landscape = U16Or(Read(tags, payload::Landscape), LandscapeNotSaid, {"Landscape"}, seen);
}

} // namespace kvx::builder
