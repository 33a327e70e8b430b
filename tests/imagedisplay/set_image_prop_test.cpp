// The rules by which KvxSetImageProp turns each field into its row, one case
// per value that decides something.
#include <string>

#include "image_prop_test_support.h"

namespace image_test {
namespace {

using Change = void (*)(ImageProp &);

struct RowCase {
    const char *label;
    Change change; // applied to NoneRecord()
    int32_t row;
    const char *value; // nullptr: the row has no value
};

std::ostream &operator<<(std::ostream &out, const RowCase &c) { return out << c.label; }

const std::string A259(259, 'a');
const std::string B63(63, 'b');
const std::string C31(31, 'c');

// clang-format off
const RowCase RowCases[] = {
    // File and model names: copied, shown when not empty, cut to the buffer.
    {"FileName", [](ImageProp &r) { SetText(r.FileName, "IMG_0001.JPG"); }, 0, "IMG_0001.JPG"},
    {"FileNameEmpty", [](ImageProp &) {}, 0, nullptr},
    {"FileNameWithoutZero", [](ImageProp &r) { std::memset(r.FileName, 'a', sizeof r.FileName); }, 0, A259.c_str()},
    {"ModelName", [](ImageProp &r) { SetText(r.ModelName, "Canon EOS 10D"); }, 1, "Canon EOS 10D"},
    {"ModelNameEmpty", [](ImageProp &) {}, 1, nullptr},
    {"ModelNameWithoutZero", [](ImageProp &r) { std::memset(r.ModelName, 'b', sizeof r.ModelName); }, 1, B63.c_str()},
    // Shooting time: no value when it cannot be converted.
    {"ShotTimeMinusOne", [](ImageProp &r) { r.ShotTime = -1; }, 2, nullptr},
    {"ShotTimeMostNegative", [](ImageProp &r) { r.ShotTime = INT32_MIN; }, 2, nullptr},
    // Shooting mode (shared map).
    {"ShootingModeAuto", [](ImageProp &r) { r.ShootingMode = 0; }, 3, "Auto"},
    {"ShootingModeScene", [](ImageProp &r) { r.ShootingMode = 114; }, 3, "Bianco e nero"},
    {"ShootingModeStitch", [](ImageProp &r) { r.ShootingMode = 32; }, 3, "Modalità Unione"},
    {"ShootingModeMovie", [](ImageProp &r) { r.ShootingMode = 48; }, 3, "Filmato"},
    {"ShootingModeUnknown", [](ImageProp &r) { r.ShootingMode = 8; }, 3, nullptr},
    {"ShootingModeNone", [](ImageProp &) {}, 3, nullptr},
    // Exposure texts: copied into 16-byte buffers.
    {"Tv", [](ImageProp &r) { SetText(r.TvString, "1/250"); }, 4, "1/250"},
    {"TvEmpty", [](ImageProp &) {}, 4, nullptr},
    {"TvLongerThanItsBuffer", [](ImageProp &r) { SetText(r.TvString, C31); }, 4, "ccccccccccccccc"},
    {"TvWithoutZero", [](ImageProp &r) { std::memset(r.TvString, 'c', sizeof r.TvString); }, 4, "ccccccccccccccc"},
    {"Av", [](ImageProp &r) { SetText(r.AvString, "2.8"); }, 5, "2.8"},
    {"AvEmpty", [](ImageProp &) {}, 5, nullptr},
    {"AvLongerThanItsBuffer", [](ImageProp &r) { SetText(r.AvString, C31); }, 5, "ccccccccccccccc"},
    {"Metering", [](ImageProp &r) { r.MeteringMode = 3; }, 6, "Valutativa"},
    {"MeteringUnknown", [](ImageProp &r) { r.MeteringMode = 6; }, 6, nullptr},
    {"ExposureComp", [](ImageProp &r) { SetText(r.ExpCompString, "+1 1/3"); }, 7, "+1 1/3"},
    {"ExposureCompEmpty", [](ImageProp &) {}, 7, nullptr},
    {"ExposureCompLong", [](ImageProp &r) { SetText(r.ExpCompString, C31); }, 7, "ccccccccccccccc"},
    {"Bracket", [](ImageProp &r) { SetText(r.BracketString, "+2/3"); }, 8, "+2/3"},
    {"BracketEmpty", [](ImageProp &) {}, 8, nullptr},
    {"BracketLong", [](ImageProp &r) { SetText(r.BracketString, C31); }, 8, "ccccccccccccccc"},
    // ISO: a speed code or the speed itself.
    {"IsoCodeAuto", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 15; }, 9, "Auto"},
    {"IsoCode50", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 16; }, 9, "50"},
    {"IsoCode100", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 17; }, 9, "100"},
    {"IsoCode200", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 18; }, 9, "200"},
    {"IsoCode400", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 19; }, 9, "400"},
    {"IsoCodeUnknownAbove", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 20; }, 9, nullptr},
    {"IsoCodeUnknownBelow", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 14; }, 9, nullptr},
    {"IsoCodeNone", [](ImageProp &r) { r.IsoKind = 1; r.Iso = 65535; }, 9, nullptr},
    {"IsoSpeed", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 1600; }, 9, "1600"},
    {"IsoSpeedKindTwo", [](ImageProp &r) { r.IsoKind = 2; r.Iso = 1600; }, 9, "1600"},
    {"IsoSpeedFifteen", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 15; }, 9, "15"},
    {"IsoSpeedZero", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 0; }, 9, "0"},
    {"IsoSpeedNone", [](ImageProp &r) { r.IsoKind = 0; r.Iso = 65535; }, 9, nullptr},
    // Lens range: one length when the whole millimetres agree.
    {"LensRange", [](ImageProp &r) { r.LensToWhole = 21; r.LensToTenths = 0; r.LensFromWhole = 7; r.LensFromTenths = 3; }, 10, "7.3 - 21.0"},
    {"LensSameWhole", [](ImageProp &r) { r.LensToWhole = 7; r.LensToTenths = 3; r.LensFromWhole = 7; r.LensFromTenths = 5; }, 10, "7.3"},
    {"LensToNone", [](ImageProp &r) { r.LensFromWhole = 7; }, 10, nullptr},
    {"LensFromNone", [](ImageProp &r) { r.LensToWhole = 21; }, 10, nullptr},
    {"LensBeyondTheBuilder", [](ImageProp &r) { r.LensToWhole = 60000; r.LensToTenths = 9; r.LensFromWhole = 50000; r.LensFromTenths = 9; }, 10, "50000.9 - 60000"},
    {"FocalLength", [](ImageProp &r) { r.FocalWhole = 7; r.FocalTenths = 3; }, 11, "7.3"},
    {"FocalLengthZero", [](ImageProp &r) { r.FocalWhole = 0; r.FocalTenths = 0; }, 11, "0.0"},
    {"FocalLengthNone", [](ImageProp &r) { r.FocalTenths = 3; }, 11, nullptr},
    // Digital zoom by its mode.
    {"ZoomNone", [](ImageProp &r) { r.DigitalZoomMode = 0; }, 12, "Nessuno"},
    {"ZoomTwofold", [](ImageProp &r) { r.DigitalZoomMode = 1; }, 12, "x 2"},
    {"ZoomFourfold", [](ImageProp &r) { r.DigitalZoomMode = 2; }, 12, "x 4"},
    {"ZoomRatioTwo", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 2048; r.DigitalZoomDivisor = 1024; }, 12, "x 2.0"},
    {"ZoomRatio16", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1600; r.DigitalZoomDivisor = 1000; }, 12, "x 1.6"},
    {"ZoomRatioRoundsDown", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1949; r.DigitalZoomDivisor = 1000; }, 12, "x 1.9"},
    {"ZoomRatioRoundsUp", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1950; r.DigitalZoomDivisor = 1000; }, 12, "x 2.0"},
    {"ZoomRatioBelowOne", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1000; r.DigitalZoomDivisor = 1600; }, 12, "x 0.6"},
    {"ZoomRatioEqual", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 1000; r.DigitalZoomDivisor = 1000; }, 12, "Nessuno"},
    {"ZoomRatioBothZero", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 0; r.DigitalZoomDivisor = 0; }, 12, "Nessuno"},
    {"ZoomRatioDivisorZero", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 5; r.DigitalZoomDivisor = 0; }, 12, nullptr},
    {"ZoomRatioLargest", [](ImageProp &r) { r.DigitalZoomMode = 3; r.DigitalZoomDividend = 65535; r.DigitalZoomDivisor = 1; }, 12, "x 65535.0"},
    {"ZoomModeFour", [](ImageProp &r) { r.DigitalZoomMode = 4; }, 12, nullptr},
    {"ZoomModeNone", [](ImageProp &) {}, 12, nullptr},
    {"StabilizerOff", [](ImageProp &r) { r.ImageStabilizer = 0; }, 13, "Off"},
    {"StabilizerOn", [](ImageProp &r) { r.ImageStabilizer = 1; }, 13, "On"},
    {"StabilizerUnknown", [](ImageProp &r) { r.ImageStabilizer = 2; }, 13, nullptr},
    {"ImageSize", [](ImageProp &r) { r.ImageWidth = 640; r.ImageHeight = 480; }, 14, "640x480"},
    {"ImageSizeLargest", [](ImageProp &r) { r.ImageWidth = 65535; r.ImageHeight = 65535; }, 14, "65535x65535"},
    {"ImageWidthZero", [](ImageProp &r) { r.ImageHeight = 480; }, 14, nullptr},
    {"ImageHeightZero", [](ImageProp &r) { r.ImageWidth = 640; }, 14, nullptr},
    // Image quality: only the low four bits count.
    {"QualityNormal", [](ImageProp &r) { r.ImageQuality = 0x0012; }, 15, "Normale"},
    {"QualityFine", [](ImageProp &r) { r.ImageQuality = 0x0013; }, 15, "Fine"},
    {"QualitySuperfine", [](ImageProp &r) { r.ImageQuality = 5; }, 15, "Superfine"},
    {"QualityZero", [](ImageProp &r) { r.ImageQuality = 0; }, 15, nullptr},
    {"QualityNone", [](ImageProp &) {}, 15, nullptr},
    // Movie rows.
    {"MovieLength", [](ImageProp &r) { r.IsMovie = 1; r.MovieSeconds = 12; r.MovieTenths = 3; }, 17, "Durata registrazione  12.3"},
    {"MovieLengthBeyondTheBuilder", [](ImageProp &r) { r.IsMovie = 1; r.MovieSeconds = 65535; r.MovieTenths = 65535; }, 17, "Durata registrazione  65535.655"},
    {"FrameRate", [](ImageProp &r) { r.IsMovie = 1; r.FrameRate = 15; }, 18, "Frequenza fotogrammi      15"},
    {"FrameRateLargest", [](ImageProp &r) { r.IsMovie = 1; r.FrameRate = 65535; }, 18, "Frequenza fotogrammi      65535"},
    {"NotAMovieLength", [](ImageProp &r) { r.IsMovie = 2; r.MovieSeconds = 12; }, 17, nullptr},
    {"NotAMovieFrameRate", [](ImageProp &r) { r.IsMovie = 0; r.FrameRate = 15; }, 18, nullptr},
    {"FlashNotFired", [](ImageProp &r) { r.FlashFired = 0; }, 19, "Spento"},
    {"FlashFired", [](ImageProp &r) { r.FlashFired = 1; }, 19, "Acceso"},
    {"FlashFiredUnknown", [](ImageProp &r) { r.FlashFired = 2; }, 19, nullptr},
    {"FlashFiredNone", [](ImageProp &) {}, 19, nullptr},
    // Flash type from its detail bits.
    {"FlashTypeBuiltIn", [](ImageProp &r) { r.FlashType = 0x2000; }, 20, "Flash incorporato"},
    {"FlashTypeBuiltInWins", [](ImageProp &r) { r.FlashType = 0x6004; }, 20, "Flash incorporato"},
    {"FlashTypeRLmx", [](ImageProp &r) { r.FlashType = 0x4004; }, 20, "R-LMX esterno"},
    {"FlashTypeRLmxWins", [](ImageProp &r) { r.FlashType = 0x400C; }, 20, "R-LMX esterno"},
    {"FlashTypeQLmx", [](ImageProp &r) { r.FlashType = 0x4008; }, 20, "Q-LMX esterno"},
    {"FlashTypeExternalOnly", [](ImageProp &r) { r.FlashType = 0x4000; }, 20, nullptr},
    {"FlashTypeBitTwoAlone", [](ImageProp &r) { r.FlashType = 0x0004; }, 20, nullptr},
    {"FlashTypeZero", [](ImageProp &r) { r.FlashType = 0; }, 20, nullptr},
    {"FlashTypeNone", [](ImageProp &) {}, 20, nullptr},
    {"FlashComp", [](ImageProp &r) { SetText(r.FlashCompString, "-1/3"); }, 21, "-1/3"},
    {"FlashCompEmpty", [](ImageProp &) {}, 21, nullptr},
    {"FlashCompLong", [](ImageProp &r) { SetText(r.FlashCompString, C31); }, 21, "ccccccccccccccc"},
    // Red-eye reduction from the low four bits of the flash mode.
    {"RedEyeOff", [](ImageProp &r) { r.FlashMode = 1; }, 22, "Spento"},
    {"RedEyeOn", [](ImageProp &r) { r.FlashMode = 0x0013; }, 22, "Acceso"},
    {"RedEyeModeZero", [](ImageProp &r) { r.FlashMode = 0; }, 22, nullptr},
    {"RedEyeNone", [](ImageProp &) {}, 22, nullptr},
    // Curtain synchronisation from bit 7.
    {"CurtainSecond", [](ImageProp &r) { r.FlashSync = 0x0080; }, 23, "Sincronizzazione seconda tendina"},
    {"CurtainFirst", [](ImageProp &r) { r.FlashSync = 0xFF7F; }, 23, "Sincronizzazione prima tendina"},
    {"CurtainFirstZero", [](ImageProp &r) { r.FlashSync = 0; }, 23, "Sincronizzazione prima tendina"},
    {"CurtainNone", [](ImageProp &) {}, 23, nullptr},
    {"WhiteBalanceAuto", [](ImageProp &r) { r.WhiteBalance = 0; }, 24, "Auto"},
    {"WhiteBalanceSeven", [](ImageProp &r) { r.WhiteBalance = 7; }, 24, "Fluorescente H"},
    {"WhiteBalanceFourteen", [](ImageProp &r) { r.WhiteBalance = 14; }, 24, "Fluorescente H"},
    {"WhiteBalanceUnknown", [](ImageProp &r) { r.WhiteBalance = 8; }, 24, nullptr},
    // AF mode: codes of the second kind are offset by 100.
    {"AfModeSecondKindContinuous", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 1; }, 25, "Continua"},
    {"AfModeFirstKind", [](ImageProp &r) { r.AfModeKind = 0; r.AfMode = 1; }, 25, "AF Orbitra"},
    {"AfModeSecondKindSingle", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 0; }, 25, "Singola"},
    {"AfModeSecondKindFm", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 8; }, 25, "FM"},
    {"AfModeSecondKindPan", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 16; }, 25, "Panoramica"},
    {"AfModeManual", [](ImageProp &r) { r.AfModeKind = 2; r.AfMode = 3; }, 25, "Messa a fuoco manuale"},
    {"AfModeFirstKindHundred", [](ImageProp &r) { r.AfModeKind = 0; r.AfMode = 100; }, 25, "Singola"},
    {"AfModeSecondKindNone", [](ImageProp &r) { r.AfModeKind = 1; r.AfMode = 65535; }, 25, nullptr},
    {"AfModeNone", [](ImageProp &) {}, 25, nullptr},
    // AF point by its top four bits.
    {"AfPointCentre", [](ImageProp &r) { r.AfPoint = 0x1000; }, 26, "[Centro]"},
    {"AfPointCentreIgnoresLowBits", [](ImageProp &r) { r.AfPoint = 0x1005; }, 26, "[Centro]"},
    {"AfPointAll", [](ImageProp &r) { r.AfPoint = 0x3007; }, 26, "[Sinistra Centro Destra]"},
    {"AfPointPatternCentre", [](ImageProp &r) { r.AfPoint = 0x3002; }, 26, "[Centro]"},
    {"AfPointRight", [](ImageProp &r) { r.AfPoint = 0x3001; }, 26, "[Destra]"},
    {"AfPointLeftRight", [](ImageProp &r) { r.AfPoint = 0x3005; }, 26, "[Sinistra Destra]"},
    {"AfPointPatternZero", [](ImageProp &r) { r.AfPoint = 0x3000; }, 26, nullptr},
    {"AfPointPatternEight", [](ImageProp &r) { r.AfPoint = 0x3008; }, 26, nullptr},
    {"AfPointTopTwo", [](ImageProp &r) { r.AfPoint = 0x2001; }, 26, nullptr},
    {"AfPointTopZero", [](ImageProp &r) { r.AfPoint = 0x0001; }, 26, nullptr},
    {"AfPointNone", [](ImageProp &) {}, 26, nullptr},
    // Picture parameters: 0xFFFF is low, 0x7FFF none.
    {"ContrastLow", [](ImageProp &r) { r.Contrast = 0xFFFF; }, 28, "Contrasto               Bassa"},
    {"ContrastHigh", [](ImageProp &r) { r.Contrast = 1; }, 28, "Contrasto               Alta"},
    {"ContrastNormal", [](ImageProp &r) { r.Contrast = 0; }, 28, "Contrasto               Normale"},
    {"ContrastUnknown", [](ImageProp &r) { r.Contrast = 2; }, 28, nullptr},
    {"ContrastNone", [](ImageProp &) {}, 28, nullptr},
    {"SharpnessLow", [](ImageProp &r) { r.Sharpness = 0xFFFF; }, 29, "Nitidezza               Bassa"},
    {"SharpnessHigh", [](ImageProp &r) { r.Sharpness = 1; }, 29, "Nitidezza               Alta"},
    {"SharpnessNormal", [](ImageProp &r) { r.Sharpness = 0; }, 29, "Nitidezza               Normale"},
    {"SharpnessNone", [](ImageProp &) {}, 29, nullptr},
    {"SaturationLow", [](ImageProp &r) { r.Saturation = 0xFFFF; }, 30, "Saturazione del colore  Bassa"},
    {"SaturationHigh", [](ImageProp &r) { r.Saturation = 1; }, 30, "Saturazione del colore  Alta"},
    {"SaturationNormal", [](ImageProp &r) { r.Saturation = 0; }, 30, "Saturazione del colore  Normale"},
    {"SaturationNone", [](ImageProp &) {}, 30, nullptr},
    // File size in whole kibibytes, always shown.
    {"FileSizeBelowOneKilobyte", [](ImageProp &r) { r.FileSize = 1023; }, 31, "0KB"},
    {"FileSizeOneKilobyte", [](ImageProp &r) { r.FileSize = 1024; }, 31, "1KB"},
    {"FileSizeLargest", [](ImageProp &r) { r.FileSize = 4294967295u; }, 31, "4194303KB"},
    // Serial number, or directory and file number.
    {"SerialNumber", [](ImageProp &r) { r.SerialNumber = 1000123; }, 32, "1000123"},
    {"SerialNumberNegative", [](ImageProp &r) { r.SerialNumber = INT32_MIN; }, 32, "-2147483648"},
    {"DirAndFile", [](ImageProp &r) { r.DirNumber = 100; r.FileNumber = 23; }, 32, "100-0023"},
    {"DirAndFilePadded", [](ImageProp &r) { r.DirNumber = 5; r.FileNumber = 23; }, 32, "  5-0023"},
    {"DirAndFileLargest", [](ImageProp &r) { r.DirNumber = 65534; r.FileNumber = 65535; }, 32, "65534-65535"},
    {"NoSerialNoDir", [](ImageProp &r) { r.FileNumber = 23; }, 32, nullptr},
    // Custom functions: each function's own map.
    {"CustomFunction1", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[0] = 1; }, 34, "1:Attiva"},
    {"CustomFunction2", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[1] = 3; }, 35, "3:AE+rilascio/AE+AF"},
    {"CustomFunction7", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[6] = 2; }, 40, "2: - => 0 => +/Abilitata"},
    {"CustomFunction12", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[11] = 1; }, 45, "1:Modifica qualità"},
    {"CustomFunction13", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[12] = 1; }, 46, "1:Abilita"},
    {"CustomFunctionSettingUnknown", [](ImageProp &r) { r.CustomFuncHeading = 0; r.CustomFunc[0] = 2; }, 34, nullptr},
    {"CustomFunctionAbsent", [](ImageProp &r) { r.CustomFuncHeading = 0; }, 34, nullptr},
    {"CustomFunctionsHeadingNone", [](ImageProp &r) { r.CustomFunc[0] = 1; }, 34, nullptr},
    {"DriveModeSingle", [](ImageProp &r) { r.DriveMode = 0; }, 47, "Scatto a fotogramma singolo"},
    {"DriveModePriority", [](ImageProp &r) { r.DriveMode = 4; }, 47, "Scatto continuo(Priorità tempo di esposizione)"},
    {"DriveModeUnknown", [](ImageProp &r) { r.DriveMode = 5; }, 47, nullptr},
    {"MacroOff", [](ImageProp &r) { r.Macro = 0; }, 48, "Off"},
    {"MacroOn", [](ImageProp &r) { r.Macro = 1; }, 48, "On"},
    {"MacroUnknown", [](ImageProp &r) { r.Macro = 2; }, 48, nullptr},
    // Landscape: 7 on, 2 and 0xFFFF none, anything else off.
    {"LandscapeOn", [](ImageProp &r) { r.Landscape = 7; }, 49, "On"},
    {"LandscapeZero", [](ImageProp &r) { r.Landscape = 0; }, 49, "Off"},
    {"LandscapeOne", [](ImageProp &r) { r.Landscape = 1; }, 49, "Off"},
    {"LandscapeThree", [](ImageProp &r) { r.Landscape = 3; }, 49, "Off"},
    {"LandscapeTwo", [](ImageProp &r) { r.Landscape = 2; }, 49, nullptr},
    {"LandscapeNone", [](ImageProp &r) { r.Landscape = 65535; }, 49, nullptr},
    // Owner: the first 31 characters, shown even when empty.
    {"Owner", [](ImageProp &r) { SetText(r.OwnerName, "Mario Rossi"); }, 50, "Mario Rossi"},
    {"OwnerEmpty", [](ImageProp &) {}, 50, ""},
    {"OwnerCut", [](ImageProp &r) { SetText(r.OwnerName, std::string(40, 'c')); }, 50, C31.c_str()},
    {"OwnerWithoutZero", [](ImageProp &r) { std::memset(r.OwnerName, 'c', sizeof r.OwnerName); }, 50, C31.c_str()},
    // Body number: four hexadecimal and five decimal digits.
    {"BodyNumber", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = (6699u << 16) | 42; }, 51, "1A2B00042"},
    {"BodyNumberZero", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = 0; }, 51, "000000000"},
    {"BodyNumberLargest", [](ImageProp &r) { r.HasBodyNumber = 1; r.BodyNumber = 0xFFFFFFFF; }, 51, "FFFF65535"},
    {"BodyNumberAbsent", [](ImageProp &r) { r.HasBodyNumber = 0; r.BodyNumber = 42; }, 51, nullptr},
    {"BodyNumberFlagTwo", [](ImageProp &r) { r.HasBodyNumber = 2; r.BodyNumber = 42; }, 51, nullptr},
};
// clang-format on

