#include "values.h"

#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace golden {

namespace {

constexpr uint16_t EdgeWords[] = {
    // Focus and AF points: top bits 1 and 3, their patterns and neighbours.
    0x0FFF, 0x1000, 0x1001, 0x1005, 0x1FFF, 0x2000, 0x2001, 0x2FFF, 0x3000, 0x3001, 0x3002, 0x3003,
    0x3004, 0x3005, 0x3006, 0x3007, 0x3008, 0x3FFF, 0x4000,
    // Flash bits: curtain (bit 7), built-in (13), external (14) with R-LMX
    // (2) or Q-LMX (3).
    0x0080, 0xFF7F, 0x0004, 0x0008, 0x4004, 0x4008, 0x400C, 0x6004, 0x2004, 0xFFFB,
    // Picture settings and the "not given" values.
    0x7FFE, 0x7FFF, 0x8000, 0xFFF0, 0xFFFD, 0xFFFE, 0xFFFF,
    // Zoom ratios, focal units and lengths around the printed widths.
    999, 1000, 1023, 1024, 1600, 1949, 1950, 2048, 6553, 6554, 9999, 10000, 21000, 32767,
    // Image quality: the key in the low four bits.
    0x12, 0x13, 0x1F, 0xF3};

std::vector<uint16_t> MakeWords() {
    std::vector<uint16_t> words;
    for (uint16_t word = 0; word < 160; ++word)
        words.push_back(word);
    words.insert(words.end(), std::begin(EdgeWords), std::end(EdgeWords));
    Random random(0x776F726473u);
    while (words.size() < 256)
        words.push_back(random.U16());
    return words;
}

constexpr uint32_t DwordValues[] = {
    0,          1,          2,          1023,       1024,       1048575,    1048576,   0x0000FFFF,
    0x00010000, 0x1A2B002A, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 123456789, 4294966272};

constexpr int32_t SignedDwordValues[] = {
    -1,     0,       1,   2,    -2,      65535,    65536,     65537,     -65535,
    -65537, 1000123, 999, 1000, 9999999, 10000000, INT32_MAX, INT32_MIN, INT32_MIN + 1};

constexpr int32_t ShotTimeValues[] = {
    0, 1, -1, -2, -3600, -3601, INT32_MIN, INT32_MAX, INT32_MAX - 1, 86399,
    // Year ends in local time.
    946681199, 946681200, 978303599, 978303600, 1009839599, 2145913199, 2145913200,
    // Daylight saving begins (01:00 UTC, 25 March 2001) and ends (01:00
    // UTC, 28 October 2001, an hour shown twice); the same in 2037.
    985478399, 985478400, 985481999, 985482000, 985482001, 985485600, 1004227199, 1004227200,
    1004230799, 1004230800, 1004230801, 1004234400, 2121901199, 2121901200, 2140045199, 2140045200,
    // The unknown date: 31 December 2035, 23:00 local time.
    2082751200, 2082751199,
    // Noon of the days of the long-dates locale: the texts that just fit,
    // that do not, and the short ones.
    978346800, 981025200, 983444400, 986292000, 986119200,
    // Months with letters beyond ASCII in the accents locale, a leap day.
    982148400, 997869600, 951822000};

std::vector<float> MakeFloats() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> floats = {-1.0f,
                                 100.0f,
                                 0.0f,
                                 -0.0f,
                                 100.5f,
                                 99.99f,
                                 -100.5f,
                                 100.99f,
                                 101.0f,
                                 0.05f,
                                 -0.05f,
                                 0.1f,
                                 0.3f,
                                 1.0f / 3,
                                 0.4f,
                                 0.5f,
                                 0.6f,
                                 2.0f / 3,
                                 0.7f,
                                 0.9f,
                                 1.0f,
                                 -1.0f / 3,
                                 1.5f,
                                 -4.0f / 3,
                                 2.99f,
                                 -3.0f,
                                 3.0f,
                                 2147483520.0f,
                                 2147483648.0f,
                                 -2147483520.0f,
                                 -2147483648.0f,
                                 1e9f,
                                 -1e9f,
                                 1e-40f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 inf,
                                 -inf};
    // Scaled values at and past the tables' edges: 2.59 and 2.6 (82 and
    // 83), 91/32, 102/32, 103/32, 1000/32, 1001/32, -5, 13.
    for (const float scaled : {82.88f, 83.2f, 84.0f, 91.0f, 92.0f, 102.0f, 103.0f, 1000.0f, 1001.0f,
                               -160.0f, 416.0f, -32.0f, 4.0f, 5.0f, 96.0f})
        floats.push_back(scaled / 32);
    Random random(0x666C6F617473u);
    while (floats.size() < 96)
        floats.push_back(static_cast<float>(static_cast<int32_t>(random.U32() % 4001) - 2000) / 64);
    return floats;
}

const std::vector<uint16_t> gWords = MakeWords();
const std::vector<float> gFloats = MakeFloats();

// Bytes of the shapes beyond ASCII: é and à in UTF-8, a Japanese
// character, a euro sign in Latin-9, bytes that are no UTF-8, controls.
constexpr std::string_view Pieces[] = {
    "\xc3\xa9", "\xc3\xa0",     "\xe6\x97\xa5", "\xa4", "\xff\xfe",         "\x1b[2J",
    "\x80",     "\xe2\x80\xae", "\t\n",         "\xc3", "\xf0\x9f\x98\x80", "\x7f"};

} // namespace

std::span<const uint16_t> Words() { return gWords; }
std::span<const uint32_t> Dwords() { return DwordValues; }
std::span<const int32_t> SignedDwords() { return SignedDwordValues; }
std::span<const int32_t> ShotTimes() { return ShotTimeValues; }
std::span<const float> Floats() { return gFloats; }

void FillTextShape(char *field, size_t width, uint32_t shape, Random &random) {
    std::memset(field, 0, width);
    const auto letters = [&](size_t count) {
        for (size_t i = 0; i < count && i < width; ++i)
            field[i] = static_cast<char>('A' + random.Below(26));
    };
    switch (shape) {
    case 0: // empty
        break;
    case 1:
        letters(1 + random.Below(8));
        break;
    case 2: // what the display's 16-byte buffers hold, and one more
        letters(15 + random.Below(2));
        break;
    case 3: // a character short of the width: the longest text with its zero
        letters(width - 1);
        break;
    case 4: // as wide as the field, without a zero
        letters(width);
        break;
    case 5: // 31 and 32 characters: the image owner's cut, the 32-byte fields
        letters(31 + random.Below(2));
        break;
    case 6:
    case 7: { // characters and bytes beyond ASCII among letters
        size_t at = 0;
        while (at + 4 < width && !random.OneIn(6)) {
            const std::string_view piece =
                random.OneIn(2) ? std::string_view("ab") : Pieces[random.Below(std::size(Pieces))];
            std::memcpy(field + at, piece.data(), piece.size());
            at += piece.size();
        }
        break;
    }
    case 8: // random bytes, a zero among them or not
        for (size_t i = 0; i < width; ++i)
            field[i] = static_cast<char>(random.U8());
        break;
    default:
        letters(random.Below(static_cast<uint32_t>(width) + 1));
        break;
    }
}

void FillText(char *field, size_t width, Random &random) {
    FillTextShape(field, width, random.Below(TextShapes), random);
}

} // namespace golden
