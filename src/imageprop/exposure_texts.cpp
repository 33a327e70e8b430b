/*
 * Turns aperture, shutter and compensation values into short display texts held in fixed buffers.
 * MakeApertureText and MakeShutterText read the tag values first, then hand over to FormatAperture
 * and FormatShutterSpeed, which scale the APEX value and look it up in a table. An F-number or
 * exposure time taken from a tag goes through TenthsText instead. FormatExposureComp stands apart
 * and writes straight into the caller's field.
 */
#include "imageprop/exposure_texts.h"

#include <cmath>
#include <span>
#include <string_view>

#include "fields/number_text.h"
#include "fields/text_copy.h"
#include "imageprop/exposure_tables.h"
#include "imageprop/payload_fields.h"

namespace kvx {

namespace {

ExposureText TextOf(const char *text) {
    ExposureText result{};
    CopyBoundedText(result.data(), result.size(), text, result.size());
    return result;
}

// Needs the rows in ascending key order, as the first key that reaches the value wins: 96 passes
// 90 and stops at 101, which gives "2.8". A value above the last key gets the last row.
const char *LookUpText(std::span<const ExposureTextRow> table, int16_t scaled) {
    for (const ExposureTextRow &row : table) {
        if (row.key >= scaled)
            return row.text;
    }
    return table.back().text;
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
    NumberText text(result.data(), result.size());
    if (value % 10 != 0)
        text.Tenths(value / 10, value % 10);
    else
        text.Decimal(value / 10);
    return result;
}

} // namespace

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
    // The limits widen to int, so a negative v compares correctly. With both limits at 0 every v
    // meets one of the two tests, and the tag's F-number is used.
    if (v <= limits.lowerScaled || v >= limits.upperScaled)
        return TenthsText(limits.fNumberTenths);
    return TextOf(LookUpText(ApertureTextTable, v));
}

ExposureText MakeApertureText(const ExposureRecord &exposure, const char *modelName,
                              const ImageRecord *imageRecord, const TagIndex &tags) {
    // The empty name equals no cap row, so without an image record the model caps never apply.
    const char *model = modelName != nullptr && imageRecord != nullptr ? modelName : "";
    ApertureLimits limits;
    if (const FieldRead fNumber = Read(tags, payload::FNumberTenths))
        limits.fNumberTenths = fNumber.U16();
    if (const FieldRead lower = Read(tags, payload::ApertureLower))
        limits.lowerScaled = lower.U16();
    if (const FieldRead upper = Read(tags, payload::ApertureUpper))
        limits.upperScaled = upper.U16();
    return FormatAperture(exposure.Av, model, limits);
}

ExposureText FormatShutterSpeed(float tv) {
    if (!std::isfinite(tv))
        return {};
    return TextOf(LookUpText(ShutterTextTable, ScaleApexValue(tv)));
}

ExposureText MakeShutterText(const ExposureRecord &exposure, const TagIndex &tags) {
    if (const FieldRead tenths = Read(tags, payload::ExposureTime))
        return TenthsText(tenths.U16());
    return FormatShutterSpeed(exposure.Tv);
}

void FormatExposureComp(float x, char (&destination)[32]) {
    NumberText text(destination); // the empty text until a piece is added
    double value = x;
    // Must come before the casts below, since converting a double outside the int32_t range is
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        return;
    using std::string_view_literals::operator""sv;
    const std::string_view sign = value > 0 ? "+"sv : value < 0 ? "-"sv : ""sv;
    value = std::fabs(value);
    const auto whole = static_cast<int32_t>(value);
    // Cut, not rounded: 1.33 gives whole 1 and tenths 3, so "+1 1/3", and -0.67 gives tenths 6, so
    // "-2/3".
    const auto tenths = static_cast<int32_t>((value - whole) * 10);
    const std::string_view fraction = tenths == 0   ? ""sv
                                      : tenths <= 4 ? "1/3"sv
                                      : tenths == 5 ? "1/2"sv
                                                    : "2/3"sv;
    static_assert(sizeof destination >= sizeof "-2147483647 2/3");
    text.Literal(sign);
    if (whole != 0 || tenths == 0)
        text.Decimal(whole);
    if (whole != 0 && tenths != 0)
        text.Literal(" ");
    text.Literal(fraction);
}

} // namespace kvx