class RowRule : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowRule, GivesTheRowItsValue) {
    const RowCase &c = GetParam();
    ImageProp record = NoneRecord();
    c.change(record);
    // An earlier record's values must not show through.
    Set(FullRecord());
    Set(record);
    if (c.value == nullptr) {
        ExpectNoValue(c.row);
        return;
    }
    EXPECT_EQ(Value(c.row), Shows(c.value));
}

INSTANTIATE_TEST_SUITE_P(ImageProp, RowRule, ::testing::ValuesIn(RowCases),
                         [](const auto &param) { return std::string(param.param.label); });

// Rows 16 to 18 come and go together.
TEST(MovieRows, ShowTheHeadingAndBothTexts) {
    ImageProp record = NoneRecord();
    record.IsMovie = 1;
    record.MovieSeconds = 12;
    record.MovieTenths = 3;
    record.FrameRate = 15;
    Set(record);
    EXPECT_EQ(Name(16), Shows("Filmato"));
    EXPECT_EQ(Value(16), NoAnswer());
    EXPECT_EQ(Name(17), Shows(""));
    EXPECT_EQ(Name(18), Shows(""));
    EXPECT_EQ(Value(17), Shows("Durata registrazione  12.3"));
    EXPECT_EQ(Value(18), Shows("Frequenza fotogrammi      15"));
}

