// Display texts of aperture and shutter values, keyed by scaled APEX value
// (APEX value times 32, truncated). A row covers the values up to its key.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace kvx {

// APEX value times 32, truncated toward zero, low 16 bits as signed. The
// value must be finite.
inline int16_t ScaleApexValue(float value) {
    // Reduced modulo 2^16 in floating point, exactly, so that no conversion
    // to an integer can overflow: dividing by a power of two and taking the
    // whole part are exact, and so is a difference below 2^16. (fmod would
    // be the library's one call into libm, which costs a C host a third of
    // the library's load.)
    const double whole = std::trunc(static_cast<double>(value) * 32.0);
    const double scaled = whole - 65536.0 * std::trunc(whole / 65536.0);
    const auto wrapped = static_cast<uint16_t>(static_cast<int32_t>(scaled));
    return static_cast<int16_t>(wrapped);
}

struct ExposureTextRow {
    const char *text;
    int16_t key;
};

inline constexpr auto ApertureTextTable = std::to_array<ExposureTextRow>({
    {"1.0", 4},   {"1.1", 13},  {"1.2", 24},  {"1.4", 37},  {"1.6", 48},  {"1.8", 59},
    {"2.0", 68},  {"2.2", 79},  {"2.5", 90},  {"2.8", 101}, {"3.2", 111}, {"3.5", 122},
    {"4.0", 133}, {"4.5", 144}, {"5.0", 154}, {"5.6", 164}, {"6.3", 173}, {"6.7", 178},
    {"7.1", 186}, {"8.0", 197}, {"9.0", 205}, {"9.5", 210}, {"10", 217},  {"11", 229},
    {"13", 240},  {"14", 250},  {"16", 261},  {"18", 269},  {"19", 274},  {"20", 281},
    {"22", 291},  {"25", 300},  {"27", 307},  {"29", 315},  {"32", 325},  {"36", 333},
    {"38", 338},  {"40", 346},  {"45", 357},  {"51", 365},  {"54", 370},  {"57", 378},
    {"64", 389},  {"72", 397},  {"76", 403},  {"81", 411},  {"91", 1000},
});

inline constexpr auto ShutterTextTable = std::to_array<ExposureTextRow>({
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
});

// Models whose lens opens wider than the table's first steps can say: at or
// below the cap the aperture shows the model's own text.
struct ApertureModelCap {
    const char *modelName;
    int16_t cap;
    const char *text;
};

inline constexpr auto ApertureModelCaps = std::to_array<ApertureModelCap>({
    {"Mirel Zentrovar Kx-40", 83, "2.4"},
    {"Mirel Zentrovar B7 Wide", 91, "2.6"},
    {"Mirel Zentrovar B70", 91, "2.6"},
    {"Mirel Zentrovar R33", 102, "2.9"},
});

// Whole text equal, letters compared without case, in ASCII only so that
// no locale decides: how a model name is matched against the caps.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace kvx
