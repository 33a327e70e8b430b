// The rules by which KvxSetImageProp turns each field into its row, one case
// per value that decides something.
#include <string>

#include "image_prop_test_support.h"

namespace image_test {
namespace {

using Change = void (*)(ImageProp &);

// Feeds KvxSetImageProp one record at a time and checks the answers of the rows that the changed
// fields decide. Each RowCase starts from NoneRecord, changes the fields of one rule and names the
// row with its expected value; RowRule runs them all through the same steps. The tests after it
// cover what a single row cannot show: flash bits in combination, groups of rows under one
// heading, and units. The image table keeps its contents between calls, so a full record is set
// first where an old value could show that a row was not cleared.
struct RowCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *label;
    // A plain function pointer, so the lambdas in the table can capture nothing; C31 needs no
    // capture because it has static storage. A field that a rule reads but the lambda leaves alone
    // keeps its none value: DirAndFile sets only the directory and file numbers, and the serial
    // number of -1 lets the row show 100-0023.
    Change change; // applied to NoneRecord()
    int32_t row;
    // The text is given as it stands after any cut. LensBeyondTheBuilder would read 50000.9 -
    // 60000.9, but the row keeps 15 characters and so ends at 60000; MovieLengthBeyondTheBuilder
    // keeps 31 and ends in 65535.655. An empty string differs from nullptr: OwnerEmpty expects a
    // row that is present with nothing in it.
    const char *value; // nullptr: the row has no value
};

// googletest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const RowCase &c) { return out << c.label; }

// These strings must stand above RowCases: objects in one source file are initialised in the order
// of their definition, and the table stores c_str() pointers into them. They also have to stay
// unchanged while the tests run, since the cases hold the pointers and not copies. 259 characters
// are what the row shows of a file name field filled to its last byte, because the text still has
// to end with a zero.
const std::string A259(259, 'a');
const std::string B63(63, 'b');
// Serves in two roles. As input it is longer than the 16 bytes kept of an exposure text, so those
// rows show 15 characters and the zero takes the last byte. As the expected owner it is the
// longest text that row shows, whether the field holds 40 characters or has no zero at all.
const std::string C31(31, 'c');

// clang-format off
const RowCase RowCases[] = {
    // File and model names: copied, shown when not empty, cut to the buffer.
    {"FileName", [](ImageProp &r) { SetText(r.FileName, "IMG_0001.JPG"); }, KVX_IMAGE_ROW_FILE_NAME, "IMG_0001.JPG"},
    {"FileNameEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_FILE_NAME, nullptr},
    {"FileNameWithoutZero", [](ImageProp &r) { std::memset(r.FileName, 'a', sizeof r.FileName); }, KVX_IMAGE_ROW_FILE_NAME, A259.c_str()},
    {"ModelName", [](ImageProp &r) { SetText(r.ModelName, "Canon EOS 10D"); }, KVX_IMAGE_ROW_MODEL_NAME, "Canon EOS 10D"},
    {"ModelNameEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_MODEL_NAME, nullptr},
    {"ModelNameWithoutZero", [](ImageProp &r) { std::memset(r.ModelName, 'b', sizeof r.ModelName); }, KVX_IMAGE_ROW_MODEL_NAME, B63.c_str()},
    // Shooting time: no value when it cannot be converted.
    {"ShotTimeMinusOne", [](ImageProp &r) { r.ShotTime = -1; }, KVX_IMAGE_ROW_SHOT_DATE, nullptr},
    {"ShotTimeMostNegative", [](ImageProp &r) { r.ShotTime = INT32_MIN; }, KVX_IMAGE_ROW_SHOT_DATE, nullptr},
    // Shooting mode (shared map).
    {"ShootingModeAuto", [](ImageProp &r) { r.ShootingMode = 0; }, KVX_IMAGE_ROW_SHOOTING_MODE, "Auto"},
    {"ShootingModeScene", [](ImageProp &r) { r.ShootingMode = 114; }, KVX_IMAGE_ROW_SHOOTING_MODE, "Bianco e nero"},
    {"ShootingModeStitch", [](ImageProp &r) { r.ShootingMode = 32; }, KVX_IMAGE_ROW_SHOOTING_MODE, "Modalità Unione"},
    {"ShootingModeMovie", [](ImageProp &r) { r.ShootingMode = 48; }, KVX_IMAGE_ROW_SHOOTING_MODE, "Filmato"},
    {"ShootingModeUnknown", [](ImageProp &r) { r.ShootingMode = 8; }, KVX_IMAGE_ROW_SHOOTING_MODE, nullptr},
    {"ShootingModeNone", [](ImageProp &) {}, KVX_IMAGE_ROW_SHOOTING_MODE, nullptr},
    // Exposure texts: copied into 16-byte buffers.
    {"Tv", [](ImageProp &r) { SetText(r.TvString, "1/250"); }, KVX_IMAGE_ROW_SHUTTER_SPEED, "1/250"},
    {"TvEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_SHUTTER_SPEED, nullptr},
    {"TvLongerThanItsBuffer", [](ImageProp &r) { SetText(r.TvString, C31); }, KVX_IMAGE_ROW_SHUTTER_SPEED, "ccccccccccccccc"},
    {"TvWithoutZero", [](ImageProp &r) { std::memset(r.TvString, 'c', sizeof r.TvString); }, KVX_IMAGE_ROW_SHUTTER_SPEED, "ccccccccccccccc"},
    {"Av", [](ImageProp &r) { SetText(r.AvString, "2.8"); }, KVX_IMAGE_ROW_APERTURE, "2.8"},
    {"AvEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_APERTURE, nullptr},
    {"AvLongerThanItsBuffer", [](ImageProp &r) { SetText(r.AvString, C31); }, KVX_IMAGE_ROW_APERTURE, "ccccccccccccccc"},
    {"Metering", [](ImageProp &r) { r.MeteringMode = 3; }, KVX_IMAGE_ROW_METERING, "Valutativa"},
    {"MeteringUnknown", [](ImageProp &r) { r.MeteringMode = 6; }, KVX_IMAGE_ROW_METERING, nullptr},
    {"ExposureComp", [](ImageProp &r) { SetText(r.ExpCompString, "+1 1/3"); }, KVX_IMAGE_ROW_EXPOSURE_COMP, "+1 1/3"},
    {"ExposureCompEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_EXPOSURE_COMP, nullptr},
    {"ExposureCompLong", [](ImageProp &r) { SetText(r.ExpCompString, C31); }, KVX_IMAGE_ROW_EXPOSURE_COMP, "ccccccccccccccc"},
    {"Bracket", [](ImageProp &r) { SetText(r.BracketString, "+2/3"); }, KVX_IMAGE_ROW_BRACKETING, "+2/3"},
    {"BracketEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_BRACKETING, nullptr},
    {"BracketLong", [](ImageProp &r) { SetText(r.BracketString, C31); }, KVX_IMAGE_ROW_BRACKETING, "ccccccccccccccc"},
    // ISO: a speed code or the speed itself.
    {"IsoCodeAuto", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 15; }, KVX_IMAGE_ROW_ISO, "Auto"},
    {"IsoCode50", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 16; }, KVX_IMAGE_ROW_ISO, "50"},
    {"IsoCode100", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 17; }, KVX_IMAGE_ROW_ISO, "100"},
    {"IsoCode200", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 18; }, KVX_IMAGE_ROW_ISO, "200"},
    {"IsoCode400", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 19; }, KVX_IMAGE_ROW_ISO, "400"},
    {"IsoCodeUnknownAbove", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 20; }, KVX_IMAGE_ROW_ISO, nullptr},
    {"IsoCodeUnknownBelow", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 14; }, KVX_IMAGE_ROW_ISO, nullptr},
    {"IsoCodeNone", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 65535; }, KVX_IMAGE_ROW_ISO, nullptr},
    {"IsoSpeed", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 1600; }, KVX_IMAGE_ROW_ISO, "1600"},
    {"IsoSpeedKindTwo", [](ImageProp &r) { r.IsoKind = 2; r.Iso = 1600; }, KVX_IMAGE_ROW_ISO, "1600"},
    {"IsoSpeedFifteen", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 15; }, KVX_IMAGE_ROW_ISO, "15"},
    {"IsoSpeedZero", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 0; }, KVX_IMAGE_ROW_ISO, "0"},
    {"IsoSpeedNone", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 65535; }, KVX_IMAGE_ROW_ISO, nullptr},
    // Lens range: one length when the whole millimetres agree.
    {"LensRange", [](ImageProp &r) { r.LensToWhole = 21; r.LensToTenths = 0; r.LensFromWhole = 7; r.LensFromTenths = 3; }, KVX_IMAGE_ROW_LENS, "7.3 - 21.0"},
    {"LensSameWhole", [](ImageProp &r) { r.LensToWhole = 7; r.LensToTenths = 3; r.LensFromWhole = 7; r.LensFromTenths = 5; }, KVX_IMAGE_ROW_LENS, "7.3"},
    {"LensToNone", [](ImageProp &r) { r.LensFromWhole = 7; }, KVX_IMAGE_ROW_LENS, nullptr},
    {"LensFromNone", [](ImageProp &r) { r.LensToWhole = 21; }, KVX_IMAGE_ROW_LENS, nullptr},
    {"LensBeyondTheBuilder", [](ImageProp &r) { r.LensToWhole = 60000; r.LensToTenths = 9; r.LensFromWhole = 50000; r.LensFromTenths = 9; }, KVX_IMAGE_ROW_LENS, "50000.9 - 60000"},
    {"FocalLength", [](ImageProp &r) { r.FocalWhole = 7; r.FocalTenths = 3; }, KVX_IMAGE_ROW_FOCAL_LENGTH, "7.3"},
    {"FocalLengthZero", [](ImageProp &r) { r.FocalWhole = 0; r.FocalTenths = 0; }, KVX_IMAGE_ROW_FOCAL_LENGTH, "0.0"},
    {"FocalLengthNone", [](ImageProp &r) { r.FocalTenths = 3; }, KVX_IMAGE_ROW_FOCAL_LENGTH, nullptr},
    // Digital zoom by its mode.
    {"ZoomNone", [](ImageProp &r) { r.DigitalZoomMode = 0; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "Nessuno"},
    {"ZoomTwofold", [](ImageProp &r) { r.DigitalZoomMode = 1; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 2"},
    {"ZoomFourfold", [](ImageProp &r) { r.DigitalZoomMode = 2; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 4"},
    {"ZoomRatioTwo", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 2048; r.DigitalZoomDivisor = 1024; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 2.0"},
    {"ZoomRatio16", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1600; r.DigitalZoomDivisor = 1000; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 1.6"},
    {"ZoomRatioRoundsDown", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1949; r.DigitalZoomDivisor = 1000; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 1.9"},
    {"ZoomRatioRoundsUp", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1950; r.DigitalZoomDivisor = 1000; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 2.0"},
    {"ZoomRatioBelowOne", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1000; r.DigitalZoomDivisor = 1600; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 0.6"},
    {"ZoomRatioEqual", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1000; r.DigitalZoomDivisor = 1000; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "Nessuno"},
    {"ZoomRatioBothZero", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 0; r.DigitalZoomDivisor = 0; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "Nessuno"},
    {"ZoomRatioDivisorZero", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 5; r.DigitalZoomDivisor = 0; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, nullptr},
    {"ZoomRatioLargest", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 65535; r.DigitalZoomDivisor = 1; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, "x 65535.0"},
    {"ZoomModeFour", [](ImageProp &r) { r.DigitalZoomMode = 4; }, KVX_IMAGE_ROW_DIGITAL_ZOOM, nullptr},
    {"ZoomModeNone", [](ImageProp &) {}, KVX_IMAGE_ROW_DIGITAL_ZOOM, nullptr},
    {"StabilizerOff", [](ImageProp &r) { r.ImageStabilizer = 0; }, KVX_IMAGE_ROW_STABILIZER, "Off"},
    {"StabilizerOn", [](ImageProp &r) { r.ImageStabilizer = 1; }, KVX_IMAGE_ROW_STABILIZER, "On"},
    {"StabilizerUnknown", [](ImageProp &r) { r.ImageStabilizer = 2; }, KVX_IMAGE_ROW_STABILIZER, nullptr},
    {"ImageSize", [](ImageProp &r) { r.ImageWidth = 640; r.ImageHeight = 480; }, KVX_IMAGE_ROW_IMAGE_SIZE, "640x480"},
    {"ImageSizeLargest", [](ImageProp &r) { r.ImageWidth = 65535; r.ImageHeight = 65535; }, KVX_IMAGE_ROW_IMAGE_SIZE, "65535x65535"},
    {"ImageWidthZero", [](ImageProp &r) { r.ImageHeight = 480; }, KVX_IMAGE_ROW_IMAGE_SIZE, nullptr},
    {"ImageHeightZero", [](ImageProp &r) { r.ImageWidth = 640; }, KVX_IMAGE_ROW_IMAGE_SIZE, nullptr},
    // Image quality: only the low four bits count.
    {"QualityNormal", [](ImageProp &r) { r.ImageQuality = 0x0012; }, KVX_IMAGE_ROW_IMAGE_QUALITY, "Normale"},
    {"QualityFine", [](ImageProp &r) { r.ImageQuality = 0x0013; }, KVX_IMAGE_ROW_IMAGE_QUALITY, "Fine"},
    {"QualitySuperfine", [](ImageProp &r) { r.ImageQuality = 5; }, KVX_IMAGE_ROW_IMAGE_QUALITY, "Superfine"},
    {"QualityZero", [](ImageProp &r) { r.ImageQuality = 0; }, KVX_IMAGE_ROW_IMAGE_QUALITY, nullptr},
    {"QualityNone", [](ImageProp &) {}, KVX_IMAGE_ROW_IMAGE_QUALITY, nullptr},
    // Movie rows.
    {"MovieLength", [](ImageProp &r) { r.IsMovie = 1; r.MovieSeconds = 12; r.MovieTenths = 3; }, KVX_IMAGE_ROW_MOVIE_LENGTH, "Durata registrazione  12.3"},
    {"MovieLengthBeyondTheBuilder", [](ImageProp &r) { r.IsMovie = 1; r.MovieSeconds = 65535; r.MovieTenths = 65535; }, KVX_IMAGE_ROW_MOVIE_LENGTH, "Durata registrazione  65535.655"},
    {"FrameRate", [](ImageProp &r) { r.IsMovie = 1; r.FrameRate = 15; }, KVX_IMAGE_ROW_FRAME_RATE, "Frequenza fotogrammi      15"},
    {"FrameRateLargest", [](ImageProp &r) { r.IsMovie = 1; r.FrameRate = 65535; }, KVX_IMAGE_ROW_FRAME_RATE, "Frequenza fotogrammi      65535"},
    {"NotAMovieLength", [](ImageProp &r) { r.IsMovie = 2; r.MovieSeconds = 12; }, KVX_IMAGE_ROW_MOVIE_LENGTH, nullptr},
    {"NotAMovieFrameRate", [](ImageProp &r) { r.IsMovie = 0; r.FrameRate = 15; }, KVX_IMAGE_ROW_FRAME_RATE, nullptr},
    {"FlashNotFired", [](ImageProp &r) { r.FlashFired = 0; }, KVX_IMAGE_ROW_FLASH, "Spento"},
    {"FlashFired", [](ImageProp &r) { r.FlashFired = 1; }, KVX_IMAGE_ROW_FLASH, "Acceso"},
    {"FlashFiredUnknown", [](ImageProp &r) { r.FlashFired = 2; }, KVX_IMAGE_ROW_FLASH, nullptr},
    {"FlashFiredNone", [](ImageProp &) {}, KVX_IMAGE_ROW_FLASH, nullptr},
    // Flash type from its detail bits.
    {"FlashTypeBuiltIn", [](ImageProp &r) { r.FlashType = 0x2000; }, KVX_IMAGE_ROW_FLASH_TYPE, "Flash incorporato"},
    {"FlashTypeBuiltInWins", [](ImageProp &r) { r.FlashType = 0x6004; }, KVX_IMAGE_ROW_FLASH_TYPE, "Flash incorporato"},
    {"FlashTypeRLmx", [](ImageProp &r) { r.FlashType = 0x4004; }, KVX_IMAGE_ROW_FLASH_TYPE, "R-LMX esterno"},
    {"FlashTypeRLmxWins", [](ImageProp &r) { r.FlashType = 0x400C; }, KVX_IMAGE_ROW_FLASH_TYPE, "R-LMX esterno"},
    {"FlashTypeQLmx", [](ImageProp &r) { r.FlashType = 0x4008; }, KVX_IMAGE_ROW_FLASH_TYPE, "Q-LMX esterno"},
    {"FlashTypeExternalOnly", [](ImageProp &r) { r.FlashType = 0x4000; }, KVX_IMAGE_ROW_FLASH_TYPE, nullptr},
    {"FlashTypeBitTwoAlone", [](ImageProp &r) { r.FlashType = 0x0004; }, KVX_IMAGE_ROW_FLASH_TYPE, nullptr},
    {"FlashTypeZero", [](ImageProp &r) { r.FlashType = 0; }, KVX_IMAGE_ROW_FLASH_TYPE, nullptr},
    {"FlashTypeNone", [](ImageProp &) {}, KVX_IMAGE_ROW_FLASH_TYPE, nullptr},
    {"FlashComp", [](ImageProp &r) { SetText(r.FlashCompString, "-1/3"); }, KVX_IMAGE_ROW_FLASH_COMP, "-1/3"},
    {"FlashCompEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_FLASH_COMP, nullptr},
    {"FlashCompLong", [](ImageProp &r) { SetText(r.FlashCompString, C31); }, KVX_IMAGE_ROW_FLASH_COMP, "ccccccccccccccc"},
    // Red-eye reduction from the low four bits of the flash mode.
    {"RedEyeOff", [](ImageProp &r) { r.FlashMode = 1; }, KVX_IMAGE_ROW_RED_EYE, "Spento"},
    {"RedEyeOn", [](ImageProp &r) { r.FlashMode = 0x0013; }, KVX_IMAGE_ROW_RED_EYE, "Acceso"},
    {"RedEyeModeZero", [](ImageProp &r) { r.FlashMode = 0; }, KVX_IMAGE_ROW_RED_EYE, nullptr},
    {"RedEyeNone", [](ImageProp &) {}, KVX_IMAGE_ROW_RED_EYE, nullptr},
    // Curtain synchronisation from bit 7.
    {"CurtainSecond", [](ImageProp &r) { r.FlashSync = 0x0080; }, KVX_IMAGE_ROW_CURTAIN_SYNC, "Sincronizzazione seconda tendina"},
    {"CurtainFirst", [](ImageProp &r) { r.FlashSync = 0xFF7F; }, KVX_IMAGE_ROW_CURTAIN_SYNC, "Sincronizzazione prima tendina"},
    {"CurtainFirstZero", [](ImageProp &r) { r.FlashSync = 0; }, KVX_IMAGE_ROW_CURTAIN_SYNC, "Sincronizzazione prima tendina"},
    {"CurtainNone", [](ImageProp &) {}, KVX_IMAGE_ROW_CURTAIN_SYNC, nullptr},
    {"WhiteBalanceAuto", [](ImageProp &r) { r.WhiteBalance = 0; }, KVX_IMAGE_ROW_WHITE_BALANCE, "Auto"},
    {"WhiteBalanceSeven", [](ImageProp &r) { r.WhiteBalance = 7; }, KVX_IMAGE_ROW_WHITE_BALANCE, "Fluorescente H"},
    {"WhiteBalanceFourteen", [](ImageProp &r) { r.WhiteBalance = 14; }, KVX_IMAGE_ROW_WHITE_BALANCE, "Fluorescente H"},
    {"WhiteBalanceUnknown", [](ImageProp &r) { r.WhiteBalance = 8; }, KVX_IMAGE_ROW_WHITE_BALANCE, nullptr},
    // AF mode: codes of the second kind are offset by 100.
    {"AfModeSecondKindContinuous", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 1; }, KVX_IMAGE_ROW_AF_MODE, "Continua"},
    {"AfModeFirstKind", [](ImageProp &r) { r.AfModeKind = 0; r.AfMode = 1; }, KVX_IMAGE_ROW_AF_MODE, "AF Orbitra"},
    {"AfModeSecondKindSingle", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 0; }, KVX_IMAGE_ROW_AF_MODE, "Singola"},
    {"AfModeSecondKindFm", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 8; }, KVX_IMAGE_ROW_AF_MODE, "FM"},
    {"AfModeSecondKindPan", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 16; }, KVX_IMAGE_ROW_AF_MODE, "Panoramica"},
    {"AfModeManual", [](ImageProp &r) { r.AfModeKind = 2; r.AfMode = 3; }, KVX_IMAGE_ROW_AF_MODE, "Messa a fuoco manuale"},
    {"AfModeFirstKindHundred", [](ImageProp &r) { r.AfModeKind = 0; r.AfMode = 100; }, KVX_IMAGE_ROW_AF_MODE, "Singola"},
    {"AfModeSecondKindNone", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 65535; }, KVX_IMAGE_ROW_AF_MODE, nullptr},
    {"AfModeNone", [](ImageProp &) {}, KVX_IMAGE_ROW_AF_MODE, nullptr},
    // AF point by its top four bits.
    {"AfPointCentre", [](ImageProp &r) { r.AfPoint = 0x1000; }, KVX_IMAGE_ROW_AF_POINT, "[Centro]"},
    {"AfPointCentreIgnoresLowBits", [](ImageProp &r) { r.AfPoint = 0x1005; }, KVX_IMAGE_ROW_AF_POINT, "[Centro]"},
    {"AfPointAll", [](ImageProp &r) { r.AfPoint = 0x3007; }, KVX_IMAGE_ROW_AF_POINT, "[Sinistra Centro Destra]"},
    {"AfPointPatternCentre", [](ImageProp &r) { r.AfPoint = 0x3002; }, KVX_IMAGE_ROW_AF_POINT, "[Centro]"},
    {"AfPointRight", [](ImageProp &r) { r.AfPoint = 0x3001; }, KVX_IMAGE_ROW_AF_POINT, "[Destra]"},
    {"AfPointLeftRight", [](ImageProp &r) { r.AfPoint = 0x3005; }, KVX_IMAGE_ROW_AF_POINT, "[Sinistra Destra]"},
    {"AfPointPatternZero", [](ImageProp &r) { r.AfPoint = 0x3000; }, KVX_IMAGE_ROW_AF_POINT, nullptr},
    {"AfPointPatternEight", [](ImageProp &r) { r.AfPoint = 0x3008; }, KVX_IMAGE_ROW_AF_POINT, nullptr},
    {"AfPointTopTwo", [](ImageProp &r) { r.AfPoint = 0x2001; }, KVX_IMAGE_ROW_AF_POINT, nullptr},
    {"AfPointTopZero", [](ImageProp &r) { r.AfPoint = 0x0001; }, KVX_IMAGE_ROW_AF_POINT, nullptr},
    {"AfPointNone", [](ImageProp &) {}, KVX_IMAGE_ROW_AF_POINT, nullptr},
    // Picture parameters: 0xFFFF is low, 0x7FFF none.
    {"ContrastLow", [](ImageProp &r) { r.Contrast = 0xFFFF; }, KVX_IMAGE_ROW_CONTRAST, "Contrasto               Bassa"},
    {"ContrastHigh", [](ImageProp &r) { r.Contrast = 1; }, KVX_IMAGE_ROW_CONTRAST, "Contrasto               Alta"},
    {"ContrastNormal", [](ImageProp &r) { r.Contrast = 0; }, KVX_IMAGE_ROW_CONTRAST, "Contrasto               Normale"},
    {"ContrastUnknown", [](ImageProp &r) { r.Contrast = 2; }, KVX_IMAGE_ROW_CONTRAST, nullptr},
    {"ContrastNone", [](ImageProp &) {}, KVX_IMAGE_ROW_CONTRAST, nullptr},
    {"SharpnessLow", [](ImageProp &r) { r.Sharpness = 0xFFFF; }, KVX_IMAGE_ROW_SHARPNESS, "Nitidezza               Bassa"},
    {"SharpnessHigh", [](ImageProp &r) { r.Sharpness = 1; }, KVX_IMAGE_ROW_SHARPNESS, "Nitidezza               Alta"},
    {"SharpnessNormal", [](ImageProp &r) { r.Sharpness = 0; }, KVX_IMAGE_ROW_SHARPNESS, "Nitidezza               Normale"},
    {"SharpnessNone", [](ImageProp &) {}, KVX_IMAGE_ROW_SHARPNESS, nullptr},
    {"SaturationLow", [](ImageProp &r) { r.Saturation = 0xFFFF; }, KVX_IMAGE_ROW_SATURATION, "Saturazione del colore  Bassa"},
    {"SaturationHigh", [](ImageProp &r) { r.Saturation = 1; }, KVX_IMAGE_ROW_SATURATION, "Saturazione del colore  Alta"},
    {"SaturationNormal", [](ImageProp &r) { r.Saturation = 0; }, KVX_IMAGE_ROW_SATURATION, "Saturazione del colore  Normale"},
    {"SaturationNone", [](ImageProp &) {}, KVX_IMAGE_ROW_SATURATION, nullptr},
    // File size in whole kibibytes, always shown.
    {"FileSizeBelowOneKilobyte", [](ImageProp &r) { r.FileSize = 1023; }, KVX_IMAGE_ROW_FILE_SIZE, "0KB"},
    {"FileSizeOneKilobyte", [](ImageProp &r) { r.FileSize = 1024; }, KVX_IMAGE_ROW_FILE_SIZE, "1KB"},
    {"FileSizeLargest", [](ImageProp &r) { r.FileSize = 4294967295u; }, KVX_IMAGE_ROW_FILE_SIZE, "4194303KB"},
    // Serial number, or directory and file number.
    {"SerialNumber", [](ImageProp &r) { r.SerialNumber = 1000123; }, KVX_IMAGE_ROW_SERIAL_NUMBER, "1000123"},
    {"SerialNumberNegative", [](ImageProp &r) { r.SerialNumber = INT32_MIN; }, KVX_IMAGE_ROW_SERIAL_NUMBER, "-2147483648"},
    {"DirAndFile", [](ImageProp &r) { r.DirNumber = 100; r.FileNumber = 23; }, KVX_IMAGE_ROW_SERIAL_NUMBER, "100-0023"},
    {"DirAndFilePadded", [](ImageProp &r) { r.DirNumber = 5; r.FileNumber = 23; }, KVX_IMAGE_ROW_SERIAL_NUMBER, "  5-0023"},
    {"DirAndFileLargest", [](ImageProp &r) { r.DirNumber = 65534; r.FileNumber = 65535; }, KVX_IMAGE_ROW_SERIAL_NUMBER, "65534-65535"},
    {"NoSerialNoDir", [](ImageProp &r) { r.FileNumber = 23; }, KVX_IMAGE_ROW_SERIAL_NUMBER, nullptr},
    // Custom functions: each function's own map.
    {"CustomFunction1", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[0] = 1; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, "1:Attiva"},
    {"CustomFunction2", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[1] = 3; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_2, "3:AE+rilascio/AE+AF"},
    {"CustomFunction7", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[6] = 2; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_7, "2: - => 0 => +/Abilitata"},
    {"CustomFunction12", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[11] = 1; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_12, "1:Modifica qualità"},
    {"CustomFunction13", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[12] = 1; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_13, "1:Abilita"},
    {"CustomFunctionSettingUnknown", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[0] = 2; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, nullptr},
    {"CustomFunctionAbsent", [](ImageProp &r) { r.CustomFuncHeading = 0; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, nullptr},
    {"CustomFunctionsHeadingNone", [](ImageProp &r) { r.CustomFunc[0] = 1; }, KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, nullptr},
    {"DriveModeSingle", [](ImageProp &r) { r.DriveMode = 0; }, KVX_IMAGE_ROW_DRIVE_MODE, "Scatto a fotogramma singolo"},
    {"DriveModePriority", [](ImageProp &r) { r.DriveMode = 4; }, KVX_IMAGE_ROW_DRIVE_MODE, "Scatto continuo(Priorità tempo di esposizione)"},
    {"DriveModeUnknown", [](ImageProp &r) { r.DriveMode = 5; }, KVX_IMAGE_ROW_DRIVE_MODE, nullptr},
    {"MacroOff", [](ImageProp &r) { r.Macro = 0; }, KVX_IMAGE_ROW_MACRO, "Off"},
    {"MacroOn", [](ImageProp &r) { r.Macro = 1; }, KVX_IMAGE_ROW_MACRO, "On"},
    {"MacroUnknown", [](ImageProp &r) { r.Macro = 2; }, KVX_IMAGE_ROW_MACRO, nullptr},
    // Landscape: 7 on, 2 and 0xFFFF none, anything else off.
    {"LandscapeOn", [](ImageProp &r) { r.Landscape = 7; }, KVX_IMAGE_ROW_LANDSCAPE, "On"},
    {"LandscapeZero", [](ImageProp &r) { r.Landscape = 0; }, KVX_IMAGE_ROW_LANDSCAPE, "Off"},
    {"LandscapeOne", [](ImageProp &r) { r.Landscape = 1; }, KVX_IMAGE_ROW_LANDSCAPE, "Off"},
    {"LandscapeThree", [](ImageProp &r) { r.Landscape = 3; }, KVX_IMAGE_ROW_LANDSCAPE, "Off"},
    {"LandscapeTwo", [](ImageProp &r) { r.Landscape = 2; }, KVX_IMAGE_ROW_LANDSCAPE, nullptr},
    {"LandscapeNone", [](ImageProp &r) { r.Landscape = 65535; }, KVX_IMAGE_ROW_LANDSCAPE, nullptr},
    // Owner: the first 31 characters, shown even when empty.
    {"Owner", [](ImageProp &r) { SetText(r.OwnerName, "Mario Rossi"); }, KVX_IMAGE_ROW_OWNER, "Mario Rossi"},
    {"OwnerEmpty", [](ImageProp &) {}, KVX_IMAGE_ROW_OWNER, ""},
    {"OwnerCut", [](ImageProp &r) { SetText(r.OwnerName, std::string(40, 'c')); }, KVX_IMAGE_ROW_OWNER, C31.c_str()},
    {"OwnerWithoutZero", [](ImageProp &r) { std::memset(r.OwnerName, 'c', sizeof r.OwnerName); }, KVX_IMAGE_ROW_OWNER, C31.c_str()},
    // Body number: four hexadecimal and five decimal digits.
    {"BodyNumber", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = (6699u << 16) | 42; }, KVX_IMAGE_ROW_BODY_NUMBER, "1A2B00042"},
    {"BodyNumberZero", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = 0; }, KVX_IMAGE_ROW_BODY_NUMBER, "000000000"},
    {"BodyNumberLargest", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = 0xFFFFFFFF; }, KVX_IMAGE_ROW_BODY_NUMBER, "FFFF65535"},
    {"BodyNumberAbsent", [](ImageProp &r) { r.HasBodyNumber = 0; r.BodyNumber = 42; }, KVX_IMAGE_ROW_BODY_NUMBER, nullptr},
    {"BodyNumberFlagTwo", [](ImageProp &r) { r.HasBodyNumber = 2; r.BodyNumber = 42; }, KVX_IMAGE_ROW_BODY_NUMBER, nullptr},
};
// clang-format on

class RowRule : public ::testing::TestWithParam<RowCase> {};

// Builds the record of one case, loads it over a full one and reads the row back.
// ZoomRatioRoundsUp, for instance, sets mode 3 with 1950 over 1000: the full record leaves x 2 in
// the row, and this one must replace it with x 2.0, because 1.95 is rounded to one decimal. The
// file size is not rounded but drops the rest: 1023 bytes are 0KB.
TEST_P(RowRule, GivesTheRowItsValue) {
    const RowCase &c = GetParam();
    // A new record for each case, so the changes of one never reach the next.
    ImageProp record = NoneRecord();
    c.change(record);
    // An earlier record's values must not show through.
    Set(FullRecord());
    Set(record);
    // A row without value must be silent in all three columns. The return is needed as well,
    // because Shows would build a string_view from the null pointer, which is undefined.
    if (c.value == nullptr) {
        ExpectNoValue(c.row);
        return;
    }
    // Only the value column is compared here; names and units have tests of their own.
    EXPECT_EQ(Value(c.row), Shows(c.value));
}

// Each case becomes a test of its own under its label, so one can be run alone with a filter such
// as ImageProp/RowRule.GivesTheRowItsValue/LensSameWhole, and a failed check does not stop the
// others. ValuesIn copies the cases, but the text pointers in them still lead to the strings
// defined above.
INSTANTIATE_TEST_SUITE_P(ImageProp, RowRule, ::testing::ValuesIn(RowCases),
                         [](const auto &param) { return std::string(param.param.label); });

// Flash types with several bits set: the three bits that decide, each with
// its neighbours, and every other bit set around them.
TEST(FlashTypeRow, BitCombinations) {
    struct Case {
        uint16_t type;
        const char *value; // nullptr: the row has no value
    };
    // The rule these values pin down: 0x2000 gives the built-in flash whatever else is set;
    // otherwise 0x4000 must be set, and then 0x0004 gives R-LMX and, failing that, 0x0008 gives
    // Q-LMX. 0xDFFF has every bit but 0x2000 and is R-LMX, 0xDFFB also lacks 0x0004 and is Q-LMX,
    // and 0xDFF3 lacks both low bits and has no value. 0x9FFF has both low bits but neither 0x2000
    // nor 0x4000, so it has no value either.
    const Case cases[] = {
        {0x2001, "Flash incorporato"},
        {0xA008, "Flash incorporato"},
        {0xFFFE, "Flash incorporato"},
        {0x4005, "R-LMX esterno"},
        {0x400D, "R-LMX esterno"},
        {0xDFFF, "R-LMX esterno"},
        {0x4009, "Q-LMX esterno"},
        {0xDFFB, "Q-LMX esterno"},
        {0x4001, nullptr},
        {0x4002, nullptr},
        {0x4010, nullptr},
        {0x0008, nullptr},
        {0x000C, nullptr},
        {0x8004, nullptr},
        {0x8008, nullptr},
        {0x1004, nullptr},
        {0x1000, nullptr},
        {0xDFF3, nullptr},
        {0x9FFF, nullptr},
    };
    for (const Case &c : cases) {
        // All the cases share one test and one row, so the trace puts the flash type into each
        // failure message; without it the messages would not tell which case failed.
        SCOPED_TRACE(testing::Message() << "FlashType 0x" << std::hex << c.type);
        ImageProp record = NoneRecord();
        record.FlashType = c.type;
        // The full record holds 0x2000, so Flash incorporato stands in the row before each case.
        // For 0x4001 the second call must take it away; if that call wrote only the rows that have
        // a value, the old text would remain. A built-in case such as 0x2001 cannot tell new from
        // old, but the cases without value can.
        Set(FullRecord());
        Set(record);
        if (c.value == nullptr)
            ExpectNoValue(KVX_IMAGE_ROW_FLASH_TYPE);
        else
            EXPECT_EQ(Value(KVX_IMAGE_ROW_FLASH_TYPE), Shows(c.value));
    }
}

// Rows 16 to 18 come and go together.
TEST(MovieRows, ShowTheHeadingAndBothTexts) {
    // A movie has one heading row and two text rows. The heading has a name and no value; the
    // other two have an empty name and carry their label inside the value.
    ImageProp record = NoneRecord();
    // Only 1 marks a movie: the row cases above show that 0 and 2 both leave the movie rows
    // without value.
    record.IsMovie = 1;
    record.MovieSeconds = 12;
    record.MovieTenths = 3;
    record.FrameRate = 15;
    Set(record);
    EXPECT_EQ(Name(KVX_IMAGE_ROW_MOVIE), Shows("Filmato"));
    // Returns 0 like the empty names below, but must leave the buffer untouched, while those write
    // a zero into it. The text in Answer is what tells the two apart.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_MOVIE), NoAnswer());
    EXPECT_EQ(Name(KVX_IMAGE_ROW_MOVIE_LENGTH), Shows(""));
    EXPECT_EQ(Name(KVX_IMAGE_ROW_FRAME_RATE), Shows(""));
    // The label, the two spaces after it and the number are one text, in which 12 seconds and 3
    // tenths are joined by a point. The frame rate has no fraction.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_MOVIE_LENGTH), Shows("Durata registrazione  12.3"));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FRAME_RATE), Shows("Frequenza fotogrammi      15"));
}

TEST(MovieRows, NotAMovieLeavesAllThreeWithoutValue) {
    Set(FullRecord());
    ImageProp record = FullRecord();
    // The second record still holds 12.3 seconds and a rate of 15, so nothing but this flag can be
    // what empties the three rows.
    record.IsMovie = 0;
    Set(record);
    for (int32_t row : {KVX_IMAGE_ROW_MOVIE, KVX_IMAGE_ROW_MOVIE_LENGTH, KVX_IMAGE_ROW_FRAME_RATE})
        ExpectNoValue(row);
}

// Row 27 heads the parameters when any of them has a value.
struct ParametersCase {
    // Raw field values, in which 0x7FFF means none, 0xFFFF low, 0 normal and 1 high; the other
    // codes used here have no text.
    uint16_t contrast, sharpness, saturation;
    // Whether the heading row is to appear, that is, whether at least one of the three codes has a
    // text.
    bool headed;
};

class ParametersHeading : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(ParametersHeading, ShowsWhenAnyParameterHasAValue) {
    const ParametersCase &c = GetParam();
    ImageProp record = NoneRecord();
    record.Contrast = c.contrast;
    record.Sharpness = c.sharpness;
    record.Saturation = c.saturation;
    // This call alone decides the rows, whatever an earlier test left in the table; the cases that
    // expect no heading rely on it to clear an old one.
    Set(record);
    if (!c.headed) {
        ExpectNoValue(KVX_IMAGE_ROW_PARAMETERS);
        return;
    }
    // The heading is a name without a value buffer, so its text comes from the name getter while
    // the value getter gives 0.
    EXPECT_EQ(Name(KVX_IMAGE_ROW_PARAMETERS), Shows("Parametri"));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_PARAMETERS), NoAnswer());
    // Self-labelled rows have no name of their own.
    for (int32_t row : {KVX_IMAGE_ROW_CONTRAST, KVX_IMAGE_ROW_SHARPNESS, KVX_IMAGE_ROW_SATURATION})
        EXPECT_EQ(Name(row), NoAnswer()) << row;
}

// The first three cases give a value to one parameter each, so each can bring up the heading
// alone; in the second that value is 0, which means normal and not absent. The fourth has codes
// that are not none but have no text, so the heading goes by whether a text was found and not by
// whether a field differs from 0x7FFF. The last has none at all. With no name function given,
// googletest numbers the cases from 0 to 4.
INSTANTIATE_TEST_SUITE_P(ImageProp, ParametersHeading,
                         ::testing::Values(ParametersCase{0xFFFF, 0x7FFF, 0x7FFF, true},
                                           ParametersCase{0x7FFF, 0, 0x7FFF, true},
                                           ParametersCase{0x7FFF, 0x7FFF, 1, true},
                                           ParametersCase{2, 3, 4, false},
                                           ParametersCase{0x7FFF, 0x7FFF, 0x7FFF, false}));

TEST(ParametersHeading, LowContrastAloneShowsOnlyItsRow) {
    ImageProp record = NoneRecord();
    // 0xFFFF stands for none in other fields, such as Iso, so a check shared with them would lose
    // this value. The row must appear while its neighbours, both at 0x7FFF, stay without value in
    // every column.
    record.Contrast = 0xFFFF;
    Set(record);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_CONTRAST), Shows("Contrasto               Bassa"));
    ExpectNoValue(KVX_IMAGE_ROW_SHARPNESS);
    ExpectNoValue(KVX_IMAGE_ROW_SATURATION);
}

