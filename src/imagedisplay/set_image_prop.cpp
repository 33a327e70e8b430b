/*
 * Turns one image-property record into the state of the image table: value ids for the rows that
 * have a value, and texts in the state's own buffers. SetImageProp resets the value ids, then
 * SetImageTable goes through the record, copying, formatting or mapping each field. A setter that
 * finds no usable value returns without showing its row, so the reset is what leaves that row
 * blank. Setters are mostly independent, but SetParameters reads back the value ids it has just
 * set to decide on its heading.
 */
#include "imagedisplay/set_image_prop.h"

#include <cstring>
#include <iterator>

#include "fields/none16.h"
#include "fields/number_text.h"
#include "fields/text_copy.h"
#include "frame/display_row.h"
#include "frame/display_text.h"
#include "imagedisplay/image_prop_table.h"
#include "imagedisplay/shot_date_text.h"
#include "kvpropst.h"
#include "sharedmaps/body_number_text.h"
#include "sharedmaps/shared_maps.h"

namespace kvx {

namespace {

constexpr int32_t IsoAutoId = 5100;             // "Auto"
constexpr int32_t NoZoomId = 5200;              // "Nessuno"
constexpr int32_t MovieLengthTemplateId = 1058; // "Durata registrazione  %d.%d"
constexpr int32_t FrameRateTemplateId = 1059;   // "Frequenza fotogrammi      %d"

// Speed codes 16 to 19.
constexpr int IsoCodeSpeeds[] = {50, 100, 200, 400};

// Rows named by this table's enum, so that no other table's row is written.
void Show(ImageTableState &state, KvxImageRow row) { ShowRow(state, row); }
// Callers pass raw record values without a range check. SetParameters counts on a key without a
// map entry leaving the row's value id at NoId.
void SetMapped(ImageTableState &state, KvxImageRow row, int32_t key) {
    SetMappedRow(ImageRows, state, row, key);
}

// A record's text field into a row's buffer; shown when not empty.
template <size_t N, size_t W>
void CopyTextRow(ImageTableState &state, KvxImageRow row, char (&buffer)[N],
                 const char (&field)[W]) {
    if (CopyBoundedText(buffer, field, W) != 0)
        Show(state, row);
}

// N is deduced from the array, so the size passed on cannot drift from the buffer; a plain pointer
// does not compile here.
template <size_t N> void LoadText(char (&buffer)[N], const TextSource &texts, int32_t id) {
    LoadDisplayText(texts, id, buffer, static_cast<int32_t>(N));
}

// A catalogue template with each "%d" replaced by the next number, as
// snprintf prints it, and "%%" by a percent sign, cut to its buffer. The
// catalogue of a build is trusted to hold only the conversions its ids
// promise. Not snprintf: in WebAssembly it brings in the C library's stdio,
// which imports the host's file calls.
template <size_t N, typename... Numbers>
void PrintTemplate(char (&buffer)[N], const TextSource &texts, int32_t templateId,
                   Numbers... numbers) {
    // A template longer than 63 bytes is cut here, before any number is put in.
    char format[64];
    LoadDisplayText(texts, templateId, format, sizeof format);
    // At least one number is needed, as an array cannot be empty. The braces also refuse
    // narrowing, hence the casts to int at the calls.
    const int values[] = {numbers...};
    size_t next = 0;
    NumberText text(buffer);
    const char *literal = format;
    for (const char *at = format; *at != 0; ++at) {
        // Reading at[1] is in bounds because at[0] is not the terminator. A lone "%" at the end,
        // or before another letter, stays part of the literal run.
        if (at[0] != '%' || (at[1] != 'd' && at[1] != '%'))
            continue;
        text.Literal({literal, static_cast<size_t>(at - literal)});
        if (at[1] == '%')
            text.Literal("%");
        else if (next < std::size(values))
            text.Decimal(values[next++]);
        // Steps onto the conversion letter and starts the next run behind it; the loop's own
        // increment then leaves the letter. For "%d.%d" with 12 and 5 the runs are "", "." and "",
        // which gives "12.5".
        literal = ++at + 1;
    }
    text.Literal(literal);
}

// With IsoKind 1 the value is a code: 15 shows the "Auto" text, 18 gives index 2 and so "200", and
// an unlisted code leaves the row without value. With another kind the value is the speed itself,
// so 400 prints "400".
void SetIso(ImageTableState &state, const ImageProp &record, const TextSource &texts) {
    state.iso[0] = 0;
    const int v = record.Iso;
    if (record.IsoKind == 1) {
        switch (v) {
        case 15:
            LoadText(state.iso, texts, IsoAutoId);
            break;
        case 16:
        case 17:
        case 18:
        case 19:
            // The case labels keep the index within 0 to 3; a further label needs a further entry
            // in IsoCodeSpeeds.
            NumberText(state.iso).Decimal(IsoCodeSpeeds[v - 16]);
            break;
        default:
            return;
        }
    } else {
        if (v == None16)
            return;
        NumberText(state.iso).Decimal(v);
    }
    Show(state, KVX_IMAGE_ROW_ISO);
}

// Both ends must be known. Only the whole parts are compared: when they are equal, the upper end
// alone is printed, whatever the tenths.
void SetLensRange(ImageTableState &state, const ImageProp &record) {
    state.lensRange[0] = 0;
    if (record.LensToWhole == None16 || record.LensFromWhole == None16)
        return;
    NumberText text(state.lensRange);
    if (record.LensToWhole != record.LensFromWhole)
        text.Tenths(record.LensFromWhole, record.LensFromTenths).Literal(" - ");
    text.Tenths(record.LensToWhole, record.LensToTenths);
    Show(state, KVX_IMAGE_ROW_LENS);
}

void SetFocalLength(ImageTableState &state, const ImageProp &record) {
    state.focalLength[0] = 0;
    if (record.FocalWhole == None16)
        return;
    NumberText text(state.focalLength);
    text.Tenths(record.FocalWhole, record.FocalTenths);
    Show(state, KVX_IMAGE_ROW_FOCAL_LENGTH);
}

void SetDigitalZoom(ImageTableState &state, const ImageProp &record, const TextSource &texts) {
    const int mode = record.DigitalZoomMode;
    const int divisor = record.DigitalZoomDivisor;
    const int dividend = record.DigitalZoomDividend;
    // Tested before the division: equal terms mean no zoom, and this also takes the case where
    // both are 0.
    if (mode == 0 || (mode == 3 && dividend == divisor)) {
        LoadText(state.digitalZoom, texts, NoZoomId);
    } else if (mode == 1 || mode == 2) {
        // Mode 1 gives "x 2" and mode 2 gives "x 4".
        NumberText(state.digitalZoom).Literal("x ").Decimal(2 * mode);
    } else if (mode == 3 && divisor != 0) {
        // Hundredths, rounded to the tenth shown.
        const int rounded = 100 * dividend / divisor + 5;
        // For 8 / 3 the quotient is 266 hundredths, and 271 after adding 5: whole part 2, tenth 71
        // / 10 = 7. Adding before the split lets a carry reach the whole part: 296 becomes 301,
        // shown as 3 and 0 tenths.
        NumberText text(state.digitalZoom);
        text.Literal("x ").Tenths(rounded / 100, rounded % 100 / 10);
    } else {
        return; // no zoom rule: no value
    }
    Show(state, KVX_IMAGE_ROW_DIGITAL_ZOOM);
}

void SetImageSize(ImageTableState &state, const ImageProp &record) {
    state.imageSize[0] = 0;
    if (record.ImageWidth == 0 || record.ImageHeight == 0)
        return;
    NumberText(state.imageSize).Decimal(record.ImageWidth).Literal("x").Decimal(record.ImageHeight);
    Show(state, KVX_IMAGE_ROW_IMAGE_SIZE);
}

void SetMovie(ImageTableState &state, const ImageProp &record, const TextSource &texts) {
    if (record.IsMovie != 1)
        return;
    // The heading appears together with its two rows, and only for a movie. Those rows have no
    // name of their own, so each template has to supply the label as well as the numbers.
    Show(state, KVX_IMAGE_ROW_MOVIE);
    PrintTemplate(state.movieLength, texts, MovieLengthTemplateId,
                  static_cast<int>(record.MovieSeconds), static_cast<int>(record.MovieTenths));
    Show(state, KVX_IMAGE_ROW_MOVIE_LENGTH);
    PrintTemplate(state.frameRate, texts, FrameRateTemplateId, static_cast<int>(record.FrameRate));
    Show(state, KVX_IMAGE_ROW_FRAME_RATE);
}

// Returns a key of FlashTypeMap; 0 has no entry there. The order decides when several bits are
// set: 0x2000 wins over the external bits, and 0x400C gives 3, not 2. None16 is tested first so
// that it is not read as flags.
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

// The top four bits select the kind and the rest is the point pattern: 0x3005 gives key 5, left
// and right. An empty pattern under 0x3000 is left out because key 0 would show the centre point.
void SetAfPoint(ImageTableState &state, uint32_t point) {
    const uint32_t top = point & 0xF000;
    const uint32_t pattern = point & 0x0FFF;
    if (top == 0x1000)
        SetMapped(state, KVX_IMAGE_ROW_AF_POINT, 0); // the centre point alone
    else if (top == 0x3000 && pattern != 0)
        SetMapped(state, KVX_IMAGE_ROW_AF_POINT, static_cast<int32_t>(pattern));
}

void SetParameters(ImageTableState &state, const ImageProp &record) {
    SetMapped(state, KVX_IMAGE_ROW_CONTRAST, record.Contrast);
    SetMapped(state, KVX_IMAGE_ROW_SHARPNESS, record.Sharpness);
    SetMapped(state, KVX_IMAGE_ROW_SATURATION, record.Saturation);
    // The heading is shown once one of its three rows has a value, so this loop must follow the
    // SetMapped calls.
    for (int32_t row :
         {KVX_IMAGE_ROW_CONTRAST, KVX_IMAGE_ROW_SHARPNESS, KVX_IMAGE_ROW_SATURATION}) {
        if (state.valueIds[row] != NoId) {
            Show(state, KVX_IMAGE_ROW_PARAMETERS);
            return;
        }
    }
}

// A serial number of -1 means none, and directory and file number stand in: 100 and 12 give
// "100-0012". With neither available the buffer is left as it was and the row is not shown.
void SetSerialNumber(ImageTableState &state, const ImageProp &record) {
    if (record.SerialNumber != -1)
        NumberText(state.serialNumber).Decimal(record.SerialNumber);
    else if (record.DirNumber != None16)
        NumberText(state.serialNumber)
            .Decimal(record.DirNumber, 3)
            .Literal("-")
            .Decimal(record.FileNumber, 4, Pad::Zero);
    else
        return;
    Show(state, KVX_IMAGE_ROW_SERIAL_NUMBER);
}

// CustomFuncHeading decides for the whole group, and its row is shown even if no single function
// has a setting. Functions count from 1, the record's array from 0.
void SetCustomFunctions(ImageTableState &state, const ImageProp &record) {
    if (record.CustomFuncHeading == None16)
        return;
    Show(state, KVX_IMAGE_ROW_CUSTOM_FUNCTIONS);
    for (int32_t n = 1; n <= CustomFunctionCount; ++n) {
        const uint32_t setting = record.CustomFunc[n - 1];
        if (setting != None16)
            SetMapped(state, ImageCustomFunctionRow(n), static_cast<int32_t>(setting));
    }
}

// Value 7 maps to "On" and other values to "Off", except None16 and 2, which leave the row without
// value.
void SetLandscape(ImageTableState &state, uint32_t landscape) {
    if (landscape == None16 || landscape == 2)
        return;
    SetMapped(state, KVX_IMAGE_ROW_LANDSCAPE, landscape == 7 ? 1 : 0);
}

// Unlike the rows of CopyTextRow, this one is shown even when the name is empty. Clearing the
// whole buffer first leaves no bytes of an earlier, longer name behind the new one.
void SetOwnerName(ImageTableState &state, const ImageProp &record) {
    std::memset(state.ownerName, 0, sizeof state.ownerName);
    CopyBoundedText(state.ownerName, record.OwnerName, sizeof record.OwnerName);
    Show(state, KVX_IMAGE_ROW_OWNER);
}

void SetBodyNumber(ImageTableState &state, const ImageProp &record) {
    state.bodyNumber[0] = 0;
    if (record.HasBodyNumber != 1)
        return;
    WriteBodyNumber(state.bodyNumber, record.BodyNumber);
    Show(state, KVX_IMAGE_ROW_BODY_NUMBER);
}

void SetImageTable(ImageTableState &state, const ImageProp &record,
                   const DisplaySettings &settings) {
    CopyTextRow(state, KVX_IMAGE_ROW_FILE_NAME, state.fileName, record.FileName);
    CopyTextRow(state, KVX_IMAGE_ROW_MODEL_NAME, state.modelName, record.ModelName);
    if (WriteShotDateText(state.shotDate, record.ShotTime, settings))
        Show(state, KVX_IMAGE_ROW_SHOT_DATE);
    SetMapped(state, KVX_IMAGE_ROW_SHOOTING_MODE, record.ShootingMode);
    CopyTextRow(state, KVX_IMAGE_ROW_SHUTTER_SPEED, state.tv, record.TvString);
    CopyTextRow(state, KVX_IMAGE_ROW_APERTURE, state.av, record.AvString);
    SetMapped(state, KVX_IMAGE_ROW_METERING, record.MeteringMode);
    CopyTextRow(state, KVX_IMAGE_ROW_EXPOSURE_COMP, state.exposureComp, record.ExpCompString);
    CopyTextRow(state, KVX_IMAGE_ROW_BRACKETING, state.bracket, record.BracketString);
    SetIso(state, record, settings.texts);
    SetLensRange(state, record);
    SetFocalLength(state, record);
    SetDigitalZoom(state, record, settings.texts);
    SetMapped(state, KVX_IMAGE_ROW_STABILIZER, record.ImageStabilizer);
    SetImageSize(state, record);
    // Only the low four bits are the key: 0x23 looks up 3.
    SetMapped(state, KVX_IMAGE_ROW_IMAGE_QUALITY, record.ImageQuality & 15);
    SetMovie(state, record, settings.texts);
    SetMapped(state, KVX_IMAGE_ROW_FLASH, record.FlashFired);
    SetMapped(state, KVX_IMAGE_ROW_FLASH_TYPE, FlashTypeKey(record.FlashType));
    CopyTextRow(state, KVX_IMAGE_ROW_FLASH_COMP, state.flashComp, record.FlashCompString);
    SetMapped(state, KVX_IMAGE_ROW_RED_EYE, record.FlashMode & 15);
    // Bit 7 selects the curtain: 0x80 gives 1, the second. The key 65535 has no entry in
    // CurtainSyncMap, so an unknown setting is not shown as the first curtain.
    SetMapped(state, KVX_IMAGE_ROW_CURTAIN_SYNC,
              record.FlashSync == None16 ? 65535 : (record.FlashSync >> 7) & 1);
    SetMapped(state, KVX_IMAGE_ROW_WHITE_BALANCE, record.WhiteBalance);
    // The sum is kept whole: AfMode 65535 of the second kind gives 65635.
    SetMapped(state, KVX_IMAGE_ROW_AF_MODE,
              record.AfModeKind == 1 ? record.AfMode + 100 : record.AfMode);
    SetAfPoint(state, record.AfPoint);
    SetParameters(state, record);
    // Whole units of 1024 bytes, rounded down: 2500000 bytes print "2441KB", and a file below 1024
    // bytes prints "0KB".
    NumberText(state.fileSize).Decimal(record.FileSize >> 10).Literal("KB");
    Show(state, KVX_IMAGE_ROW_FILE_SIZE);
    SetSerialNumber(state, record);
    SetCustomFunctions(state, record);
    SetMapped(state, KVX_IMAGE_ROW_DRIVE_MODE, record.DriveMode);
    SetMapped(state, KVX_IMAGE_ROW_MACRO, record.Macro);
    SetLandscape(state, record.Landscape);
    SetOwnerName(state, record);
    SetBodyNumber(state, record);
}

} // namespace

void SetImageProp(ImageTableState &state, const ImageProp *record,
                  const DisplaySettings &settings) {
    // Must come first, for a null record too: the setters do not clear a row they skip, so the
    // previous record's values would stay visible.
    ResetValueIds(state);
    if (record != nullptr)
        SetImageTable(state, *record, settings);
}

} // namespace kvx