TEST(MovieRows, NotAMovieLeavesAllThreeWithoutValue) {
    Set(FullRecord());
    ImageProp record = FullRecord();
    record.IsMovie = 0;
    Set(record);
    for (int32_t row : {16, 17, 18})
        ExpectNoValue(row);
}

// Row 27 heads the parameters when any of them has a value.
struct ParametersCase {
    uint16_t contrast, sharpness, saturation;
    bool headed;
};

class ParametersHeading : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(ParametersHeading, ShowsWhenAnyParameterHasAValue) {
    const ParametersCase &c = GetParam();
    ImageProp record = NoneRecord();
    record.Contrast = c.contrast;
    record.Sharpness = c.sharpness;
    record.Saturation = c.saturation;
    Set(record);
    if (!c.headed) {
        ExpectNoValue(27);
        return;
    }
    EXPECT_EQ(Name(27), Shows("Parametri"));
    EXPECT_EQ(Value(27), NoAnswer());
    // Self-labelled rows have no name of their own.
    for (int32_t row : {28, 29, 30})
        EXPECT_EQ(Name(row), NoAnswer()) << row;
}

INSTANTIATE_TEST_SUITE_P(ImageProp, ParametersHeading,
                         ::testing::Values(ParametersCase{0xFFFF, 0x7FFF, 0x7FFF, true},
                                           ParametersCase{0x7FFF, 0, 0x7FFF, true},
                                           ParametersCase{0x7FFF, 0x7FFF, 1, true},
                                           ParametersCase{2, 3, 4, false},
                                           ParametersCase{0x7FFF, 0x7FFF, 0x7FFF, false}));