// The heading field and the settings are judged apart. A heading of 0 is enough to show row 33,
// even when all thirteen settings are none and their rows stay without value.
TEST(CustomFunctionRows, HeadingAloneWhenEveryFunctionIsAbsent) {
    ImageProp record = NoneRecord();
    record.CustomFuncHeading = 0;
    Set(record);
    EXPECT_EQ(Name(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS), Shows("Impostazioni funzioni predefinite"));
    // This heading answers with an empty text, unlike the headings of the movie and the
    // parameters, which leave the value buffer untouched. Giving all headings one common form
    // would break one of the two expectations.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS), Shows(""));
    for (int32_t row = KVX_IMAGE_ROW_CUSTOM_FUNCTION_1; row <= KVX_IMAGE_ROW_CUSTOM_FUNCTION_13;
         ++row)
        ExpectNoValue(row);
}

// The reverse of the test above: FullRecord gives every setting the code 0, which has a text in
// each of the thirteen functions, so only the heading field of 0xFFFF can hide them. The case
// CustomFunctionsHeadingNone looks at a single setting; this loop runs over the heading and all
// thirteen rows, both ends included.
TEST(CustomFunctionRows, AbsentHeadingHidesEverySetting) {
    ImageProp record = FullRecord();
    record.CustomFuncHeading = 0xFFFF;
    Set(record);
    for (int32_t row = KVX_IMAGE_ROW_CUSTOM_FUNCTIONS; row <= KVX_IMAGE_ROW_CUSTOM_FUNCTION_13;
         ++row)
        ExpectNoValue(row);
}

// Uses one record in two steps. With 7 as the short end alone the row has no value and therefore
// no unit. With 21 added the range is complete, 7.0 - 21.0 since the tenths are 0, and the unit
// comes with it. A unit that did not depend on the value would show mm beside an empty row in the
// first step.
TEST(LensRows, UnitOnlyWithAValue) {
    ImageProp record = NoneRecord();
    record.LensFromWhole = 7;
    Set(record);
    EXPECT_EQ(Unit(KVX_IMAGE_ROW_LENS), NoAnswer());
    record.LensToWhole = 21;
    Set(record);
    EXPECT_EQ(Unit(KVX_IMAGE_ROW_LENS), Shows("mm"));
}

// Tells a unit that is an empty text from no unit at all. 0x1000 gives the row the value [Centro],
// and its unit getter then returns 0 but writes a zero into the buffer; other rows with a value,
// such as the file name, leave the buffer untouched.
TEST(AfPointRow, UnitIsTheEmptyText) {
    ImageProp record = NoneRecord();
    record.AfPoint = 0x1000;
    Set(record);
    EXPECT_EQ(Unit(KVX_IMAGE_ROW_AF_POINT), Shows(""));
}

} // namespace
} // namespace image_test
