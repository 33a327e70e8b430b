// Texts of aperture, shutter-speed and exposure-compensation values. All
// inline: the builder's steps (image_prop_rules.h), which the kvpropst tool
// runs too, call them.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "fields/number_text.h"
#include "fields/text_copy.h"
#include "imageprop/builder_notes.h"
#include "imageprop/exposure_tables.h"
#include "imageprop/payload_fields.h"
#include "imageprop/tagged_block.h"
#include "kvpropst.h"

namespace kvx {

// Room for every text made here and its zero; empty = no text.
using ExposureText = std::array<char, 16>;

struct ApertureLimits {
    uint16_t fNumberTenths = 0; // 0 = none
    uint16_t lowerScaled = 0;
    uint16_t upperScaled = 0;
};

// Where the limits came from, for the notes.
struct ApertureReads {
    FieldRead size, fNumber, lower, upper;
};

namespace exposure_text {

inline ExposureText TextOf(const char *text) {
    ExposureText result{};
    CopyBoundedText(result.data(), result.size(), text, result.size());
    return result;
}

inline const char *LookUpText(std::span<const ExposureTextRow> table, int16_t scaled) {
    for (const ExposureTextRow &row : table) {
        if (row.key >= scaled)
            return row.text;
    }
    return table.back().text;
}

inline const ApertureModelCap *FindModelCap(const char *modelName) {
    for (const ApertureModelCap &model : ApertureModelCaps) {
        if (EqualsIgnoringCase(modelName, model.modelName))
            return &model;
    }
    return nullptr;
}

// "2.8" for 28, "4" for 40: the tenths digit only where it is not 0.
inline ExposureText TenthsText(uint32_t value) {
    static_assert(sizeof(ExposureText) >= sizeof "429496729.5");
    ExposureText result{};
    NumberText text(result.data(), result.size());
    if (value % 10 != 0)
        text.Tenths(value / 10, value % 10);
    else
        text.Decimal(value / 10);
    return result;
}

} // namespace exposure_text

// No text for an Av that is not finite.
template <typename Seen = NoNotes>
ExposureText FormatAperture(float av, const char *modelName, const ApertureLimits &limits,
                            Seen &&seen = {}, const ApertureReads &from = {}) {
    using namespace exposure_text;
    if (!std::isfinite(av))
        return {};
    const int16_t v = ScaleApexValue(av);
    if (const ApertureModelCap *model = FindModelCap(modelName)) {
        seen.Explain({"AvString"}, {"exposureRecord.Av", "modelName"},
                     {"a model with its own text at the widest apertures; the streams do not "
                      "count"});
        return TextOf(v <= model->cap ? model->text : LookUpText(ApertureTextTable, v));
    }
    if (limits.fNumberTenths == 0) {
        seen.Explain({"AvString"}, {"exposureRecord.Av", from.size, from.fNumber},
                     {"the table text of Av: tag 24 gives no F-number"});
        return TextOf(LookUpText(ApertureTextTable, v));
    }
    if (v <= limits.lowerScaled || v >= limits.upperScaled) {
        seen.Explain({"AvString"},
                     {"exposureRecord.Av", from.size, from.fNumber, from.lower, from.upper},
                     {"tag 24's F-number: Av is not inside tag 26's range (0 to 0 without it)"});
        return TenthsText(limits.fNumberTenths);
    }
    seen.Explain({"AvString"}, {"exposureRecord.Av", from.lower, from.upper},
                 {"the table text of Av, which is inside tag 26's range"});
    return TextOf(LookUpText(ApertureTextTable, v));
}

template <typename Seen = NoNotes>
ExposureText MakeApertureText(const ExposureRecord &exposure, const char *modelName,
                              const ImageRecord *imageRecord, const TagIndex &tags,
                              Seen &&seen = {}) {
    const char *model = modelName != nullptr && imageRecord != nullptr ? modelName : "";
    const ApertureReads from{Read(tags, payload::LensInfoSize), Read(tags, payload::FNumberTenths),
                             Read(tags, payload::ApertureLower),
                             Read(tags, payload::ApertureUpper)};
    ApertureLimits limits;
    if (from.fNumber)
        limits.fNumberTenths = from.fNumber.U16();
    if (from.lower)
        limits.lowerScaled = from.lower.U16();
    if (from.upper)
        limits.upperScaled = from.upper.U16();
    return FormatAperture(exposure.Av, model, limits, seen, from);
}

// No text for a Tv that is not finite.
inline ExposureText FormatShutterSpeed(float tv) {
    using namespace exposure_text;
    if (!std::isfinite(tv))
        return {};
    return TextOf(LookUpText(ShutterTextTable, ScaleApexValue(tv)));
}

// The exposure time of tag 17 where a stream holds it, whatever Tv is; else
// FormatShutterSpeed of Tv.
template <typename Seen = NoNotes>
ExposureText MakeShutterText(const ExposureRecord &exposure, const TagIndex &tags,
                             Seen &&seen = {}) {
    const FieldRead tenths = Read(tags, payload::ExposureTime);
    if (tenths) {
        seen.Explain({"TvString"}, {tenths}, {"the exposure time of tag 17, whatever Tv is"});
        return exposure_text::TenthsText(tenths.U16());
    }
    seen.Explain({"TvString"}, {"exposureRecord.Tv"}, {"the table text of Tv; ", tenths});
    return FormatShutterSpeed(exposure.Tv);
}

// Writes the signed compensation text ("+1 1/3", "-1/2", "0") into a
// record's text field; an empty text where the value has no whole part
// that fits 32 bits (NaN and infinities included).
inline void FormatExposureComp(float x, char (&destination)[32]) {
    NumberText text(destination); // the empty text until a piece is added
    double value = x;
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0)
        return;
    using std::string_view_literals::operator""sv;
    const std::string_view sign = value > 0 ? "+"sv : value < 0 ? "-"sv : ""sv;
    value = std::fabs(value);
    const auto whole = static_cast<int32_t>(value);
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
