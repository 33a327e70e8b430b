// One realistic picture: a shooting record, an image-property record and
// the builder's inputs with four property streams of about 30 entries each.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kvpropst.h"
#include "support/memory_stream.h"
#include "support/tagged_bytes.h"

namespace kvx::testing {

// The memset leaves every field not assigned below at zero, so a caller can change single fields
// of the returned copy and know the rest.
inline ShootingPrm SampleShootingPrm() {
    ShootingPrm r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.ModelName, "Zentrovar T5");
    r.ImageQuality = 3;
    r.RecordingFormat = 1;
    r.ImageSize = 1;
    r.FlashMode = 5;
    r.Beep = 1;
    r.ExposureMode = 3;
    r.SceneMode = 255;
    r.DriveMode = 1;
    r.MeteringMode = 3;
    r.FocusPoint = 12291;
    r.WhiteBalance = 14;
    r.AfMode = 1;
    r.ParameterSelector = 1;
    r.ApertureCode = 112; // last entry of its map: the longest scan
    r.ShutterSpeedCode = 152;
    r.ExposureComp = 21;
    r.FlashExposureComp = 48;
    r.Bracketing = 13;
    // Divided by FocalUnitsPerMm these give a focal length of 21.6 and lens ends of 7 and 21, so
    // the focal length lies just past the longer end.
    r.FocalLength = 21600;
    r.LensFocalEnd1 = 7000;
    r.LensFocalEnd2 = 21000;
    r.FocalUnitsPerMm = 1000;
    for (uint16_t k = 0; k < 13; ++k) {
        // Numbers count from 1 while slots count from 0: slot 0 holds number 1 and slot 12 holds
        // 13.
        r.CustomFunc[k].Number = static_cast<uint16_t>(k + 1);
        r.CustomFunc[k].Setting = 1;
    }
    // 0xFFFF lies outside the numbers 1 to 13 given above.
    r.LastCustomFuncNumber = 0xFFFF;
    r.LastCustomFuncSetting = 0;
    r.Contrast = -1;
    r.Sharpness = 0;
    r.Saturation = 1;
    std::strcpy(r.OwnerName, "Giovanna Bianchi");
    r.BodyNumber = (0x1A2Bu << 16) | 42u;
    return r;
}

// Filled by hand, not by SamplePicture::Make, so the two need not agree: SerialNumber is -1 here
// and 1000123 in the shot record there.
inline ImageProp SampleImageProp() {
    ImageProp r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.AltFileName, "IMG_0042.JPG");
    std::strcpy(r.FileName, "/home/giovanna/Immagini/2024/vacanze/IMG_0042.JPG");
    std::strcpy(r.ModelName, "Zentrovar T5");
    r.ShotTime = 1719842400; // 2024-07-01, summer time in most zones
    r.ShootingMode = 3;
    std::strcpy(r.TvString, "1/250");
    std::strcpy(r.AvString, "5.6");
    r.MeteringMode = 3;
    std::strcpy(r.ExpCompString, "+1/3");
    std::strcpy(r.BracketString, "+2/3");
    r.IsoKind = 0;
    r.Iso = 200;
    // Whole and tenths are kept apart: 21.0 and 7.3 for the lens, 12.5 for the focal length. Tag
    // 20 in FillBlocks carries the same lens ends as 210 and 73 over 10.
    r.LensToWhole = 21;
    r.LensToTenths = 0;
    r.LensFromWhole = 7;
    r.LensFromTenths = 3;
    r.FocalWhole = 12;
    r.FocalTenths = 5;
    r.DigitalZoomMode = 3;
    r.DigitalZoomDivisor = 1000;
    // Dividend over divisor is 1600 / 1000, a factor of 1.6.
    r.DigitalZoomDividend = 1600;
    r.ImageWidth = 3072;
    r.ImageHeight = 2048;
    r.ImageQuality = 0x0013;
    r.FlashFired = 1;
    std::strcpy(r.FlashCompString, "-2/3");
    r.FlashMode = 5;
    r.FlashSync = 0x0080;
    r.WhiteBalance = 14;
    r.AfModeKind = 1;
    r.AfMode = 1;
    r.AfPoint = 0x3007;
    // The 16-bit pattern of -1, the contrast that SampleShootingPrm sets.
    r.Contrast = 0xFFFF;
    r.Sharpness = 0;
    r.Saturation = 1;
    r.FileSize = 2457600;
    r.SerialNumber = -1;
    r.DirNumber = 100;
    r.FileNumber = 42;
    r.CustomFuncHeading = 0;
    for (int n = 0; n < 13; ++n)
        r.CustomFunc[n] = 1;
    r.DriveMode = 1;
    std::strcpy(r.OwnerName, "Giovanna Bianchi");
    r.HasBodyNumber = 1;
    r.BodyNumber = (0x1A2Bu << 16) | 42u;
    r.ImageStabilizer = 1;
    r.IsMovie = 0;
    r.FlashType = 0x2000;
    r.Macro = 0;
    r.Landscape = 7;
    return r;
}

// The builder's inputs; the streams point into `blocks`.
struct SamplePicture {
    ShotRecord shot{};
    ExposureRecord exposure{};
    ImageRecord image{};
    MovieRecord movie{};
    // Owns the bytes the streams point at, so a block must not grow once the constructor has taken
    // its address.
    std::array<std::vector<uint8_t>, 4> blocks;
    std::array<MemoryStream, 4> streams;
    std::array<PropSource, 4> sources{};

