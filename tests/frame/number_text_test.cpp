// Number texts: edges of the conversions and the cut to small buffers, and
// the templates of the Set calls beside snprintf at every buffer size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "fields/number_text.h"

namespace kvx {
namespace {

constexpr char Guard = '#';
// Larger than every size in the cases below but the 40 of the uncut ones, which equals it.
constexpr size_t BufferSize = 40;

// Selects the call to make, so that one table can serve both conversions.
enum class Conversion { Decimal, UpperHex };

struct NumberCase {
    Conversion conversion;
    // Holds the input of both conversions; for UpperHex it is cast to unsigned, which keeps the
    // bits.
    int64_t value;
    // A minimum, not a limit: 1234 at width 3 stays whole.
    size_t width;
    // Passed to Decimal only; UpperHex takes no pad and fills with zeros.
    Pad pad;
    // The size NumberText is told, including the zero. It must not exceed BufferSize, or the guard
    // behind it could fall outside the buffer.
    size_t size;
    const char *expected;
};

constexpr int64_t Max64 = std::numeric_limits<int64_t>::max();
// Its magnitude does not fit in int64_t, so a conversion that simply negates the value would
// overflow.
constexpr int64_t Min64 = std::numeric_limits<int64_t>::min();
constexpr int64_t AllBits = -1; // as UpperHex's unsigned value: every bit set

// The sign counts towards the width: -42 at width 5 is two blanks and three characters, or with
// zeros a sign and four digits. Blanks go before the sign, zeros after it. A cut keeps the front
// of the padded text, so -42 with zeros in 3 bytes is "-0", not the start of the bare number.
constexpr NumberCase NumberCases[] = {
    {Conversion::Decimal, 0, 0, Pad::Blank, 40, "0"},
    {Conversion::Decimal, -1, 0, Pad::Blank, 40, "-1"},
    {Conversion::Decimal, Max64, 0, Pad::Blank, 40, "9223372036854775807"},
    {Conversion::Decimal, Min64, 0, Pad::Blank, 40, "-9223372036854775808"},
    {Conversion::Decimal, INT32_MIN, 0, Pad::Blank, 40, "-2147483648"},
    {Conversion::Decimal, 7, 3, Pad::Blank, 40, "  7"},
    {Conversion::Decimal, 1234, 3, Pad::Blank, 40, "1234"},
    {Conversion::Decimal, -42, 5, Pad::Blank, 40, "  -42"},
    {Conversion::Decimal, 0, 5, Pad::Zero, 40, "00000"},
    {Conversion::Decimal, 42, 4, Pad::Zero, 40, "0042"},
    {Conversion::Decimal, -42, 5, Pad::Zero, 40, "-0042"},
    {Conversion::Decimal, 65535, 5, Pad::Zero, 40, "65535"},
    {Conversion::Decimal, 123456, 5, Pad::Zero, 40, "123456"},
    {Conversion::Decimal, 5, 30, Pad::Blank, 40, "                             5"},
    {Conversion::UpperHex, 0, 0, Pad::Zero, 40, "0"},
    {Conversion::UpperHex, 0, 4, Pad::Zero, 40, "0000"},
    {Conversion::UpperHex, 0x1F, 4, Pad::Zero, 40, "001F"},
    {Conversion::UpperHex, 0xABCDE, 4, Pad::Zero, 40, "ABCDE"},
    {Conversion::UpperHex, AllBits, 4, Pad::Zero, 40, "FFFFFFFFFFFFFFFF"},
    // Cut to the buffer: size - 1 characters and the zero.
    {Conversion::Decimal, 12345, 0, Pad::Blank, 3, "12"},
    {Conversion::Decimal, Min64, 0, Pad::Blank, 2, "-"},
    {Conversion::Decimal, -42, 5, Pad::Zero, 3, "-0"},
    {Conversion::Decimal, 7, 3, Pad::Blank, 2, " "},
    {Conversion::Decimal, 5, 60, Pad::Zero, 10, "000000000"},
    {Conversion::Decimal, 9, 0, Pad::Blank, 1, ""},
    {Conversion::UpperHex, 0xABC, 4, Pad::Zero, 3, "0A"},
    {Conversion::UpperHex, 0xABC, 0, Pad::Zero, 1, ""},
};

TEST(NumberText, ConvertsPadsAndCuts) {
    for (const NumberCase &c : NumberCases) {
        // Eight bytes more than the largest size, so that buffer[c.size] exists even for size 40.
        char buffer[BufferSize + 8];
        std::memset(buffer, Guard, sizeof buffer);
        NumberText text(buffer, c.size);
        if (c.conversion == Conversion::Decimal)
            text.Decimal(c.value, c.width, c.pad);
        else
            text.UpperHex(static_cast<uint64_t>(c.value), c.width);
        EXPECT_STREQ(buffer, c.expected) << c.value << " width " << c.width << " size " << c.size;
        // The first byte past the size must keep the guard, also where the text was cut or padded
        // beyond the buffer, as with width 60 in 10 bytes.
        EXPECT_EQ(buffer[c.size], Guard) << c.value << " size " << c.size;
    }
}

TEST(NumberText, SizeZeroWritesNothing) {
    char buffer[4] = {Guard, Guard, Guard, Guard};
    // Every call of the chain must respect the missing room, not just the first.
    NumberText(buffer, 0).Decimal(12).Literal("KB").UpperHex(0xFF, 4);
    // Compared by length, since a buffer that was never written has no terminating zero.
    EXPECT_EQ(std::string(buffer, sizeof buffer), "####");
    // With size 0 the pointer may be null, so even the zero of an empty text must not be stored.
    NumberText(nullptr, 0).Decimal(-3, 5, Pad::Zero).Literal("x");
}

TEST(NumberText, StartsEmptyAndTerminated) {
    char buffer[8];
    std::memset(buffer, Guard, sizeof buffer);
    // Passing the array alone is enough, and the zero is there before anything is appended: a
    // caller that appends nothing still has a valid string.
    NumberText text(buffer);
    EXPECT_STREQ(buffer, "");
    text.Literal("");
    EXPECT_STREQ(buffer, "");
}

// Each Set call's template, filled at its widest, with snprintf's text.
struct Shape {
    // Labels a failure; it is not used as a format.
    const char *name;
    // Builds the text with NumberText. It must use the same values as `reference`, as nothing else
    // ties the two together.
    void (*print)(char *, size_t);
    void (*reference)(char *, size_t);
};

// The small sizes cut the texts on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
const Shape Shapes[] = {
    {"%d.%d", [](char *t, size_t n) { NumberText(t, n).Decimal(65535).Literal(".").Decimal(9); },
     [](char *t, size_t n) { std::snprintf(t, n, "%d.%d", 65535, 9); }},
    {"%d.%d - %d.%d",
     [](char *t, size_t n) {
         // Gives "18.0 - 6553.5", at 13 characters the longest text of the table.
         NumberText(t, n)
             .Decimal(18)
             .Literal(".")
             .Decimal(0)
             .Literal(" - ")
             .Decimal(6553)
             .Literal(".")
             .Decimal(5);
     },
     [](char *t, size_t n) { std::snprintf(t, n, "%d.%d - %d.%d", 18, 0, 6553, 5); }},
    {"x %d.%d",
     [](char *t, size_t n) {
         NumberText(t, n).Literal("x ").Decimal(65535).Literal(".").Decimal(0);
     },
     [](char *t, size_t n) { std::snprintf(t, n, "x %d.%d", 65535, 0); }},
    {"%dx%d", [](char *t, size_t n) { NumberText(t, n).Decimal(0).Literal("x").Decimal(65535); },
     [](char *t, size_t n) { std::snprintf(t, n, "%dx%d", 0, 65535); }},
    {"%dKB", [](char *t, size_t n) { NumberText(t, n).Decimal(4194303).Literal("KB"); },
     [](char *t, size_t n) { std::snprintf(t, n, "%dKB", 4194303); }},
    {"%ld", [](char *t, size_t n) { NumberText(t, n).Decimal(INT32_MIN); },
     [](char *t, size_t n) { std::snprintf(t, n, "%ld", static_cast<long>(INT32_MIN)); }},
    {"%3d-%04d small",
     [](char *t, size_t n) {
         // Both fields are padded here, one with blanks and one with zeros: "  7-0042".
         NumberText(t, n).Decimal(7, 3).Literal("-").Decimal(42, 4, Pad::Zero);
     },
     [](char *t, size_t n) { std::snprintf(t, n, "%3d-%04d", 7, 42); }},
    {"%3d-%04d wide",
     [](char *t, size_t n) {
         // Both numbers exceed their widths, so neither is padded or shortened: "65535-65535".
         NumberText(t, n).Decimal(65535, 3).Literal("-").Decimal(65535, 4, Pad::Zero);
     },
     [](char *t, size_t n) { std::snprintf(t, n, "%3d-%04d", 65535, 65535); }},
    {"%04X%05d zero",
     [](char *t, size_t n) { NumberText(t, n).UpperHex(0, 4).Decimal(0, 5, Pad::Zero); },
     [](char *t, size_t n) { std::snprintf(t, n, "%04X%05d", 0u, 0); }},
    {"%04X%05d full",
     [](char *t, size_t n) { NumberText(t, n).UpperHex(0xFFFF, 4).Decimal(0xFFFF, 5, Pad::Zero); },
     [](char *t, size_t n) { std::snprintf(t, n, "%04X%05d", 0xFFFFu, 0xFFFF); }},
};
#pragma GCC diagnostic pop

TEST(NumberText, TemplatesMatchSnprintfAtEverySize) {
    for (const Shape &shape : Shapes) {
        // The longest text needs 14 bytes with its zero, so sizes up to 20 cover each possible cut
        // as well as room to spare; size 0 must write nothing on either side.
        for (size_t size = 0; size <= 20; ++size) {
            char made[BufferSize];
            char expected[BufferSize];
            // Both buffers start with the same fill, so that bytes neither side writes compare
            // equal.
            std::memset(made, Guard, sizeof made);
            std::memset(expected, Guard, sizeof expected);
            shape.print(made, size);
            shape.reference(expected, size);
            // Compares all 40 bytes and not just the strings, so a stray write after the zero or
            // past the size fails too.
            EXPECT_EQ(std::string(made, sizeof made), std::string(expected, sizeof expected))
                << shape.name << " size " << size;
        }
    }
}

} // namespace
} // namespace kvx
