// Both tables of the English build, read through the exported getters for
// records that reach the texts the golden demo does not: scene modes, the
// bulb, custom functions, movie templates, the three picture levels. No
// record has a date: it follows the locale, not the catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "imagedisplay/image_prop_test_support.h"
#include "kvpropst.h"
#include "support/record_text.h"

namespace english_test {
namespace {

using kvx::testing::SetText;

// Holds its own strings because the buffers they are read from are reused or gone by the time the
// tables are compared.
struct Row {
    int32_t index;
    std::string name;
    std::string value;
    std::string unit;
    // Compares the index as well as the three texts, so a right text in a wrong row still fails.
    bool operator==(const Row &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. A beep row
// at index 37 prints as 37 [Beep] [OFF] [].
void PrintTo(const Row &row, std::ostream *out) {
    *out << row.index << " [" << row.name << "] [" << row.value << "] [" << row.unit << ']';
}

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// Drops the getter's return value: a getter that fails without writing gives an empty string,
// because the buffer starts zeroed.
std::string Column(Getter getter, int32_t row) {
    char text[256] = {};
    getter(row, text, sizeof text);
    return text;
}

// The rows that show any text, up to the row whose value getter gives -1.
std::vector<Row> ShownRows(Getter name, Getter value, Getter unit) {
    // The value getter runs first since its result alone ends the loop; name and unit are asked
    // only for an index it accepted. A value getter that never went negative would keep this
    // running for ever.
    std::vector<Row> rows;
    for (int32_t index = 0;; ++index) {
        // Zeroed anew on each pass, so no text of the row before can show up in this one.
        char text[256] = {};
        if (value(index, text, sizeof text) < 0)
            return rows;
        Row row{index, Column(name, index), text, Column(unit, index)};
        // One text is enough to keep a row: a heading such as "Parameters" has only a name, and a
        // self-labelled level has only a value. The stored index still tells where the skipped
        // rows were.
        if (!row.name.empty() || !row.value.empty() || !row.unit.empty())
            rows.push_back(row);
    }
}

std::vector<Row> ShootingRows(const ShootingPrm &record) {
    // The getters take no record, so they answer for the one set last. Setting it here, before the
    // first read, keeps a test from seeing the record of the test before it.
    KvxSetShootingPrm(&record);
    return ShownRows(KvxGetStrShootingPrm, KvxGetStrShootingPrmVal, KvxGetStrShootingPrmUnit);
}

std::vector<Row> ImageRows(const ImageProp &record) {
    // The image getters depend on this call in the same way, through a setter of their own.
    KvxSetImageProp(&record);
    return ShownRows(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit);
}

// Every field outside every map and every text empty: no row shows a value.
ShootingPrm NoneShooting() {
    ShootingPrm r;
    // Must come before the assignments below, which it would otherwise overwrite. An integer field
    // then reads as all ones, -1 if signed.
    std::memset(&r, 0xFF, sizeof r);
    // For these five fields zero is the value that shows nothing: PictureParametersLabelThemselves
    // leaves them so and expects no row for them.
    r.ApertureCode = 0;
    r.ShutterSpeedCode = 0;
    r.FocusPoint = 0;
    r.RecordingFormat = 0;
    r.ImageQuality = 0;
    // The fill left no terminating zero in the text fields, so each has to be made an empty string
    // explicitly.
    SetText(r.ModelName, "");
    SetText(r.OwnerName, "");
    return r;
}

TEST(EnglishShootingTable, SceneModeBulbAndCustomFunctions) {
    ShootingPrm r = NoneShooting();
    // The model name gets no row of its own in this table, unlike in the image table.
    SetText(r.ModelName, "Vyr N18");
    r.ExposureMode = 0;
    // With exposure mode 0 the scene mode picks the text, here "Night scene"; the next test uses
    // exposure mode 2 and gets its text from that.
    r.SceneMode = 5; // key 105
    r.ShutterSpeedCode = 4;
    r.ApertureCode = 112;
    r.AfMode = 0;
    // Here 48 reads "-3", while the 0 on the next line reads "+3": a zero code is not zero
    // compensation.
    r.FlashExposureComp = 48;
    r.ExposureComp = 0;
    // Gives three values in one text, "-2 2/3  0  2 2/3 ", whose double blanks and closing blank
    // are part of the comparison.
    r.Bracketing = 3;
    r.MeteringMode = 5;
    r.WhiteBalance = 7;
    // 7000 / 1000 gives "7.0"; with both ends equal the row shows one number and no range.
    r.LensFocalEnd1 = r.LensFocalEnd2 = 7000;
    r.FocalUnitsPerMm = 1000;
    // The table below also has a red-eye row reading "Off", though no line here sets a field named
    // for it; the next test, which leaves the flash mode filled with 0xFF, has no such row.
    r.FlashMode = 4;
    r.ImageSize = 2;
    // Enough by itself for "RAW" in the image quality row, as ImageQuality is still 0 from
    // NoneShooting.
    r.RecordingFormat = 2;
    r.FocusPoint = 4101;
    // Selector 16 gives a single unlabelled "Normal" in the contrast row; selector 1 in the next
    // test gives three rows that carry their labels.
    r.ParameterSelector = 16;
    // Pairs of function number and setting. They fill slots 0 to 3 yet appear in rows 6, 9, 11 and
    // 12, so the number chooses the row and the slot does not. The other slots keep the 0xFF fill
    // and show nothing.
    const uint16_t functions[][2] = {{6, 1}, {9, 2}, {11, 1}, {12, 3}};
    for (size_t k = 0; k < std::size(functions); ++k) {
        r.CustomFunc[k].Number = functions[k][0];
        r.CustomFunc[k].Setting = functions[k][1];
    }
    r.DriveMode = 4;
    r.Beep = 0;
    // Listed in ascending row index, the order in which ShownRows collects; the vectors must match
    // in length and order too.
    const std::vector<Row> expected = {
        {KVX_SHOOTING_ROW_SHOOTING_MODE, "Shooting mode", "Night scene", ""},
        {KVX_SHOOTING_ROW_SHUTTER_SPEED, "Tv (Shutter speed)", "B (Bulb)", ""},
        {KVX_SHOOTING_ROW_APERTURE, "Av (Aperture value)", "91", ""},
        {KVX_SHOOTING_ROW_AF_MODE, "AF mode", "AF One shot", ""},
        {KVX_SHOOTING_ROW_FLASH_COMP, "Flash exposure compensation", "-3", ""},
        {KVX_SHOOTING_ROW_EXPOSURE_COMP, "Exposure compensation", "+3", ""},
        {KVX_SHOOTING_ROW_BRACKETING, "Auto exposure bracketing", "-2 2/3  0  2 2/3 ", ""},
        {KVX_SHOOTING_ROW_METERING, "Metering mode", "Centre-weighted average metering", ""},
        {KVX_SHOOTING_ROW_WHITE_BALANCE, "White balance", "Fluorescent H", ""},
        {KVX_SHOOTING_ROW_LENS, "Lens", "7.0", "mm"},
        {KVX_SHOOTING_ROW_FLASH, "Flash", "Slow sync", ""},
        {KVX_SHOOTING_ROW_IMAGE_SIZE, "Image size", "Small", ""},
        {KVX_SHOOTING_ROW_IMAGE_QUALITY, "Image quality", "RAW", ""},
        {KVX_SHOOTING_ROW_FOCUS_POINT, "AF point selection", "Manual selection - Centre", ""},
        {KVX_SHOOTING_ROW_RED_EYE, "Red-eye reduction", "Off", ""},
        {KVX_SHOOTING_ROW_PARAMETERS, "Parameters", "", ""},
        {KVX_SHOOTING_ROW_CONTRAST, "", "Normal", ""},
        {KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS, "Custom Functions", "", ""},
        {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_6, "06:Flash sync speed in Av mode", "1:1/200 (fixed)",
         ""},
        {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_9, "09:Lens AF stop button function",
         "2:AE lock while metering", ""},
        {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_11, "11:Menu button return position",
         "1:Previous (top if power off)", ""},
        {KVX_SHOOTING_ROW_CUSTOM_FUNCTION_12, "12:SET button function when shooting",
         "3:Change parameters", ""},
        {KVX_SHOOTING_ROW_DRIVE_MODE, "Drive mode", "Continuous shooting (Shutter-speed priority)",
         ""},
        {KVX_SHOOTING_ROW_BEEP, "Beep", "OFF", ""},
    };
    EXPECT_EQ(ShootingRows(r), expected);
}

TEST(EnglishShootingTable, PictureParametersLabelThemselves) {
    ShootingPrm r = NoneShooting();
    SetText(r.ModelName, "Zentrovar T4");
    r.ExposureMode = 2;
    r.ParameterSelector = 1;
    r.Contrast = 1;
    // The same bits as the 0xFF fill, so the level alone cannot mark a row as absent. The test
    // above has these bits too, but with selector 16 it shows no sharpness row.
    r.Sharpness = -1;
    r.Saturation = 0;
    r.Beep = 1;
    // Each level word starts after 24 bytes: "Contrast" is 8 plus 16 blanks, "Colour saturation"
    // 17 plus 7.
    const std::vector<Row> expected = {
        {KVX_SHOOTING_ROW_SHOOTING_MODE, "Shooting mode", "Tv (Shutter-priority AE)", ""},
        {KVX_SHOOTING_ROW_PARAMETERS, "Parameters", "", ""},
        {KVX_SHOOTING_ROW_CONTRAST, "", "Contrast                High", ""},
        {KVX_SHOOTING_ROW_SHARPNESS, "", "Sharpness               Low", ""},
        {KVX_SHOOTING_ROW_SATURATION, "", "Colour saturation       Normal", ""},
        {KVX_SHOOTING_ROW_BEEP, "Beep", "ON", ""},
    };
    EXPECT_EQ(ShootingRows(r), expected);
}

TEST(EnglishImageTable, StillPicture) {
    ImageProp r = image_test::NoneRecord();
    SetText(r.FileName, "IMG_0007.JPG");
    SetText(r.ModelName, "Zentrovar T4");
    r.ShootingMode = 100;
    SetText(r.TvString, "1/60");
    SetText(r.AvString, "2.8");
    r.MeteringMode = 1;
    SetText(r.ExpCompString, "0");
    // The kind decides how Iso is read: kind 1 maps 15 to "Auto", while kind 0 in the movie test
    // prints 400 as a number.
    r.IsoKind = 1;
    r.Iso = 15;
    r.DigitalZoomMode = 0;
    r.ImageStabilizer = 0;
    r.ImageQuality = 0x0015;
    // "Off" does not hide the flash type, red-eye and curtain rows, which are all expected below.
    r.FlashFired = 0;
    r.FlashType = 0x4004;
    r.FlashMode = 3;
    r.FlashSync = 0x0080;
    r.WhiteBalance = 6;
    r.AfModeKind = 1;
    r.AfMode = 16;
    r.AfPoint = 0x3003;
    r.Contrast = 1;
    // This is -1 in 16 bits and reads "Low", like the -1 in the shooting record.
    r.Sharpness = 0xFFFF;
    r.Saturation = 0;
    r.FileSize = 1024;
    // Printed as plain decimal; the movie test fills the same row from DirNumber and FileNumber as
    // "101-0007", the file number padded to four digits.
    r.SerialNumber = 1000123;
    r.CustomFuncHeading = 0;
    // Here the position is the function number less one and the element is the setting: [7] = 1
    // gives "1:2nd-curtain sync" in row 8.
    r.CustomFunc[0] = 0;
    r.CustomFunc[4] = 0;
    r.CustomFunc[7] = 1;
    r.DriveMode = 0;
    r.Macro = 1;
    r.Landscape = 3;
    SetText(r.OwnerName, "Ann Smith");
    const std::vector<Row> expected = {
        {KVX_IMAGE_ROW_FILE_NAME, "File name on computer", "IMG_0007.JPG", ""},
        {KVX_IMAGE_ROW_MODEL_NAME, "Camera model name", "Zentrovar T4", ""},
        {KVX_IMAGE_ROW_SHOOTING_MODE, "Shooting mode", "Auto", ""},
        {KVX_IMAGE_ROW_SHUTTER_SPEED, "Tv (Shutter speed)", "1/60", ""},
        {KVX_IMAGE_ROW_APERTURE, "Av (Aperture value)", "2.8", ""},
        {KVX_IMAGE_ROW_METERING, "Metering mode", "Spot metering", ""},
        {KVX_IMAGE_ROW_EXPOSURE_COMP, "Exposure compensation", "0", ""},
        {KVX_IMAGE_ROW_ISO, "ISO speed", "Auto", ""},
        {KVX_IMAGE_ROW_DIGITAL_ZOOM, "Digital zoom", "None", ""},
        {KVX_IMAGE_ROW_STABILIZER, "Image stabiliser", "Off", ""},
        {KVX_IMAGE_ROW_IMAGE_QUALITY, "Image quality", "Superfine", ""},
        {KVX_IMAGE_ROW_FLASH, "Flash", "Off", ""},
        {KVX_IMAGE_ROW_FLASH_TYPE, "Flash type", "External R-LMX", ""},
        {KVX_IMAGE_ROW_RED_EYE, "Red-eye reduction", "On", ""},
        {KVX_IMAGE_ROW_CURTAIN_SYNC, "Shutter curtain sync", "2nd-curtain sync", ""},
        {KVX_IMAGE_ROW_WHITE_BALANCE, "White balance", "Custom", ""},
        {KVX_IMAGE_ROW_AF_MODE, "AF mode", "Panorama", ""},
        {KVX_IMAGE_ROW_AF_POINT, "AF point", "[Centre Right]", ""},
        {KVX_IMAGE_ROW_PARAMETERS, "Parameters", "", ""},
        {KVX_IMAGE_ROW_CONTRAST, "", "Contrast                High", ""},
        {KVX_IMAGE_ROW_SHARPNESS, "", "Sharpness               Low", ""},
        {KVX_IMAGE_ROW_SATURATION, "", "Colour saturation       Normal", ""},
        {KVX_IMAGE_ROW_FILE_SIZE, "File size", "1KB", ""},
        {KVX_IMAGE_ROW_SERIAL_NUMBER, "Serial number", "1000123", ""},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTIONS, "Custom Functions", "", ""},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_1, "01:Long exposure noise reduction", "0:Off", ""},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_5, "05:AF-assist beam", "0:On (auto)", ""},
        {KVX_IMAGE_ROW_CUSTOM_FUNCTION_8, "08:Shutter curtain sync", "1:2nd-curtain sync", ""},
        {KVX_IMAGE_ROW_DRIVE_MODE, "Drive mode", "Single shooting", ""},
        {KVX_IMAGE_ROW_MACRO, "Macro", "On", ""},
        {KVX_IMAGE_ROW_LANDSCAPE, "Landscape", "Off", ""},
        {KVX_IMAGE_ROW_OWNER, "Camera owner", "Ann Smith", ""},
    };
    EXPECT_EQ(ImageRows(r), expected);
}

TEST(EnglishImageTable, MovieFillsTheTemplates) {
    ImageProp r = image_test::NoneRecord();
    r.ShootingMode = 48;
    r.IsoKind = 0;
    r.Iso = 400;
    // Whole and tenth parts are joined as text: 5 and 8 make "5.8", 17 and 5 make "17.5", shown as
    // a range because the ends differ.
    r.LensFromWhole = 5;
    r.LensFromTenths = 8;
    r.LensToWhole = 17;
    r.LensToTenths = 5;
    r.FocalWhole = 10;
    r.DigitalZoomMode = 1;
    r.ImageWidth = 640;
    r.ImageHeight = 480;
    r.ImageQuality = 0x0012;
    r.IsMovie = 1;
    // 12 and 3 become "12.3", which starts after 22 bytes: "Recording time" (14) plus 8 blanks.
    r.MovieSeconds = 12;
    r.MovieTenths = 3;
    r.FrameRate = 15;
    r.FlashFired = 1;
    r.AfModeKind = 1;
    r.AfMode = 1;
    r.AfPoint = 0x1000;
    // 3 << 20 is 3145728 bytes, and divided by 1024 that is "3072KB".
    r.FileSize = 3u << 20;
    r.DirNumber = 101;
    r.FileNumber = 7;
    r.DriveMode = 3;
    r.Landscape = 7;
    r.HasBodyNumber = 1;
    // The upper 16 bits print in hexadecimal and the lower 16 as five decimal digits: 1A2B and
    // 00042 make "1A2B00042".
    r.BodyNumber = (0x1A2Bu << 16) | 42u;
    // The owner row stays with an empty value because its name still shows; file and model name
    // have no row at all here.
    const std::vector<Row> expected = {
        {KVX_IMAGE_ROW_SHOOTING_MODE, "Shooting mode", "Movie", ""},
        {KVX_IMAGE_ROW_ISO, "ISO speed", "400", ""},
        {KVX_IMAGE_ROW_LENS, "Lens", "5.8 - 17.5", "mm"},
        {KVX_IMAGE_ROW_FOCAL_LENGTH, "Focal length", "10.0", "mm"},
        {KVX_IMAGE_ROW_DIGITAL_ZOOM, "Digital zoom", "x 2", ""},
        {KVX_IMAGE_ROW_IMAGE_SIZE, "Image size", "640x480", ""},
        {KVX_IMAGE_ROW_IMAGE_QUALITY, "Image quality", "Normal", ""},
        {KVX_IMAGE_ROW_MOVIE, "Movie", "", ""},
        {KVX_IMAGE_ROW_MOVIE_LENGTH, "", "Recording time        12.3", ""},
        {KVX_IMAGE_ROW_FRAME_RATE, "", "Frame rate                15", ""},
        {KVX_IMAGE_ROW_FLASH, "Flash", "On", ""},
        {KVX_IMAGE_ROW_AF_MODE, "AF mode", "Continuous", ""},
        {KVX_IMAGE_ROW_AF_POINT, "AF point", "[Centre]", ""},
        {KVX_IMAGE_ROW_FILE_SIZE, "File size", "3072KB", ""},
        {KVX_IMAGE_ROW_SERIAL_NUMBER, "Serial number", "101-0007", ""},
        {KVX_IMAGE_ROW_DRIVE_MODE, "Drive mode", "Movie shooting", ""},
        {KVX_IMAGE_ROW_LANDSCAPE, "Landscape", "On", ""},
        {KVX_IMAGE_ROW_OWNER, "Camera owner", "", ""},
        {KVX_IMAGE_ROW_BODY_NUMBER, "Camera body no.", "1A2B00042", ""},
    };
    EXPECT_EQ(ImageRows(r), expected);
}

} // namespace
} // namespace english_test
