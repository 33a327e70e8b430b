// Aperture, shutter and compensation texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "imageprop/exposure_texts.h"
#include "support/tagged_bytes.h"

namespace {

using kvx::testing::Bytes;
using kvx::testing::TaggedBytes;
using kvx::testing::Words;

// An APEX value whose scaled value is exactly `scaled`.
float Apex(int scaled) { return static_cast<float>(scaled) / 32.0f; }

// The defaults switch off both overrides: an empty model matches no cap and zero limits mean no
// reported F-number, which leaves the table alone. The returned string is built before the
// temporary buffer behind data() goes away.
std::string Aperture(float av, const char *model = "", kvx::ApertureLimits limits = {}) {
    return kvx::FormatAperture(av, model, limits).data();
}
std::string Shutter(float tv) { return kvx::FormatShutterSpeed(tv).data(); }
std::string Comp(float x) {
    char field[32];
    // The field starts without any zero byte, so an expected empty text passes only if the
    // function itself writes the terminator.
    std::memset(field, 'x', sizeof field);
    kvx::FormatExposureComp(x, field);
    return field;
}

struct TextCase {
    // The APEX value times 32, the integer unit in which the table keys are given; 96 stands for
    // Av 3.0.
    int scaled;
    const char *text;
};

// Spot checks written out from the value tables, so that a slip in the
// table data shows.
constexpr TextCase ApertureCases[] = {
    {-32, "1.0"}, {4, "1.0"},   {5, "1.1"},   {96, "2.8"},  {101, "2.8"}, {102, "3.2"},
    {133, "4.0"}, {134, "4.5"}, {217, "10"},  {218, "11"},  {300, "25"},  {411, "81"},
    {412, "91"},  {416, "91"},  {1000, "91"}, {5000, "91"},
};
// Neighbouring pairs sit on both sides of a row boundary: -153 is the last value of "30" and -152
// the first of "25", likewise 5 and 6, 101 and 102, 410 and 411.
constexpr TextCase ShutterCases[] = {
    {-160, "30"},    {-153, "30"},    {-152, "25"},    {-53, "3.2"},
    {0, "1"},        {5, "1"},        {6, "0.8"},      {32, "0.5"},
    {64, "1/4"},     {101, "1/8"},    {102, "1/10"},   {320, "1/1000"},
    {410, "1/6400"}, {411, "1/8000"}, {416, "1/8000"}, {2000, "1/8000"},
};

TEST(ApertureTable, SpotValues) {
    for (const TextCase &c : ApertureCases)
        EXPECT_EQ(Aperture(Apex(c.scaled)), c.text) << c.scaled;
}

TEST(ShutterTable, SpotValues) {
    for (const TextCase &c : ShutterCases)
        EXPECT_EQ(Shutter(Apex(c.scaled)), c.text) << c.scaled;
}

// Both tables written out a second time, by hand, rather than read from the
// code's, so that a slip in a key or a text of either shows: each row's text
// and the upper bound of its range.
struct ExpectedRow {
    const char *text;
    // Inclusive: a scaled value equal to the key still belongs to this row, and the next integer
    // starts the following one.
    int key;
};

// Keys must rise from row to row. The first row also takes everything below its key, negative
// values included, and the last one everything above, so its key of 1000 is no real limit.
constexpr ExpectedRow ExpectedApertureRows[] = {
    {"1.0", 4},   {"1.1", 13},  {"1.2", 24},  {"1.4", 37},  {"1.6", 48},  {"1.8", 59},
    {"2.0", 68},  {"2.2", 79},  {"2.5", 90},  {"2.8", 101}, {"3.2", 111}, {"3.5", 122},
    {"4.0", 133}, {"4.5", 144}, {"5.0", 154}, {"5.6", 164}, {"6.3", 173}, {"6.7", 178},
    {"7.1", 186}, {"8.0", 197}, {"9.0", 205}, {"9.5", 210}, {"10", 217},  {"11", 229},
    {"13", 240},  {"14", 250},  {"16", 261},  {"18", 269},  {"19", 274},  {"20", 281},
    {"22", 291},  {"25", 300},  {"27", 307},  {"29", 315},  {"32", 325},  {"36", 333},
    {"38", 338},  {"40", 346},  {"45", 357},  {"51", 365},  {"54", 370},  {"57", 378},
    {"64", 389},  {"72", 397},  {"76", 403},  {"81", 411},  {"91", 1000},
};

// Long exposures have negative scaled values, so the keys start below zero. They rise as the time
// gets shorter, and 0, one second, falls in the row that ends at 5.
constexpr ExpectedRow ExpectedShutterRows[] = {
    {"30", -153},     {"25", -144},    {"20", -132},    {"15", -122},    {"13", -112},
    {"10", -101},     {"8", -90},      {"6", -79},      {"5", -69},      {"4", -59},
    {"3.2", -53},     {"3", -47},      {"2.5", -37},    {"2", -27},      {"1.6", -21},
    {"1.5", -16},     {"1.3", -6},     {"1", 5},        {"0.8", 13},     {"0.7", 20},
    {"0.6", 28},      {"0.5", 37},     {"0.4", 49},     {"0.3", 60},     {"1/4", 69},
    {"1/5", 78},      {"1/6", 89},     {"1/8", 101},    {"1/10", 112},   {"1/13", 121},
    {"1/15", 131},    {"1/20", 143},   {"1/25", 153},   {"1/30", 163},   {"1/40", 173},
    {"1/45", 178},    {"1/50", 185},   {"1/60", 195},   {"1/80", 205},   {"1/90", 210},
    {"1/100", 218},   {"1/125", 228},  {"1/160", 237},  {"1/180", 242},  {"1/200", 250},
    {"1/250", 260},   {"1/320", 268},  {"1/350", 273},  {"1/400", 282},  {"1/500", 292},
    {"1/640", 302},   {"1/750", 307},  {"1/800", 314},  {"1/1000", 324}, {"1/1250", 333},
    {"1/1500", 339},  {"1/1600", 346}, {"1/2000", 356}, {"1/2500", 365}, {"1/3000", 371},
    {"1/3200", 378},  {"1/4000", 388}, {"1/5000", 397}, {"1/6000", 403}, {"1/6400", 410},
    {"1/8000", 1000},
};

// Every key gives its own row's text and the value just above it the next
// row's; above the last key the last row stands.
template <size_t N>
void ExpectKeysBoundRows(const ExpectedRow (&rows)[N], std::string (*format)(float)) {
    for (size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " key " << rows[i].key);
        EXPECT_EQ(format(Apex(rows[i].key)), rows[i].text);
        // For aperture row 0 this formats 4 as "1.0" and 5 as "1.1". The last row has no
        // successor, so 1001 is expected to give its own text again.
        EXPECT_EQ(format(Apex(rows[i].key + 1)), rows[i + 1 < N ? i + 1 : i].text);
    }
}

