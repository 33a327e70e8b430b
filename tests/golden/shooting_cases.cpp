// ShootingPrm records: a sweep that gives every field every value of its
// width (for the 16-bit ones, those of Words()), the model rules with each
// model and names that nearly match, the edges of the focal texts, custom
// functions and owner, and random records.
#include <cstring>
#include <iterator>
#include <string_view>

#include "cases.h"
#include "random.h"
#include "record_fields.h"
#include "support/record_text.h"
#include "values.h"

namespace golden {

namespace {

using kvx::testing::SetText;

// The names after Sweep count on from it, so Models is 0x5302 and Bytes is 0x5305. CaseRandom
// takes these numbers with a case index; a name put in between would change the number, and with
// it the random draws, of each family after it.
enum Family : uint64_t { Sweep = 0x5301, Models, Edges, Plausible, Bytes };

// The caller picks the letter, which has no tie to the Family numbers: 'w' and 7 give "sw0007".
// Padding to four digits keeps the ids of one letter in number order when sorted as text, up to
// 9999.
std::string Id(char family, size_t index) {
    char id[16];
    std::snprintf(id, sizeof id, "s%c%04zu", family, index);
    return id;
}

// Wraps round the list, so any index will do as long as the list is not empty. The 256 steps of
// the sweep reach every word only while the list holds no more than 256.
uint16_t Word(size_t index) { return Words()[index % Words().size()]; }

// Both record makers call this after all their other draws, so a change here leaves their named
// fields as they were. The order of the lines decides which draw each byte gets.
void FillReserved(ShootingPrm &p, Random &random) {
    p.Reserved64 = random.U8();
    for (uint8_t &b : p.Reserved68)
        b = random.U8();
    p.Reserved75 = random.U8();
    p.Reserved77 = random.U8();
    p.Reserved81 = random.U8();
    for (uint8_t &b : p.Reserved83)
        b = random.U8();
    for (uint8_t &b : p.Reserved90)
        b = random.U8();
    for (uint8_t &b : p.Reserved99)
        b = random.U8();
    for (uint8_t &b : p.Reserved112)
        b = random.U8();
    // Only the spare bytes of an entry: its Number and Setting were set by the caller and must
    // stay.
    for (KvxCustomFuncEntry &entry : p.CustomFunc) {
        for (uint8_t &b : entry.Unused)
            b = random.U8();
    }
    for (uint8_t &b : p.Reserved248)
        b = random.U8();
}

// Sweep k: each field a different value of the same list, so that over
// the sweep every field takes every value. Quality and recording format
// are apart by 128, so that the raw format masks no quality key.
ShootingPrm SweepRecord(uint32_t k, Random &random) {
    ShootingPrm p{};
    // Adding a fixed step and cutting to a byte takes k from 0 to 255 through every byte value
    // once. With k 250 and offset 3 the sum is 373, cut to 117. Offsets 1 to 12 give twelve
    // different bytes within one record.
    const auto byte = [&](uint32_t offset) { return static_cast<uint8_t>(k + 41 * offset); };
    p.ImageQuality = static_cast<uint8_t>(k);
    // Flipping the top bit adds 128 modulo 256: k 2 gives format 130, and k 130 gives format 2. No
    // two k share a result, so the format still takes all 256 values.
    p.RecordingFormat = static_cast<uint8_t>(k ^ 0x80);
    p.ImageSize = byte(1);
    p.FlashMode = byte(2);
    p.Beep = byte(3);
    p.ExposureMode = byte(4);
    p.SceneMode = byte(5);
    p.DriveMode = byte(6);
    p.MeteringMode = byte(7);
    p.WhiteBalance = byte(8);
    p.AfMode = byte(9);
    p.ExposureComp = byte(10);
    p.FlashExposureComp = byte(11);
    p.Bracketing = byte(12);
    // Each 16-bit field reads the list from an offset of its own. Within a record they stand at
    // different places in it, save where the list's length divides the gap between two offsets.
    p.FocusPoint = Word(k);
    p.ParameterSelector = Word(k + 13);
    p.ApertureCode = Word(k + 29);
    p.ShutterSpeedCode = Word(k + 47);
    p.FocalLength = Word(k + 61);
    p.LensFocalEnd1 = Word(k + 83);
    p.LensFocalEnd2 = Word(k + 97);
    p.FocalUnitsPerMm = Word(k + 113);
    // Numbers 0 to 15 (15 as 65535, the empty entry), settings 0 to 5:
    // every key of the thirteen maps and one past.
    for (uint32_t j = 0; j < std::size(p.CustomFunc); ++j) {
        // Slot j starts the round of 16 at j: with k 5, slot 10 gets 15 and so becomes the empty
        // entry, while slot 11 gets 0.
        const uint32_t number = (k + j) % 16;
        p.CustomFunc[j].Number = number == 15 ? 0xFFFF : static_cast<uint16_t>(number);
        // The setting moves on only once in 16 records, after the slot has been through all its
        // numbers. A slot thus meets all 96 pairs of number and setting in the first 96 records.
        p.CustomFunc[j].Setting = static_cast<uint16_t>((k / 16 + j) % 6);
    }
    // 5 shares no factor with 16, so the number still visits all sixteen values: 3, 8, 13, 2 and
    // on. Here 15 stays 15 and is not turned into the empty 65535. The setting's round of 7 drifts
    // against that of 16, which pairs each number with each setting within 112 records.
    p.LastCustomFuncNumber = static_cast<uint16_t>((k * 5 + 3) % 16);
    p.LastCustomFuncSetting = static_cast<uint16_t>(k % 7);
    const auto signedValue = [&](uint32_t offset) {
        return SignedDwords()[(k + offset) % SignedDwords().size()];
    };
    p.Contrast = signedValue(0);
    p.Sharpness = signedValue(5);
    p.Saturation = signedValue(11);
    FillTextShape(p.OwnerName, sizeof p.OwnerName, k % TextShapes, random);
    p.BodyNumber = Dwords()[k % Dwords().size()];
    FillReserved(p, random);
    return p;
}

// A record whose fields hold plausible values, none of them "not given".
ShootingPrm PlausibleRecord(Random &random) {
    // All draws come from one stream in the order of the lines, so adding, removing or moving one
    // changes the values of the fields below it.
    ShootingPrm p{};
    p.ImageQuality = static_cast<uint8_t>(random.Below(7));
    p.RecordingFormat = static_cast<uint8_t>(random.Below(4));
    p.ImageSize = static_cast<uint8_t>(random.Below(6));
    p.FlashMode = static_cast<uint8_t>(random.Below(8));
    p.Beep = static_cast<uint8_t>(random.Below(3));
    p.ExposureMode = static_cast<uint8_t>(random.Below(9));
    p.SceneMode = random.Pick<uint8_t>({0, 5, 14, 15, 155, 188, 204, 255});
    p.DriveMode = static_cast<uint8_t>(random.Below(6));
    p.MeteringMode = static_cast<uint8_t>(random.Below(7));
    p.FocusPoint = random.Pick<uint16_t>({0x1000, 0x1005, 0x3000, 0x3001, 0x3003, 0x3005, 0});
    p.WhiteBalance = static_cast<uint8_t>(random.Below(16));
    p.AfMode = static_cast<uint8_t>(random.Below(5));
    p.ParameterSelector = random.Pick<uint16_t>({0xFFFF, 0, 1, 16, 0x11});
    p.ApertureCode = static_cast<uint16_t>(8 + random.Below(106));
    p.ShutterSpeedCode = static_cast<uint16_t>(random.Below(154));
    p.ExposureComp = static_cast<uint8_t>(random.Below(49));
    p.FlashExposureComp = static_cast<uint8_t>(random.Below(49));
    p.Bracketing = static_cast<uint8_t>(random.Below(25));
    p.FocalUnitsPerMm = random.Pick<uint16_t>({1, 10, 32, 100, 1000});
    // The limit of 60000 keeps 65535, which stands for a length not given, out of the three focal
    // fields.
    p.FocalLength = static_cast<uint16_t>(random.Below(60000));
    p.LensFocalEnd1 = static_cast<uint16_t>(random.Below(60000));
    p.LensFocalEnd2 = static_cast<uint16_t>(random.Below(60000));
    for (KvxCustomFuncEntry &entry : p.CustomFunc) {
        // An empty entry skips the draw of a number, so the draws after it shift. Entries are
        // drawn apart from each other, and one record may name the same function twice.
        entry.Number = random.OneIn(3) ? 0xFFFF : static_cast<uint16_t>(1 + random.Below(13));
        entry.Setting = static_cast<uint16_t>(random.Below(4));
    }
    p.LastCustomFuncNumber = static_cast<uint16_t>(1 + random.Below(13));
    p.LastCustomFuncSetting = static_cast<uint16_t>(random.Below(4));
    // The cast comes before the subtraction, so a draw of 0 becomes -1 in signed arithmetic.
    p.Contrast = static_cast<int32_t>(random.Below(3)) - 1;
    p.Sharpness = static_cast<int32_t>(random.Below(3)) - 1;
    p.Saturation = static_cast<int32_t>(random.Below(3)) - 1;
    FillText(p.OwnerName, sizeof p.OwnerName, random);
    p.BodyNumber = random.U32();
    FillReserved(p, random);
    return p;
}

// The named models' rules, and names that differ by a letter's case, a
// blank, a letter more or less, bytes after the zero, or no zero at all.
constexpr std::string_view ModelNames[] = {
    "Vyr N18",
    "Zentrovar T4",
    "Zentrovar Kx-60",
    "Zentrovar T5",
    "vyr N18",
    "Vyr N18 ",
    "Zentrovar T",
    "Zentrovar T5x",
    "Zentrovar Kx-6",
    "Zentrovar Kx-600",
    "ZENTROVAR T4",
    std::string_view("Vyr N18\0junk", 12),
    "Vyr N18 padded to sixty-four bytes, with no zero at its end....."};

// ShootingCases walks this list and the three below in step, 26 cases to a model, and does not
// cross them. A list longer than 26 would have entries that no case uses.
constexpr uint8_t ExposureModes[] = {0,  1,  2,  3,  4,   5,   6,   7,   8,   31,  32,  33,
                                     47, 48, 49, 99, 100, 114, 115, 155, 156, 200, 254, 255};
// With 13 entries each mode comes twice per model, beside two different exposure modes: 155, at
// index 7, meets exposure mode 7 and then, at step 20, exposure mode 156.
constexpr uint8_t SceneModes[] = {0, 5, 14, 15, 16, 100, 154, 155, 156, 188, 204, 254, 255};
constexpr uint8_t AfModes[] = {0, 1, 2, 3, 4, 99, 100, 101, 255};
constexpr uint8_t ImageSizes[] = {0, 1, 2, 3, 4, 5, 255};

// One change of the plausible record each: the focal texts' rounding,
// order and divisor, the picture parameters, custom functions, the focus
// point, the raw format, the owner and body number.
using Edit = void (*)(ShootingPrm &);
// An edit's place in the table gives both its id and the seed of the record it changes. Add new
// edits at the end, since one put in between renames the later cases and gives them other base
// records.
constexpr Edit EdgeEdits[] = {
    [](ShootingPrm &p) { // nothing given
        p.ParameterSelector = p.FocalLength = p.LensFocalEnd1 = p.LensFocalEnd2 = 0xFFFF;
        for (KvxCustomFuncEntry &entry : p.CustomFunc)
            entry.Number = 0xFFFF;
        p.LastCustomFuncNumber = 0xFFFF;
        p.BodyNumber = 0xFFFFFFFF;
        SetText(p.OwnerName, "");
        p.SceneMode = 255;
    },
    [](ShootingPrm &p) {
        // Divided by 1000 these are 7 and 21, with nothing to round; the next edit has the same
        // two ends in reverse order.
        p.LensFocalEnd1 = 7000, p.LensFocalEnd2 = 21000, p.FocalUnitsPerMm = 1000;
    },
    [](ShootingPrm &p) {
        p.LensFocalEnd1 = 21000, p.LensFocalEnd2 = 7000, p.FocalUnitsPerMm = 1000;
    },
    [](ShootingPrm &p) { p.LensFocalEnd1 = p.LensFocalEnd2 = 7349, p.FocalUnitsPerMm = 1000; },
    [](ShootingPrm &p) {
        // Divided by 1000 these are 7.349 and 7.350, just below and exactly on the midpoint
        // between 7.3 and 7.4.
        p.LensFocalEnd1 = 7349, p.LensFocalEnd2 = 7350, p.FocalUnitsPerMm = 1000;
    },
    [](ShootingPrm &p) {
        p.LensFocalEnd1 = 7350, p.LensFocalEnd2 = 7344, p.FocalUnitsPerMm = 1000;
    },
    [](ShootingPrm &p) { p.FocalUnitsPerMm = 0; },
    [](ShootingPrm &p) {
        // 65534 is the largest 16-bit value short of the 65535 that means not given, and the
        // divisor 1 leaves it whole.
        p.LensFocalEnd1 = p.LensFocalEnd2 = p.FocalLength = 65534, p.FocalUnitsPerMm = 1;
    },
    [](ShootingPrm &p) { p.LensFocalEnd1 = 0xFFFF; },
    [](ShootingPrm &p) { p.LensFocalEnd2 = 0xFFFF, p.FocalLength = 0xFFFF; },
    [](ShootingPrm &p) { p.ParameterSelector = 16; },
    [](ShootingPrm &p) {
        p.ParameterSelector = 1, p.Contrast = -1, p.Sharpness = 0, p.Saturation = 1;
    },
    [](ShootingPrm &p) {
        // The low sixteen bits match those of -1, 0 and 1 in the edit above: 65535 is 0xFFFF,
        // 65536 is 0x10000 and -65535 is 0xFFFF0001. Code that cut these fields to 16 bits would
        // take the one set for the other.
        p.ParameterSelector = 0x8001, p.Contrast = 65535, p.Sharpness = 65536,
        p.Saturation = -65535;
    },
    [](ShootingPrm &p) {
        for (KvxCustomFuncEntry &entry : p.CustomFunc)
            entry.Number = 0xFFFF;
        // The slots differ from the numbers they hold, so an answer that took the position for the
        // function number would show.
        p.CustomFunc[4].Number = 2, p.CustomFunc[4].Setting = 3;
        p.CustomFunc[9].Number = 7, p.CustomFunc[9].Setting = 1;
        p.LastCustomFuncNumber = 0xFFFF;
    },
    [](ShootingPrm &p) { // one function named twice: the later entry wins
        p.CustomFunc[0].Number = 9, p.CustomFunc[0].Setting = 0;
        p.CustomFunc[12].Number = 9, p.CustomFunc[12].Setting = 2;
        // The settings 0, 2 and 1 tell which of the three places an answer came from. Slots 1 to
        // 11 keep their drawn numbers and may name 9 too, but slot 12 still comes after them.
        p.LastCustomFuncNumber = 9, p.LastCustomFuncSetting = 1;
    },
    [](ShootingPrm &p) {
        for (KvxCustomFuncEntry &entry : p.CustomFunc)
            entry.Number = 0;
        // 0 and 14 lie just outside the numbers 1 to 13 that a plausible record draws.
        p.LastCustomFuncNumber = 14;
    },
    [](ShootingPrm &p) { p.FocusPoint = 4101; },
    [](ShootingPrm &p) { p.FocusPoint = 12291; },
    [](ShootingPrm &p) { p.FocusPoint = 12293; },
    [](ShootingPrm &p) { p.FocusPoint = 8192; },
    [](ShootingPrm &p) { p.FlashMode = 0; },
    [](ShootingPrm &p) { p.FlashMode = 5; },
    [](ShootingPrm &p) { p.RecordingFormat = 2, p.ImageQuality = 3; },
    [](ShootingPrm &p) { p.BodyNumber = 0x1A2B002A; },
    [](ShootingPrm &p) { p.BodyNumber = 0xFFFFFFFE; },
    [](ShootingPrm &p) { std::memset(p.OwnerName, 'O', sizeof p.OwnerName); },
    [](ShootingPrm &p) { std::memset(p.ModelName, 'M', sizeof p.ModelName); },
    [](ShootingPrm &p) { SetText(p.OwnerName, "\xc3\xa0\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac"); },
};

} // namespace

std::vector<ShootingCase> ShootingSweep() {
    std::vector<ShootingCase> cases;
    for (uint32_t k = 0; k < 256; ++k) {
        // A generator for each case alone, so a record that takes more or fewer draws does not
        // shift the next one.
        Random random = CaseRandom(Sweep, k);
        cases.push_back({Id('w', k), SweepRecord(k, random)});
    }
    return cases;
}

std::vector<ShootingCase> ShootingCases() {
    std::vector<ShootingCase> cases = {{Id('n', 0), std::nullopt}};
    // The loop keeps the returned vector alive until it ends, so its cases can be moved out.
    for (ShootingCase &sweep : ShootingSweep())
        cases.push_back(std::move(sweep));
    // Runs on across the models and is not reset: model 2 at step 3 is case 55. A name put in the
    // middle of ModelNames renumbers the cases of those after it.
    size_t index = 0;
    for (const std::string_view model : ModelNames) {
        for (uint32_t i = 0; i < 26; ++i, ++index) {
            Random random = CaseRandom(Models, static_cast<uint32_t>(index));
            ShootingPrm p = PlausibleRecord(random);
            std::memset(p.ModelName, 0, sizeof p.ModelName);
            // Copies by the view's length and not up to a zero, so bytes after an inner zero reach
            // the record. A name that fills the field leaves no zero at its end, and a longer one
            // is cut.
            std::memcpy(p.ModelName, model.data(), std::min(model.size(), sizeof p.ModelName));
            p.ExposureMode = ExposureModes[i % std::size(ExposureModes)];
            p.SceneMode = SceneModes[i % std::size(SceneModes)];
            p.AfMode = AfModes[i % std::size(AfModes)];
            p.ImageSize = ImageSizes[i % std::size(ImageSizes)];
            cases.push_back({Id('m', index), p});
        }
    }
    for (size_t i = 0; i < std::size(EdgeEdits); ++i) {
        Random random = CaseRandom(Edges, static_cast<uint32_t>(i));
        ShootingPrm p = PlausibleRecord(random);
        // Applied after all draws, so the fields an edit leaves alone keep their drawn values.
        EdgeEdits[i](p);
        cases.push_back({Id('e', i), p});
    }
    for (uint32_t i = 0; i < 150; ++i) {
        Random random = CaseRandom(Plausible, i);
        cases.push_back({Id('p', i), PlausibleRecord(random)});
    }
    for (uint32_t i = 0; i < 100; ++i) {
        Random random = CaseRandom(Bytes, i);
        ShootingPrm p{};
        // The field list must belong to this record type, since its offsets are applied to a bare
        // pointer. Unlike the plausible records, these may hold any value of a field's width.
        FillAtRandom(ShootingPrmFields(), &p, random);
        cases.push_back({Id('r', i), p});
    }
    return cases;
}

} // namespace golden
