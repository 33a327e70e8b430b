// ImageProp records: two sweeps that give every 16-bit field every value
// of Words() (one with the flags IsoKind, AfModeKind, HasBodyNumber and
// IsMovie at 1, one with them at other values), every text field in every
// shape, every time of ShotTimes(), the display rules' edges, and random
// records.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cases.h"
#include "random.h"
#include "record_fields.h"
#include "support/record_text.h"
#include "values.h"

namespace golden {

namespace {

using kvx::testing::SetText;

// The family value is half of what picks a case's random stream, the index being the other half,
// so two families draw differently at the same index. The names after Sweep count up from 0x4901.
// Inserting one in the middle would renumber those behind it and change the records they generate.
enum Family : uint64_t { Sweep = 0x4901, Texts, Dates, Edges, Plausible, Bytes };

// The family letter keeps ids apart, since several families count their cases from 0: Id('w', 37)
// gives "iw0037". An index above 9999 simply gets wider.
std::string Id(char family, size_t index) {
    char id[16];
    std::snprintf(id, sizeof id, "i%c%04zu", family, index);
    return id;
}

// The index wraps round the table, so callers may pass any sum of case number and offset. The
// table must not be empty, as its size is the divisor.
uint16_t Word(size_t index) { return Words()[index % Words().size()]; }

// N is deduced from the array, so the shape is built for the field's real size. A plain char
// pointer would not compile here.
template <size_t N> void Text(char (&field)[N], uint32_t shape, Random &random) {
    FillTextShape(field, N, shape, random);
}

// No terminator is written, so a field filled this way can run to its last byte without a NUL.
void FillBytes(char *field, size_t size, Random &random) {
    for (size_t i = 0; i < size; ++i)
        field[i] = static_cast<char>(random.U8());
}

// k alone selects the table values, and flagsOn selects how the four flags are set. The generator
// supplies only the raw bytes and whatever the text shapes draw, so two calls with the same k
// agree in every number except the flags.
ImageProp SweepRecord(uint32_t k, bool flagsOn, Random &random) {
    ImageProp p{};
    FillBytes(p.Reserved, sizeof p.Reserved, random);
    FillBytes(p.AltFileName, sizeof p.AltFileName, random);
    // Each text field is one shape ahead of the one before it. As k grows by one all of them move
    // on together, so TextShapes consecutive values of k bring every shape to every field.
    Text(p.FileName, k % TextShapes, random);
    Text(p.ModelName, (k + 1) % TextShapes, random);
    Text(p.TvString, (k + 2) % TextShapes, random);
    Text(p.AvString, (k + 3) % TextShapes, random);
    Text(p.ExpCompString, (k + 4) % TextShapes, random);
    Text(p.BracketString, (k + 5) % TextShapes, random);
    Text(p.FlashCompString, (k + 6) % TextShapes, random);
    Text(p.OwnerName, (k + 7) % TextShapes, random);
    p.ShotTime = ShotTimes()[k % ShotTimes().size()];
    // A field's position in this list sets where it starts in Words(). Reordering the list or
    // inserting into it changes the values of the fields behind, and of CustomFunc too, which
    // carries on from the same counter.
    uint16_t *const words[] = {&p.ShootingMode,
                               &p.MeteringMode,
                               &p.Iso,
                               &p.LensToWhole,
                               &p.LensToTenths,
                               &p.LensFromWhole,
                               &p.LensFromTenths,
                               &p.FocalWhole,
                               &p.FocalTenths,
                               &p.DigitalZoomMode,
                               &p.DigitalZoomDivisor,
                               &p.DigitalZoomDividend,
                               &p.ImageWidth,
                               &p.ImageHeight,
                               &p.ImageQuality,
                               &p.FlashFired,
                               &p.FlashMode,
                               &p.FlashSync,
                               &p.WhiteBalance,
                               &p.AfMode,
                               &p.AfPoint,
                               &p.Contrast,
                               &p.Sharpness,
                               &p.Saturation,
                               &p.DirNumber,
                               &p.FileNumber,
                               &p.CustomFuncHeading,
                               &p.DriveMode,
                               &p.ImageStabilizer,
                               &p.MovieSeconds,
                               &p.MovieTenths,
                               &p.FrameRate,
                               &p.FlashType,
                               &p.Macro,
                               &p.Landscape};
    // Neighbouring fields read entries 37 apart: for k = 0 ShootingMode takes entry 0,
    // MeteringMode entry 37 and Iso entry 74, each wrapped to the table's size. Since k adds 1 to
    // every index, a field walks the whole table once k has run through as many values as the
    // table has entries.
    uint32_t offset = 0;
    for (uint16_t *word : words)
        *word = Word(k + 37 * offset++);
    // The counter is not reset, so the first setting uses offset 35, that is index k + 1295, and
    // not the start that ShootingMode has.
    for (uint16_t &setting : p.CustomFunc)
        setting = Word(k + 37 * offset++);
    // Few values are zoom modes: mode 3 comes in every fourth case instead
    // of a value that is none, so that the ratios meet every divisor.
    if (k % 4 == 3 && p.DigitalZoomMode > 4)
        p.DigitalZoomMode = 3;
    // None of these is 1, and two are not 0 either, which tells a test for exactly 1 from a test
    // for nonzero. The shift staggers the flags: k = 0 gives IsoKind 0, AfModeKind 2,
    // HasBodyNumber 0xFFFFFFFF and IsMovie 0. Four consecutive values of k take each flag through
    // the whole table.
    const uint32_t otherFlags[] = {0, 2, 0xFFFFFFFF, 0};
    const auto flag = [&](uint32_t shift) {
        return flagsOn ? 1u : otherFlags[(k + shift) % std::size(otherFlags)];
    };
    p.IsoKind = flag(0);
    p.AfModeKind = flag(1);
    p.HasBodyNumber = flag(2);
    p.IsMovie = flag(3);
    p.FileSize = Dwords()[k % Dwords().size()];
    p.SerialNumber = SignedDwords()[k % SignedDwords().size()];
    // Starting five entries on keeps this field from simply following FileSize, which reads the
    // same table.
    p.BodyNumber = Dwords()[(k + 5) % Dwords().size()];
    return p;
}

// A record as the builder would make it for a plausible picture.
ImageProp PlausibleRecord(Random &random) {
    // All fields draw from one stream in the order written here. Adding, removing or moving a draw
    // changes every later field, and also what a caller draws afterwards. Reserved and AltFileName
    // are not set and stay zero.
    ImageProp p{};
    SetText(p.FileName, "IMG_0042.JPG");
    SetText(p.ModelName, "Mirel Zentrovar Kx-40");
    // The time falls within 365 days after the base, and the largest sum, 1009882799, still fits
    // in 32 signed bits.
    p.ShotTime = 978346800 + static_cast<int32_t>(random.Below(86400 * 365));
    p.ShootingMode = random.Pick<uint16_t>({0, 1, 2, 3, 100, 105, 114, 32, 48, 0xFFFF});
    SetText(p.TvString, random.Pick<const char *>({"1/250", "2.5", "", "30", "1/8000"}));
    SetText(p.AvString, random.Pick<const char *>({"2.8", "4", "", "91", "2.4"}));
    p.MeteringMode = static_cast<uint16_t>(random.Below(6));
    SetText(p.ExpCompString, random.Pick<const char *>({"+1 1/3", "0", "", "-2/3"}));
    SetText(p.BracketString, random.Pick<const char *>({"+1/3", "", "+1"}));
    p.IsoKind = random.Below(2);
    // The range depends on the kind drawn just before, so IsoKind has to be set first. Kind 1
    // gives 15 to 19; the edge cases add 20, the first number past that range.
    p.Iso = p.IsoKind == 1 ? static_cast<uint16_t>(15 + random.Below(5))
                           : random.Pick<uint16_t>({100, 200, 1600, 0xFFFF});
    p.LensToWhole = static_cast<uint16_t>(5 + random.Below(300));
    p.LensToTenths = static_cast<uint16_t>(random.Below(10));
    // This is drawn independently of LensToWhole, so the "from" end may well be larger than the
    // "to" end.
    p.LensFromWhole = static_cast<uint16_t>(5 + random.Below(300));
    p.LensFromTenths = static_cast<uint16_t>(random.Below(10));
    p.FocalWhole = static_cast<uint16_t>(random.Below(300));
    p.FocalTenths = static_cast<uint16_t>(random.Below(10));
    p.DigitalZoomMode = static_cast<uint16_t>(random.Below(5));
    // Zero is among the possible values, so a zero divisor can turn up here as well as in the edge
    // cases.
    p.DigitalZoomDivisor = static_cast<uint16_t>(random.Below(2000));
    p.DigitalZoomDividend = static_cast<uint16_t>(random.Below(4000));
    p.ImageWidth = static_cast<uint16_t>(random.Below(5000));
    p.ImageHeight = static_cast<uint16_t>(random.Below(5000));
    p.ImageQuality = static_cast<uint16_t>(random.Below(6));
    p.FlashFired = random.Pick<uint16_t>({0, 1, 0xFFFF});
    SetText(p.FlashCompString, random.Pick<const char *>({"", "-1/3", "+2"}));
    p.FlashMode = static_cast<uint16_t>(random.Below(7));
    p.FlashSync = random.Pick<uint16_t>({0, 0x80, 0xFFFF, 0x2000, 0x4004});
    // A copy, not a draw: the two fields agree in plausible records, while the sweep gives them
    // different offsets.
    p.FlashType = p.FlashSync;
    p.WhiteBalance = static_cast<uint16_t>(random.Below(8));
    p.AfModeKind = random.Below(2);
    p.AfMode = random.Pick<uint16_t>({0, 1, 2, 3, 8, 16, 0xFFFF});
    p.AfPoint = random.Pick<uint16_t>({0x1000, 0x3001, 0x3007, 0x3000, 0xFFFF});
    p.Contrast = random.Pick<uint16_t>({0, 1, 0xFFFF, 0x7FFF});
    p.Sharpness = random.Pick<uint16_t>({0, 1, 0xFFFF, 0x7FFF});
    p.Saturation = random.Pick<uint16_t>({0, 1, 0xFFFF, 0x7FFF});
    p.FileSize = random.U32();
    // Shifting by 0 to 31 bits spreads the sizes over all magnitudes; unshifted, about half would
    // be 2 GiB or more. A shift by 32 would be undefined for a 32-bit value.
    p.FileSize >>= random.Below(32);
    // When -1 is chosen the second number is not drawn, so the count of draws varies between
    // records, though it is the same on every run for a given seed.
    p.SerialNumber = random.OneIn(2) ? -1 : static_cast<int32_t>(random.Below(10000000));
    p.DirNumber = random.Pick<uint16_t>({100, 999, 5, 0xFFFF});
    p.FileNumber = static_cast<uint16_t>(random.Below(10000));
    p.CustomFuncHeading = random.Pick<uint16_t>({0, 0xFFFF});
    for (uint16_t &setting : p.CustomFunc)
        setting = random.OneIn(3) ? 0xFFFF : static_cast<uint16_t>(random.Below(4));
    p.DriveMode = static_cast<uint16_t>(random.Below(5));
    // The escapes spell the two UTF-8 bytes of an accented e, so the name does not depend on the
    // encoding of the source file.
    SetText(p.OwnerName, random.Pick<const char *>({"", "Ada Lovelace", "Jos\xc3\xa9"}));
    p.HasBodyNumber = random.Below(2);
    p.BodyNumber = random.U32();
    p.ImageStabilizer = random.Pick<uint16_t>({0, 1, 0xFFFF});
    p.IsMovie = random.OneIn(4) ? 1 : 0;
    // The movie fields are filled whether or not IsMovie is set, so still pictures carry them too.
    p.MovieSeconds = static_cast<uint16_t>(random.Below(600));
    p.MovieTenths = static_cast<uint16_t>(random.Below(10));
    p.FrameRate = random.Pick<uint16_t>({15, 30, 60});
    p.Macro = random.Pick<uint16_t>({0, 1, 0xFFFF});
    p.Landscape = random.Pick<uint16_t>({2, 7, 0, 0xFFFF});
    return p;
}

// The display rules' edges, each a change of the plausible record.
using Edit = void (*)(ImageProp &);
// An edit's position gives both its id and the seed of its base record, so new edits belong at the
// end; one put in the middle would rename and change all that follow. Fields that an edit does not
// name keep their random values.
constexpr Edit EdgeEdits[] = {
    [](ImageProp &p) { p.IsoKind = 1, p.Iso = 15; },
    [](ImageProp &p) { p.IsoKind = 1, p.Iso = 20; },
    [](ImageProp &p) { p.IsoKind = 2, p.Iso = 1600; },
    [](ImageProp &p) { p.IsoKind = 0, p.Iso = 0xFFFF; },
    [](ImageProp &p) {
        p.LensToWhole = 21, p.LensToTenths = 0, p.LensFromWhole = 7, p.LensFromTenths = 3;
    },
    [](ImageProp &p) {
        // The whole parts are equal and only the tenths differ, 7.3 against 7.5, so comparing
        // whole parts alone would take the two ends for the same.
        p.LensToWhole = p.LensFromWhole = 7, p.LensToTenths = 3, p.LensFromTenths = 5;
    },
    [](ImageProp &p) {
        // 65534 is the largest 16-bit value short of 65535, which the next edits use, so the two
        // sides of that limit are both met.
        p.LensToWhole = p.LensFromWhole = 65534, p.LensToTenths = p.LensFromTenths = 65534;
    },
    [](ImageProp &p) { p.LensToWhole = 65535; },
    [](ImageProp &p) { p.LensFromWhole = 65535, p.FocalWhole = 65535; },
    [](ImageProp &p) { p.FocalWhole = 65534, p.FocalTenths = 65534; },
    [](ImageProp &p) {
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 2048, p.DigitalZoomDivisor = 1024;
    },
    [](ImageProp &p) {
        // 1.949 lies just under the midpoint between 1.9 and 2.0, and the next edit, 1.950,
        // exactly on it. Together they show how a ratio is rounded to one decimal.
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 1949, p.DigitalZoomDivisor = 1000;
    },
    [](ImageProp &p) {
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 1950, p.DigitalZoomDivisor = 1000;
    },
    [](ImageProp &p) {
        // The ratio is 0.625, less than 1.
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 1000, p.DigitalZoomDivisor = 1600;
    },
    [](ImageProp &p) {
        // A nonzero number over zero here and zero over zero in the next edit: the two differ in
        // floating point, infinity against NaN, and both are undefined in integer division.
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 5, p.DigitalZoomDivisor = 0;
    },
    [](ImageProp &p) {
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 0, p.DigitalZoomDivisor = 0;
    },
    [](ImageProp &p) {
        p.DigitalZoomMode = 3, p.DigitalZoomDividend = 65535, p.DigitalZoomDivisor = 1;
    },
    [](ImageProp &p) { p.IsMovie = 1, p.MovieSeconds = 12, p.MovieTenths = 3, p.FrameRate = 15; },
    [](ImageProp &p) { p.IsMovie = 1, p.MovieSeconds = p.MovieTenths = p.FrameRate = 65535; },
    [](ImageProp &p) { p.IsMovie = 0; },
    [](ImageProp &p) { p.FileSize = 1023; },
    [](ImageProp &p) { p.FileSize = 4294967295u; },
    [](ImageProp &p) { p.SerialNumber = -1, p.DirNumber = 5, p.FileNumber = 23; },
    [](ImageProp &p) { p.SerialNumber = -1, p.DirNumber = 65534, p.FileNumber = 65535; },
    [](ImageProp &p) { p.SerialNumber = -1, p.DirNumber = 65535; },
    [](ImageProp &p) { p.SerialNumber = INT32_MIN; },
    [](ImageProp &p) {
        // The heading and the settings disagree on purpose: here only the heading differs from
        // 0xFFFF, and in the next edit only the settings do.
        p.CustomFuncHeading = 0;
        std::fill(std::begin(p.CustomFunc), std::end(p.CustomFunc), uint16_t{0xFFFF});
    },
    [](ImageProp &p) {
        p.CustomFuncHeading = 0xFFFF;
        std::fill(std::begin(p.CustomFunc), std::end(p.CustomFunc), uint16_t{1});
    },
    [](ImageProp &p) { p.HasBodyNumber = 1, p.BodyNumber = 0x1A2B002A; },
    [](ImageProp &p) { p.HasBodyNumber = 1, p.BodyNumber = 0xFFFFFFFF; },
    [](ImageProp &p) { p.AfModeKind = 1, p.AfMode = 0xFFFF; },
    [](ImageProp &p) { p.Contrast = 0xFFFF, p.Sharpness = p.Saturation = 0x7FFF; },
    [](ImageProp &p) { p.Contrast = p.Sharpness = p.Saturation = 0x7FFF; },
};

} // namespace

std::vector<ImageCase> ImageSweep() {
    std::vector<ImageCase> cases;
    for (uint32_t k = 0; k < 512; ++k) {
        // The generator takes the full k while the record takes k % 256, so cases 44 and 300 share
        // their table values but differ in flags and random bytes.
        Random random = CaseRandom(Sweep, k);
        cases.push_back({Id('w', k), SweepRecord(k % 256, k < 256, random)});
    }
    return cases;
}

// Each text field in each shape, the others plausible.
std::vector<ImageCase> ImageTextCases() {
    std::vector<ImageCase> cases;
    size_t index = 0;
    for (uint32_t shape = 0; shape < TextShapes; ++shape) {
        // The index runs on through both loops as shape * 8 + field, so shape 2 with field 3 is
        // case 19. A ninth field would need its own switch case and would renumber every case
        // after the first shape.
        for (uint32_t field = 0; field < 8; ++field, ++index) {
            Random random = CaseRandom(Texts, static_cast<uint32_t>(index));
            // The plausible record comes first because it sets all eight texts; made after the
            // switch, it would overwrite the shaped one.
            ImageProp p = PlausibleRecord(random);
            switch (field) {
            case 0:
                Text(p.FileName, shape, random);
                break;
            case 1:
                Text(p.ModelName, shape, random);
                break;
            case 2:
                Text(p.TvString, shape, random);
                break;
            case 3:
                Text(p.AvString, shape, random);
                break;
            case 4:
                Text(p.ExpCompString, shape, random);
                break;
            case 5:
                Text(p.BracketString, shape, random);
                break;
            case 6:
                Text(p.FlashCompString, shape, random);
                break;
            default:
                Text(p.OwnerName, shape, random);
                break;
            }
            cases.push_back({Id('t', index), p});
        }
    }
    return cases;
}

// Every time of ShotTimes() and some random ones, in records without
// other values, so that the date row is all that changes.
std::vector<ImageCase> DateCases() {
    std::vector<ImageCase> cases;
    size_t index = 0;
    for (const int32_t time : ShotTimes()) {
        ImageProp p{};
        p.ShotTime = time;
        cases.push_back({Id('d', index++), p});
    }
    // One generator serves all 24 times, unlike the per-case generators elsewhere. A longer
    // ShotTimes() would therefore shift the ids of these cases but not their times.
    Random random(Dates);
    for (int i = 0; i < 24; ++i) {
        ImageProp p{};
        // Dropping one bit keeps the value between 0 and INT32_MAX; 0xFFFFFFFF becomes 0x7FFFFFFF.
        // Without the shift about half of the times would be negative.
        p.ShotTime = static_cast<int32_t>(random.U32() >> 1);
        cases.push_back({Id('d', index++), p});
    }
    return cases;
}

std::vector<ImageCase> ImageCases() {
    std::vector<ImageCase> cases = {{Id('n', 0), std::nullopt}};
    // Each family is copied by value because the elements of an initializer list are const; the
    // copy is what lets the inner loop move the cases out.
    for (std::vector<ImageCase> family : {ImageSweep(), ImageTextCases(), DateCases()}) {
        for (ImageCase &c : family)
            cases.push_back(std::move(c));
    }
    for (size_t i = 0; i < std::size(EdgeEdits); ++i) {
        Random random = CaseRandom(Edges, static_cast<uint32_t>(i));
        ImageProp p = PlausibleRecord(random);
        // The edit runs last, so that its values replace the random ones.
        EdgeEdits[i](p);
        cases.push_back({Id('e', i), p});
    }
    for (uint32_t i = 0; i < 150; ++i) {
        Random random = CaseRandom(Plausible, i);
        cases.push_back({Id('p', i), PlausibleRecord(random)});
    }
    for (uint32_t i = 0; i < 100; ++i) {
        Random random = CaseRandom(Bytes, i);
        // Starting from zero gives a fixed value to any byte that the field list does not cover,
        // so the record is the same on every run.
        ImageProp p{};
        FillAtRandom(ImagePropFields(), &p, random);
        cases.push_back({Id('r', i), p});
    }
    return cases;
}

} // namespace golden
