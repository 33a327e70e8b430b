// Records for the image table and reading its rows through the exported
// getters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kvpropst.h"
#include "native_text.h"
#include "support/record_text.h"

namespace image_test {

// A record in which every field holds its none value.
inline ImageProp NoneRecord() {
    ImageProp r;
    // Zeroing empties the texts and gives the fields not named below their value, such as an image
    // size of 0. Markers follow for codes such as ShootingMode, where 0 would show Auto.
    std::memset(&r, 0, sizeof r);
    r.ShotTime = -1;
    r.ShootingMode = KVX_NONE16;
    r.MeteringMode = KVX_NONE16;
    r.Iso = KVX_NONE16;
    r.LensToWhole = KVX_NONE16;
    r.LensFromWhole = KVX_NONE16;
    r.FocalWhole = KVX_NONE16;
    r.DigitalZoomMode = KVX_NONE16;
    r.ImageQuality = KVX_NONE16;
    r.FlashFired = KVX_NONE16;
    r.FlashMode = KVX_NONE16;
    r.FlashSync = KVX_NONE16;
    r.WhiteBalance = KVX_NONE16;
    r.AfMode = KVX_NONE16;
    r.AfPoint = KVX_NONE16;
    // 0xFFFF means low in these three, so their none value is 0x7FFF.
    r.Contrast = 0x7FFF;
    r.Sharpness = 0x7FFF;
    r.Saturation = 0x7FFF;
    // The row of the serial number falls back to directory and file number, so it has no value
    // only when this and DirNumber are both none.
    r.SerialNumber = -1;
    r.DirNumber = KVX_NONE16;
    r.CustomFuncHeading = KVX_NONE16;
    for (uint16_t &setting : r.CustomFunc)
        setting = KVX_NONE16;
    r.DriveMode = KVX_NONE16;
    r.ImageStabilizer = KVX_NONE16;
    r.FlashType = KVX_NONE16;
    r.Macro = KVX_NONE16;
    r.Landscape = 2;
    return r;
}

using kvx::testing::SetText;

// A record that gives every row a value.
inline ImageProp FullRecord() {
    ImageProp r = NoneRecord();
    SetText(r.FileName, "IMG_0001.JPG");
    SetText(r.ModelName, "Canon PowerShot G5");
    r.ShotTime = 1009843199;
    r.ShootingMode = 1;
    SetText(r.TvString, "1/250");
    SetText(r.AvString, "2.8");
    r.MeteringMode = 3;
    SetText(r.ExpCompString, "+1/3");
    SetText(r.BracketString, "1");
    // IsoKind stays 0, so this is the speed itself and not a speed code.
    r.Iso = 200;
    r.LensFromWhole = 7;
    r.LensFromTenths = 2;
    r.LensToWhole = 28;
    r.LensToTenths = 8;
    r.FocalWhole = 7;
    r.FocalTenths = 2;
    r.DigitalZoomMode = 1;
    r.ImageStabilizer = 1;
    r.ImageWidth = 2592;
    r.ImageHeight = 1944;
    r.ImageQuality = 3;
    r.IsMovie = 1;
    r.MovieSeconds = 12;
    r.MovieTenths = 3;
    r.FrameRate = 15;
    r.FlashFired = 1;
    r.FlashType = 0x2000;
    SetText(r.FlashCompString, "-1/3");
    r.FlashMode = 3;
    r.FlashSync = 0x0080;
    r.WhiteBalance = 1;
    r.AfMode = 0;
    r.AfPoint = 0x3007;
    r.Contrast = 0;
    r.Sharpness = 1;
    r.Saturation = 0xFFFF;
    r.FileSize = 1048576;
    r.SerialNumber = 1000123;
    r.CustomFuncHeading = 0;
    for (uint16_t &setting : r.CustomFunc)
        setting = 0;
    r.DriveMode = 1;
    SetText(r.OwnerName, "Mario Rossi");
    r.HasBodyNumber = 1;
    // The upper half shows as hexadecimal and the lower as five decimal digits: 0x1A2B and 0x002A
    // give 1A2B00042.
    r.BodyNumber = 0x1A2B002A;
    r.Macro = 0;
    r.Landscape = 7;
    return r;
}

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// One getter's answer; `text` is "<untouched>" when the buffer kept the
// filler it was given.
struct Answer {
    int32_t result;
    std::string text;
    // Compares the text as well as the result, which alone cannot tell an empty text from an
    // untouched buffer: both give 0.
    bool operator==(const Answer &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const Answer &a) {
    return out << a.result << " \"" << a.text << "\"";
}

inline constexpr const char *Untouched = "<untouched>";

// size may be at most 300, the room of the local buffer; a smaller one tests how the getter cuts.
inline Answer Ask(Getter getter, int32_t row, int32_t size = 300) {
    char text[300];
    std::memset(text, '#', sizeof text);
    const int32_t result = getter(row, text, size);
    // A getter that writes at all, even an empty text, replaces the first filler byte. A text that
    // itself began with # would count as untouched.
    if (text[0] == '#')
        return {result, Untouched};
    return {result, std::string(text, strnlen(text, sizeof text))};
}

inline Answer Name(int32_t row) { return Ask(KvxGetStrImageProp, row); }
inline Answer Value(int32_t row) { return Ask(KvxGetStrImagePropVal, row); }
inline Answer Unit(int32_t row) { return Ask(KvxGetStrImagePropUnit, row); }

// A shown text and its length.
inline Answer Shows(std::string_view utf8) {
    // The length is that of the converted text in bytes, so à counts for as many as it has there.
    const std::string text = Native(utf8);
    return {static_cast<int32_t>(text.size()), text};
}
inline Answer NoAnswer() { return {0, Untouched}; }

// A row without value answers 0 in every column and writes nothing.
inline void ExpectNoValue(int32_t row) {
    EXPECT_EQ(Name(row), NoAnswer()) << "row " << row;
    EXPECT_EQ(Value(row), NoAnswer()) << "row " << row;
    EXPECT_EQ(Unit(row), NoAnswer()) << "row " << row;
}

// ASSERT_EQ leaves only this function when it fails; the calling test goes on.
inline void Set(const ImageProp &record) { ASSERT_EQ(KvxSetImageProp(&record), 0); }

} // namespace image_test
