#include "imageprop/exposure_texts.h"

#include <cmath>
#include <span>

#include "frame/text_copy.h"
#include "imageprop/exposure_tables.h"
#include "imageprop/tag_payload.h"

namespace kvx {

namespace {

constexpr uint16_t ShutterTimeTag = 17;
constexpr uint16_t LensInfoTag = 24;
constexpr uint16_t ApertureRangeTag = 26;
// The tag-24 record carries the F-number only when it is at least this long.
constexpr uint16_t MinSizeWithFNumber = 10;

ExposureText TextOf(const char *text) {
    ExposureText result{};
    CopyBoundedText(result.data(), result.size(), text, result.size());
    return result;
}

// The texts here are numbers and short words, built into buffers that hold
// the longest of them; snprintf would cost more than the rest of a text's
// making. (std::to_chars would export its digit table from the library.)
char *AppendText(char *at, const char *text) {
    while (*text != 0)
        *at++ = *text++;
    return at;
}
char *AppendNumber(char *at, uint32_t value) {
    char digits[10];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count != 0)
        *at++ = digits[--count];
    return at;
}

const char *LookUpText(std::span<const ExposureTextRow> table, int16_t scaled) {
    for (const ExposureTextRow &row : table) {
        if (row.key >= scaled)
            return row.text;
    }
    return table.back().text;
}

// Whole text equal, letters compared without case, in ASCII only so that
// no locale decides.
bool EqualsIgnoringCase(const char *a, const char *b) {
    auto lower = [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    };
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

const ApertureModelCap *FindModelCap(const char *modelName) {
    for (const ApertureModelCap &model : ApertureModelCaps) {
        if (EqualsIgnoringCase(modelName, model.modelName))
            return &model;
    }
    return nullptr;
}

// "2.8" for 28, "4" for 40: the tenths digit only where it is not 0.
ExposureText TenthsText(uint32_t value) {
    static_assert(sizeof(ExposureText) >= sizeof "429496729.5");
    ExposureText result{};
    char *at = AppendNumber(result.data(), value / 10);
    if (value % 10 != 0) {
        *at++ = '.';
        *at = static_cast<char>('0' + value % 10);
    }
    return result;
}

} // namespace

int16_t ScaleApexValue(float value) {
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

ExposureText FormatAperture(float av, const char *modelName, const ApertureLimits &limits) {
    if (!std::isfinite(av))
        return {};
    const int16_t v = ScaleApexValue(av);
    if (const ApertureModelCap *model = FindModelCap(modelName)) {
        if (v <= model->cap)
            return TextOf(model->text);
        return TextOf(LookUpText(ApertureTextTable, v));
    }
    if (limits.fNumberTenths == 0)
        return TextOf(LookUpText(ApertureTextTable, v));
    if (v <= limits.lowerScaled || v >= limits.upperScaled)
        return TenthsText(limits.fNumberTenths);
    return TextOf(LookUpText(ApertureTextTable, v));
}

ExposureText MakeApertureText(const ExposureRecord &exposure, const char *modelName,
                              const ImageRecord *imageRecord, const TagIndex &tags) {
    const char *model = modelName != nullptr && imageRecord != nullptr ? modelName : "";
    ApertureLimits limits;
    const TagPayload lensInfo = FetchTag(tags, LensInfoTag);
    const auto size = FieldU16(lensInfo, 0);
    if (size && *size >= MinSizeWithFNumber)
        limits.fNumberTenths = FieldU16(lensInfo, 8).value_or(0);
    const TagPayload range = FetchTag(tags, ApertureRangeTag);
    limits.lowerScaled = FieldU16(range, 0).value_or(0);
    limits.upperScaled = FieldU16(range, 2).value_or(0);
    return FormatAperture(exposure.Av, model, limits);
}

ExposureText FormatShutterSpeed(float tv) {
    if (!std::isfinite(tv))
        return {};
    return TextOf(LookUpText(ShutterTextTable, ScaleApexValue(tv)));
}

ExposureText MakeShutterText(const ExposureRecord &exposure, const TagIndex &tags) {
    if (!std::isfinite(exposure.Tv))
        return {};
    const TagPayload time = FetchTag(tags, ShutterTimeTag);
    if (const auto tenths = FieldU16(time, 0))
        return TenthsText(*tenths);
    return FormatShutterSpeed(exposure.Tv);
}

void FormatExposureComp(float x, char (&destination)[32]) {
    double value = x;
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0) {
        destination[0] = 0;
        return;
    }
    const char *sign = value > 0 ? "+" : value < 0 ? "-" : "";
    value = std::fabs(value);
    const auto whole = static_cast<int32_t>(value);
    const auto tenths = static_cast<int32_t>((value - whole) * 10);
    const char *fraction = tenths == 0 ? "" : tenths <= 4 ? "1/3" : tenths == 5 ? "1/2" : "2/3";
    static_assert(sizeof destination >= sizeof "-2147483647 2/3");
    char *at = AppendText(destination, sign);
    if (whole != 0 || tenths == 0)
        at = AppendNumber(at, static_cast<uint32_t>(whole));
    if (whole != 0 && tenths != 0)
        *at++ = ' ';
    at = AppendText(at, fraction);
    *at = 0;
}

} // namespace kvx