TEST(ApertureTable, KeysBoundTheirRows) {
    // Aperture takes three parameters, and default arguments are not part of a function pointer's
    // type, so the lambda supplies a function of one float.
    ExpectKeysBoundRows(
        ExpectedApertureRows, +[](float av) { return Aperture(av); });
}
TEST(ShutterTable, KeysBoundTheirRows) { ExpectKeysBoundRows(ExpectedShutterRows, Shutter); }

TEST(ScaledValue, TruncatesTowardZeroAndKeepsTheLow16Bits) {
    // 2.59 * 32 is 82.88 and 2.6 * 32 is 83.2, so the two fall on either side of an integer step.
    // The model caps below depend on exactly this step.
    EXPECT_EQ(kvx::ScaleApexValue(2.59f), 82);
    EXPECT_EQ(kvx::ScaleApexValue(2.6f), 83);
    EXPECT_EQ(kvx::ScaleApexValue(-1.0f), -32);
    // -0.99 * 32 is -31.68. Truncation gives -31 where rounding down would give -32.
    EXPECT_EQ(kvx::ScaleApexValue(-0.99f), -31);
    EXPECT_EQ(kvx::ScaleApexValue(2048.0f + 3.0f), 96); // 65536 + 96
    EXPECT_EQ(kvx::ScaleApexValue(1024.0f), -32768);    // 32768
    // The product no longer fits a float, although the input is finite, so the expected 0 relies
    // on the scaling being done in a wider type.
    EXPECT_EQ(kvx::ScaleApexValue(3.0e38f), 0);         // a multiple of 2^16
}

TEST(ExposureTexts, NonFiniteValuesGiveNoText) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Aperture(bad), "");
        // A model cap does not stand in for an unusable value: the check for finite input comes
        // before any override.
        EXPECT_EQ(Aperture(bad, "Mirel Zentrovar R33"), "");
        EXPECT_EQ(Shutter(bad), "");
    }
}

struct ModelCase {
    const char *model;
    float av;
    const char *text;
};