    SamplePicture() {
        shot.ShotTime = 1719842400;
        shot.SerialNumber = 1000123;
        std::strcpy(shot.OwnerName, "Giovanna Bianchi");
        exposure.Av = 5.0f;
        exposure.Tv = 8.0f;
        exposure.ExpComp = 0.333333f;
        exposure.FlashValue = 1.0f;
        exposure.SelfTimer = 0;
        exposure.MacroFlag = 0;
        image.Kind = 1;
        image.Width = 3072;
        image.Height = 2048;
        movie.Kind = 0;
        // Must come before the loop: appending can reallocate a vector, which would leave a data
        // pointer taken earlier dangling.
        FillBlocks();
        for (size_t i = 0; i < 4; ++i) {
            streams[i].data = blocks[i].data();
            streams[i].size = static_cast<uint32_t>(blocks[i].size());
            sources[i] = SourceFor(streams[i]);
        }
    }
    // A copy's streams would still point into the blocks of the object it was copied from.
    // Declaring these also rules out moves.
    SamplePicture(const SamplePicture &) = delete;
    SamplePicture &operator=(const SamplePicture &) = delete;

    // Resets the streams' counters before another call.
    void Rewind() {
        for (MemoryStream &s : streams) {
            // Data and size stay as they are, so the next build reads the same block from its
            // start.
            s.position = 0;
            s.calls = s.opens = s.closes = s.reads = 0;
        }
    }

    // Takes the sources one by one so that a caller can replace some of them; the other inputs
    // stay fixed. It does not rewind the streams, so call Rewind between builds that share them.
    int32_t Make(ImageProp &out, const PropSource *s1, const PropSource *s2, const PropSource *s3,
                 const PropSource *s4) const {
        return KvxMakeImageProp(&shot, &exposure, "Zentrovar T5", &image, nullptr, s1, s2, s3, s4,
                                "IMG_0042.JPG", "/home/giovanna/Immagini/IMG_0042.JPG", nullptr, 0,
                                0, 2457600, 0, 100, 42, &out);
    }
    int32_t Make(ImageProp &out) const {
        return Make(out, &sources[0], &sources[1], &sources[2], &sources[3]);
    }

  private:
    // Entries the camera writes that the library does not read.
    static void AppendFiller(std::vector<uint8_t> &block, uint16_t firstTag, int count) {
        for (int i = 0; i < count; ++i) {
            // Lengths run from 4 to 32 and differ from entry to entry: i = 1 gives 11, i = 4 gives
            // 32, i = 5 wraps round to 10. A reader has to follow each length field to reach the
            // next entry.
            std::vector<uint8_t> payload(static_cast<size_t>(4 + (i * 7) % 29),
                                         static_cast<uint8_t>(i));
            AppendEntry(block, static_cast<uint16_t>(firstTag + i), payload);
        }
    }

    // Each block gets 30 entries, with filler before and after the low tags. The filler tags start
    // at 0x100, clear of those, which end at 26. It only appends, so a second call would double
    // every entry.
    void FillBlocks() {
        // Block 1: camera settings and custom functions.
        std::vector<uint8_t> &b1 = blocks[0];
        AppendFiller(b1, 0x100, 12);
        AppendEntry(b1, 10, Words({0, 0, 0, 3, 0, 1, 0, 17, 3}));
        std::vector<uint8_t> cf = Words({0});
        for (int n = 0; n < 13; ++n) {
            // Named so that begin and end come from the same vector; two calls of Words would give
            // iterators of two temporaries.
            const auto more = Words({1});
            cf.insert(cf.end(), more.begin(), more.end());
        }
        AppendEntry(b1, 13, cf);
        // Low word first: the bytes 2A 00 2B 1A read as the 32-bit number 0x1A2B002A, the body
        // number of both sample records.
        AppendEntry(b1, 14, Words({42, 0x1A2B}));
        AppendEntry(b1, 2, Words({1}));
        AppendFiller(b1, 0x120, 14);
        // Block 2: lens and focal length.
        std::vector<uint8_t> &b2 = blocks[1];
        AppendFiller(b2, 0x200, 13);
        AppendEntry(b2, 20, Words({210, 73, 10}));
        // Two 32-bit numbers, 21600 and 1000, each written as its low word and a zero high word.
        AppendEntry(b2, 8, Words({21600, 0, 1000, 0}));
        AppendEntry(b2, 4, Words({0, 400}));
        AppendEntry(b2, 26, Words({100, 200}));
        AppendFiller(b2, 0x220, 13);
        // Block 3: exposure and flash.
        std::vector<uint8_t> &b3 = blocks[2];
        AppendFiller(b3, 0x300, 12);
        AppendEntry(b3, 19, Words({3}));
        AppendEntry(b3, 17, Words({40}));
        AppendEntry(b3, 15, Words({5}));
        // 0x2000 and 0x0080 combined, the FlashType and FlashSync of SampleImageProp.
        AppendEntry(b3, 21, Words({0x2080}));
        AppendEntry(b3, 23, FloatAt(0, -0.666667f));
        // The float starts at byte 2 here, after two zero bytes, but at byte 0 in tag 23.
        AppendEntry(b3, 22, FloatAt(2, 0.666667f));
        AppendFiller(b3, 0x320, 12);
        // Block 4: picture settings.
        std::vector<uint8_t> &b4 = blocks[3];
        AppendFiller(b4, 0x400, 12);
        AppendEntry(b4, 24, Words({14, 1, 0, 1, 56, 1000, 1600}));
        AppendEntry(b4, 9, Words({3}));
        AppendEntry(b4, 6, Words({14}));
        AppendEntry(b4, 16, Words({0x3007}));
        AppendEntry(b4, 12, Words({200}));
        AppendEntry(b4, 25, Words({7}));
        AppendFiller(b4, 0x420, 12);
    }
};

} // namespace kvx::testing