TEST(ParametersHeading, LowContrastAloneShowsOnlyItsRow) {
    ImageProp record = NoneRecord();
    record.Contrast = 0xFFFF;
    Set(record);
    EXPECT_EQ(Value(28), Shows("Contrasto               Bassa"));
    ExpectNoValue(29);
    ExpectNoValue(30);
}

TEST(CustomFunctionRows, HeadingAloneWhenEveryFunctionIsAbsent) {
    ImageProp record = NoneRecord();
    record.CustomFuncHeading = 0;
    Set(record);
    EXPECT_EQ(Name(33), Shows("Impostazioni funzioni predefinite"));
    EXPECT_EQ(Value(33), Shows(""));
    for (int32_t row = 34; row <= 46; ++row)
        ExpectNoValue(row);
}

TEST(CustomFunctionRows, AbsentHeadingHidesEverySetting) {
    ImageProp record = FullRecord();
    record.CustomFuncHeading = 0xFFFF;
    Set(record);
    for (int32_t row = 33; row <= 46; ++row)
        ExpectNoValue(row);
}

TEST(LensRows, UnitOnlyWithAValue) {
    ImageProp record = NoneRecord();
    record.LensFromWhole = 7;
    Set(record);
    EXPECT_EQ(Unit(10), NoAnswer());
    record.LensToWhole = 21;
    Set(record);
    EXPECT_EQ(Unit(10), Shows("mm"));
}

TEST(AfPointRow, UnitIsTheEmptyText) {
    ImageProp record = NoneRecord();
    record.AfPoint = 0x1000;
    Set(record);
    EXPECT_EQ(Unit(26), Shows(""));
}

} // namespace
} // namespace image_test