// A cap replaces the table text up to and including a scaled limit: 83 for the Kx-40, 91 for the
// B7 and 102 for the R33. At 84 the Kx-40 is back to the table's "2.5". Case is ignored. The B7
// entry also matches longer names, B70 among them, while the R33 entry needs the whole name.
constexpr ModelCase ModelCases[] = {
    {"Mirel Zentrovar Kx-40", 2.59f, "2.4"},        {"Mirel Zentrovar Kx-40", 2.6f, "2.4"},
    {"Mirel Zentrovar Kx-40", 84.0f / 32, "2.5"},   {"MIREL ZENTROVAR KX-40", 2.6f, "2.4"},
    {"mirel zentrovar kx-40", 1.0f, "2.4"},         {"Mirel Zentrovar B7 Wide", 91.0f / 32, "2.6"},
    {"Mirel Zentrovar B7 Wide", 92.0f / 32, "2.8"}, {"Mirel Zentrovar B70", 91.0f / 32, "2.6"},
    {"Mirel Zentrovar R33", 102.0f / 32, "2.9"},    {"Mirel Zentrovar R33", 103.0f / 32, "3.2"},
    {"Mirel Zentrovar R33 II", 102.0f / 32, "3.2"}, // only the whole name matches
    {"Mirel Zentrovar R3", 102.0f / 32, "3.2"},     {"", 2.6f, "2.5"},
};

TEST(FormatAperture, ModelCaps) {
    for (const ModelCase &c : ModelCases)
        EXPECT_EQ(Aperture(c.av, c.model), c.text) << c.model << " " << c.av;
}

TEST(FormatAperture, ModelCapsIgnoreTheReportedFNumber) {
    // Scaled 80 lies under the Kx-40 limit of 83. The reported 5.6 would win for another model,
    // since zero bounds mean no range, but the cap is decided first.
    EXPECT_EQ(Aperture(Apex(80), "Mirel Zentrovar Kx-40", {56, 0, 0}), "2.4");
}

TEST(FormatAperture, ReportedFNumberAtAndOutsideTheBounds) {
    const kvx::ApertureLimits limits{28, 100, 200};
    // The table is used only strictly between the two bounds. 150 gives the table's "5.0", while
    // 200 is already outside and gives the reported 2.8, as does a negative value. 101 is inside,
    // and the table row for it is "2.8" too.
    const TextCase cases[] = {{99, "2.8"},  {100, "2.8"}, {101, "2.8"}, {150, "5.0"}, {197, "8.0"},
                              {199, "9.0"}, {200, "2.8"}, {300, "2.8"}, {-5, "2.8"}};
    for (const TextCase &c : cases)
        EXPECT_EQ(Aperture(Apex(c.scaled), "Other", limits), c.text) << c.scaled;
}

TEST(FormatAperture, ReportedFNumberText) {
    // Reported F-numbers are in tenths and lose a zero fraction, so 40 becomes "4" where the table
    // would write "4.0". An F-number of 0 means none was reported, and the table is used with or
    // without a range.
    EXPECT_EQ(Aperture(Apex(150), "", {40, 0, 0}), "4");
    EXPECT_EQ(Aperture(Apex(150), "", {56, 0, 0}), "5.6");
    EXPECT_EQ(Aperture(Apex(150), "", {65535, 0, 0}), "6553.5");
    EXPECT_EQ(Aperture(Apex(150), "", {0, 0, 0}), "5.0");
    EXPECT_EQ(Aperture(Apex(150), "", {0, 100, 200}), "5.0");
}

// The picture's blocks for MakeApertureText and MakeShutterText.
struct BlockCase {
    Bytes block;
    // The view points into this object's bytes, so the object must outlive every use of the view.
    // The helpers below build it inside one full expression, which keeps it alive until the text
    // has been copied out.
    kvx::PropBlocks View() const {
        kvx::PropBlocks blocks{};
        // Only the first block is filled; the others stay empty. An empty vector becomes a null
        // pointer with size 0.
        blocks[0] = {block.empty() ? nullptr : block.data(), static_cast<uint32_t>(block.size())};
        return blocks;
    }
};

// Its contents do not matter to these tests; what counts is whether a record is passed at all.
constexpr ImageRecord AnyImage{};

std::string MadeAperture(const Bytes &block, float av, const char *model = "Other",
                         const ImageRecord *image = &AnyImage) {
    ExposureRecord exposure{};
    exposure.Av = av;
    return kvx::MakeApertureText(exposure, model, image, kvx::IndexTags(BlockCase{block}.View()))
        .data();
}

TEST(MakeApertureText, TakesTheFNumberAndRangeFromTheBlocks) {
    // The first word is the record's own size in bytes and the fifth, at bytes 8 and 9, the
    // F-number in tenths. A size of 10 is the smallest that includes it.
    const Bytes lens = Words({10, 0, 0, 0, 28});
    EXPECT_EQ(MadeAperture(TaggedBytes{}.Add(24, lens).bytes, Apex(150)), "2.8");
    EXPECT_EQ(MadeAperture(TaggedBytes{}.Add(24, lens).Add(26, Words({100, 200})).bytes, Apex(150)),
              "5.0");
    EXPECT_EQ(MadeAperture(TaggedBytes{}.Add(24, lens).Add(26, Words({100, 200})).bytes, Apex(250)),
              "2.8");
}

