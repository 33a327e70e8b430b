#include "imagedisplay/set_image_prop.h"

#include <cstdio>
#include <cstring>

#include "frame/display_row.h"
#include "frame/display_text.h"
#include "frame/none16.h"
#include "frame/number_text.h"
#include "frame/text_copy.h"
#include "imagedisplay/image_prop_table.h"
#include "imagedisplay/shot_date_text.h"
#include "kvpropst.h"
#include "sharedmaps/shared_maps.h"

namespace kvx {

namespace {

constexpr int32_t IsoAutoId = 5100;             // "Auto"
constexpr int32_t NoZoomId = 5200;              // "Nessuno"
constexpr int32_t MovieLengthTemplateId = 1058; // "Durata registrazione  %d.%d"
constexpr int32_t FrameRateTemplateId = 1059;   // "Frequenza fotogrammi      %d"

// Speed codes 16 to 19.
constexpr int IsoCodeSpeeds[] = {50, 100, 200, 400};

std::span<DisplayRow> Table() { return ImagePropTable; }

void Show(int32_t row) { ShowRow(Table(), row); }
void SetMapped(int32_t row, int32_t key) { SetMappedValue(Table(), row, key); }

// A record's text field into a row's buffer; shown when not empty.
template <size_t N, size_t W>
void CopyTextRow(int32_t row, char (&buffer)[N], const char (&field)[W]) {
    if (CopyBoundedText(buffer, field, W) != 0)
        Show(row);
}

template <size_t N> void LoadText(char (&buffer)[N], int32_t id) {
    LoadDisplayText(id, buffer, static_cast<int32_t>(N));
}

// A catalogue template filled with numbers, cut to its buffer; the
// catalogue of a build is trusted to hold only the conversions its ids
// promise.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <size_t N, typename... Numbers>
void PrintTemplate(char (&buffer)[N], int32_t templateId, Numbers... numbers) {
    char format[64];
    LoadDisplayText(templateId, format, sizeof format);
    std::snprintf(buffer, N, format, numbers...);
}
#pragma GCC diagnostic pop

// "%d.%d"
NumberText &Tenths(NumberText &text, int whole, int tenths) {
    return text.Decimal(whole).Literal(".").Decimal(tenths);
}

void SetIso(const ImageProp &record) {
    IsoText[0] = 0;
    const int v = record.Iso;
    if (record.IsoKind == 1) {
        switch (v) {
        case 15:
            LoadText(IsoText, IsoAutoId);
            break;
        case 16:
        case 17:
        case 18:
        case 19:
            NumberText(IsoText).Decimal(IsoCodeSpeeds[v - 16]);
            break;
        default:
            return;
        }
    } else {
        if (v == None16)
            return;
        NumberText(IsoText).Decimal(v);
    }
    Show(KVX_IMAGE_ROW_ISO);
}

void SetLensRange(const ImageProp &record) {
    ImageLensRangeText[0] = 0;
    if (record.LensToWhole == None16 || record.LensFromWhole == None16)
        return;
    NumberText text(ImageLensRangeText);
    if (record.LensToWhole != record.LensFromWhole)
        Tenths(text, record.LensFromWhole, record.LensFromTenths).Literal(" - ");
    Tenths(text, record.LensToWhole, record.LensToTenths);
    Show(KVX_IMAGE_ROW_LENS);
}

void SetFocalLength(const ImageProp &record) {
    ImageFocalLengthText[0] = 0;
    if (record.FocalWhole == None16)
        return;
    NumberText text(ImageFocalLengthText);
    Tenths(text, record.FocalWhole, record.FocalTenths);
    Show(KVX_IMAGE_ROW_FOCAL_LENGTH);
}

void SetDigitalZoom(const ImageProp &record) {
    const int mode = record.DigitalZoomMode;
    const int divisor = record.DigitalZoomDivisor;
    const int dividend = record.DigitalZoomDividend;
    if (mode == 0 || (mode == 3 && dividend == divisor)) {
        LoadText(DigitalZoomText, NoZoomId);
    } else if (mode == 1 || mode == 2) {
        NumberText(DigitalZoomText).Literal("x ").Decimal(2 * mode);
    } else if (mode == 3 && divisor != 0) {
        // Hundredths, rounded to the tenth shown.
        const int rounded = 100 * dividend / divisor + 5;
        NumberText text(DigitalZoomText);
        Tenths(text.Literal("x "), rounded / 100, rounded % 100 / 10);
    } else {
        return; // no zoom rule: no value
    }
    Show(KVX_IMAGE_ROW_DIGITAL_ZOOM);
}

void SetImageSize(const ImageProp &record) {
    ImageSizeText[0] = 0;
    if (record.ImageWidth == 0 || record.ImageHeight == 0)
        return;
    NumberText(ImageSizeText).Decimal(record.ImageWidth).Literal("x").Decimal(record.ImageHeight);
    Show(KVX_IMAGE_ROW_IMAGE_SIZE);
}

void SetMovie(const ImageProp &record) {
    if (record.IsMovie != 1)
        return;
    Show(KVX_IMAGE_ROW_MOVIE);
    PrintTemplate(MovieLengthText, MovieLengthTemplateId, static_cast<int>(record.MovieSeconds),
                  static_cast<int>(record.MovieTenths));
    Show(KVX_IMAGE_ROW_MOVIE_LENGTH);
    PrintTemplate(FrameRateText, FrameRateTemplateId, static_cast<int>(record.FrameRate));
    Show(KVX_IMAGE_ROW_FRAME_RATE);
}

int32_t FlashTypeKey(uint32_t type) {
    if (type == None16)
        return 0;
    if (type & 0x2000)
        return 1; // built-in
    if ((type & 0x4000) && (type & 0x0004))
        return 3; // external R-LMX
    if ((type & 0x4000) && (type & 0x0008))
        return 2; // external Q-LMX
    return 0;
}

void SetAfPoint(uint32_t point) {
    const uint32_t top = point & 0xF000;
    const uint32_t pattern = point & 0x0FFF;
    if (top == 0x1000)
        SetMapped(KVX_IMAGE_ROW_AF_POINT, 0); // the centre point alone
    else if (top == 0x3000 && pattern != 0)
        SetMapped(KVX_IMAGE_ROW_AF_POINT, static_cast<int32_t>(pattern));
}

void SetParameters(const ImageProp &record) {
    SetMapped(KVX_IMAGE_ROW_CONTRAST, record.Contrast);
    SetMapped(KVX_IMAGE_ROW_SHARPNESS, record.Sharpness);
    SetMapped(KVX_IMAGE_ROW_SATURATION, record.Saturation);
    for (int32_t row :
         {KVX_IMAGE_ROW_CONTRAST, KVX_IMAGE_ROW_SHARPNESS, KVX_IMAGE_ROW_SATURATION}) {
        if (ImagePropTable[row].valueId != NoId) {
            Show(KVX_IMAGE_ROW_PARAMETERS);
            return;
        }
    }
}

void SetSerialNumber(const ImageProp &record) {
    if (record.SerialNumber != -1)
        NumberText(SerialNumberText).Decimal(record.SerialNumber);
    else if (record.DirNumber != None16)
        NumberText(SerialNumberText)
            .Decimal(record.DirNumber, 3)
            .Literal("-")
            .Decimal(record.FileNumber, 4, Pad::Zero);
    else
        return;
    Show(KVX_IMAGE_ROW_SERIAL_NUMBER);
}

void SetCustomFunctions(const ImageProp &record) {
    if (record.CustomFuncHeading == None16)
        return;
    Show(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS);
    for (int32_t n = 1; n <= CustomFunctionCount; ++n) {
        const uint32_t setting = record.CustomFunc[n - 1];
        if (setting != None16)
            SetMapped(KVX_IMAGE_ROW_CUSTOM_FUNCTIONS + n, static_cast<int32_t>(setting));
    }
}

void SetLandscape(uint32_t landscape) {
    if (landscape == None16 || landscape == 2)
        return;
    SetMapped(KVX_IMAGE_ROW_LANDSCAPE, landscape == 7 ? 1 : 0);
}

void SetOwnerName(const ImageProp &record) {
    std::memset(ImageOwnerNameText, 0, sizeof ImageOwnerNameText);
    CopyBoundedText(ImageOwnerNameText, record.OwnerName, sizeof record.OwnerName);
    Show(KVX_IMAGE_ROW_OWNER);
}

void SetBodyNumber(const ImageProp &record) {
    ImageBodyNumberText[0] = 0;
    if (record.HasBodyNumber != 1)
        return;
    const uint32_t body = record.BodyNumber;
    NumberText(ImageBodyNumberText).UpperHex(body >> 16, 4).Decimal(body & 0xFFFF, 5, Pad::Zero);
    Show(KVX_IMAGE_ROW_BODY_NUMBER);
}

void SetImageTable(const ImageProp &record) {
    CopyTextRow(KVX_IMAGE_ROW_FILE_NAME, FileNameText, record.FileName);
    CopyTextRow(KVX_IMAGE_ROW_MODEL_NAME, ModelNameText, record.ModelName);
    if (WriteShotDateText(record.ShotTime))
        Show(KVX_IMAGE_ROW_SHOT_DATE);
    SetMapped(KVX_IMAGE_ROW_SHOOTING_MODE, record.ShootingMode);
    CopyTextRow(KVX_IMAGE_ROW_SHUTTER_SPEED, TvText, record.TvString);
    CopyTextRow(KVX_IMAGE_ROW_APERTURE, AvText, record.AvString);
    SetMapped(KVX_IMAGE_ROW_METERING, record.MeteringMode);
    CopyTextRow(KVX_IMAGE_ROW_EXPOSURE_COMP, ExposureCompText, record.ExpCompString);
    CopyTextRow(KVX_IMAGE_ROW_BRACKETING, BracketText, record.BracketString);
    SetIso(record);
    SetLensRange(record);
    SetFocalLength(record);
    SetDigitalZoom(record);
    SetMapped(KVX_IMAGE_ROW_STABILIZER, record.ImageStabilizer);
    SetImageSize(record);
    SetMapped(KVX_IMAGE_ROW_IMAGE_QUALITY, record.ImageQuality & 15);
    SetMovie(record);
    SetMapped(KVX_IMAGE_ROW_FLASH, record.FlashFired);
    SetMapped(KVX_IMAGE_ROW_FLASH_TYPE, FlashTypeKey(record.FlashType));
    CopyTextRow(KVX_IMAGE_ROW_FLASH_COMP, FlashCompText, record.FlashCompString);
    SetMapped(KVX_IMAGE_ROW_RED_EYE, record.FlashMode & 15);
    SetMapped(KVX_IMAGE_ROW_CURTAIN_SYNC,
              record.FlashSync == None16 ? 65535 : (record.FlashSync >> 7) & 1);
    SetMapped(KVX_IMAGE_ROW_WHITE_BALANCE, record.WhiteBalance);
    // The sum is kept whole: AfMode 65535 of the second kind gives 65635.
    SetMapped(KVX_IMAGE_ROW_AF_MODE, record.AfModeKind == 1 ? record.AfMode + 100 : record.AfMode);
    SetAfPoint(record.AfPoint);
    SetParameters(record);
    NumberText(FileSizeText).Decimal(record.FileSize >> 10).Literal("KB");
    Show(KVX_IMAGE_ROW_FILE_SIZE);
    SetSerialNumber(record);
    SetCustomFunctions(record);
    SetMapped(KVX_IMAGE_ROW_DRIVE_MODE, record.DriveMode);
    SetMapped(KVX_IMAGE_ROW_MACRO, record.Macro);
    SetLandscape(record.Landscape);
    SetOwnerName(record);
    SetBodyNumber(record);
}

} // namespace

void SetImageProp(const ImageProp *record) {
    ResetValueIds(ImagePropTable);
    if (record != nullptr)
        SetImageTable(*record);
}

} // namespace kvx