TEST(MakeApertureText, RecordTooSmallForTheFNumberGivesNone) {
    // The payload holds all ten bytes, but the size field admits only nine, so the F-number does
    // not count and the table answers with "5.0".
    EXPECT_EQ(MadeAperture(TaggedBytes{}.Add(24, Words({9, 0, 0, 0, 28})).bytes, Apex(150)), "5.0");
    // The size field promises the F-number, the payload ends before it.
    Bytes nine = Words({10, 0, 0, 0, 28});
    nine.pop_back();
    EXPECT_EQ(MadeAperture(TaggedBytes{}.Add(24, nine).bytes, Apex(150)), "5.0");
}

TEST(MakeApertureText, RangeCutShortCountsAsNoRange) {
    const Bytes block =
        TaggedBytes{}.Add(24, Words({10, 0, 0, 0, 28})).Add(26, {100, 0, 200}).bytes;
    // Tag 26 has three of its four bytes. A lower bound without an upper one is not used, so the
    // reported 2.8 applies as if there were no range; with 100 to 200 the result would be "5.0".
    EXPECT_EQ(MadeAperture(block, Apex(150)), "2.8");
}

TEST(MakeApertureText, ModelCapOnlyWithAnImageRecord) {
    EXPECT_EQ(MadeAperture({}, 2.6f, "Mirel Zentrovar Kx-40"), "2.4");
    EXPECT_EQ(MadeAperture({}, 2.6f, "Mirel Zentrovar Kx-40", nullptr), "2.5");
}

std::string MadeShutter(const Bytes &block, float tv = 8.0f) {
    ExposureRecord exposure{};
    exposure.Tv = tv;
    return kvx::MakeShutterText(exposure, kvx::IndexTags(BlockCase{block}.View())).data();
}

TEST(MakeShutterText, ExposureTimeOfTag17) {
    // The tag counts tenths of a second and drops a zero fraction, so 150 is "15". Zero is a real
    // value here and gives "0", not a fallback to the table.
    const std::pair<uint16_t, const char *> cases[] = {
        {155, "15.5"}, {25, "2.5"}, {150, "15"}, {3, "0.3"}, {0, "0"}, {65535, "6553.5"}};
    for (const auto &[tenths, text] : cases)
        EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, Words({tenths})).bytes), text) << tenths;
}

TEST(MakeShutterText, WithoutAUsableTag17TheTableSpeaks) {
    // No tag, an empty payload and a single byte all count as no exposure time. Tv 8.0 scales to
    // 256, in the row "1/250" that ends at 260.
    EXPECT_EQ(MadeShutter({}), "1/250");
    EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, {}).bytes), "1/250");
    EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, {150}).bytes), "1/250");
}

// The tag-17 text turns no float into text, so Tv does not matter to it.
TEST(MakeShutterText, NonFiniteTvGivesTag17AloneOrNoText) {
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, Words({150})).bytes, bad), "15");
        EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, Words({25})).bytes, bad), "2.5");
        EXPECT_EQ(MadeShutter({}, bad), "");
        EXPECT_EQ(MadeShutter(TaggedBytes{}.Add(17, {150}).bytes, bad), ""); // cut short
    }
}

struct CompCase {
    float x;
    const char *text;
};

// The sign stays even when the fraction vanishes, so 0.05 gives "+0" while an exact zero of either
// sign gives "0". The fraction is not rounded to the nearest third: 0.1 already counts as 1/3, and
// 0.95 stays at 2/3 instead of carrying into the whole part. The last two rows are the floats of
// largest magnitude below 2^31.
constexpr CompCase CompCases[] = {
    {0.0f, "0"},
    {-0.0f, "0"},
    {1.0f, "+1"},
    {-1.0f, "-1"},
    {0.5f, "+1/2"},
    {0.3f, "+1/3"},
    {1.0f / 3, "+1/3"},
    {0.7f, "+2/3"},
    {2.0f / 3, "+2/3"},
    {1.5f, "+1 1/2"},
    {-4.0f / 3, "-1 1/3"},
    {-8.0f / 3, "-2 2/3"},
    {0.05f, "+0"},
    {-0.05f, "-0"},
    {0.1f, "+1/3"},
    {0.95f, "+2/3"},
    {100.0f, "+100"},
    {2147483520.0f, "+2147483520"},
    {-2147483520.0f, "-2147483520"},
};

TEST(FormatExposureComp, Texts) {
    for (const CompCase &c : CompCases)
        EXPECT_EQ(Comp(c.x), c.text) << c.x;
}

TEST(FormatExposureComp, NoTextWithoutA32BitWholePart) {
    // Both limits are excluded, -2^31 too although it would fit a 32-bit integer, so the accepted
    // range is symmetric.
    for (float bad : {2147483648.0f, -2147483648.0f, 1e30f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(Comp(bad), "") << bad;
}

} // namespace
