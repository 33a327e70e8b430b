#include "imagedisplay/shot_date_text.h"

#include <cstring>
#include <ctime>

#include "fields/number_text.h"
#include "frame/display_text.h"
#include "platform/date_time.h"

namespace kvx {

namespace {

constexpr int32_t FallbackTemplateId = 5600; // "%d/%m/%y %H:%M:%S"

// The field of a conversion of the template, as strftime gives it: two
// digits at least; -1 for a character that is none.
int TemplateField(char conversion, const std::tm &local) {
    switch (conversion) {
    case 'd':
        return local.tm_mday;
    case 'm':
        return local.tm_mon + 1;
    case 'y':
        return (local.tm_year % 100 + 100) % 100;
    case 'Y':
        return local.tm_year + 1900;
    case 'H':
        return local.tm_hour;
    case 'M':
        return local.tm_min;
    case 'S':
        return local.tm_sec;
    default:
        return -1;
    }
}

// The template is loaded only here: the locale's texts nearly always serve.
// Its conversions (%d %m %y %Y %H %M %S and %%) are filled as strftime fills
// them, but not by strftime, which in WebAssembly brings in the C library's
// stdio and its imports of the host's file calls. A text that does not fit
// is none, as strftime's.
void WriteFromTemplate(ShotDateBuffer &text, const std::tm &local, const TextSource &texts) {
    char format[64];
    LoadDisplayText(texts, FallbackTemplateId, format, sizeof format);
    char made[sizeof format + sizeof text];
    NumberText out(made);
    const char *literal = format;
    for (const char *at = format; *at != 0; ++at) {
        const int field = at[0] == '%' ? TemplateField(at[1], local) : -1;
        if (field < 0 && (at[0] != '%' || at[1] != '%'))
            continue;
        out.Literal({literal, static_cast<size_t>(at - literal)});
        if (field < 0)
            out.Literal("%");
        else
            out.Decimal(field, 2, Pad::Zero);
        literal = ++at + 1;
    }
    out.Literal(literal);
    const size_t length = std::strlen(made);
    if (length >= sizeof text) {
        text[0] = 0;
        return;
    }
    std::memcpy(text, made, length + 1);
}

} // namespace

bool WriteShotDateText(ShotDateBuffer &text, int32_t shotTime, const DisplaySettings &settings) {
    std::tm local{};
    if (shotTime < 0 || !platform::ToLocalTime(shotTime, local))
        return false;
    // The date, a blank and the time, each formatted in place.
    const platform::DateFormat &format = *settings.dateFormat;
    const size_t date = platform::FormatShortDate(format, local, text, sizeof text);
    const size_t time =
        date != 0 && date + 1 < sizeof text
            ? platform::FormatTimeOfDay(format, local, text + date + 1, sizeof text - date - 1)
            : 0;
    if (time != 0)
        text[date] = ' ';
    else
        WriteFromTemplate(text, local, settings.texts);
    return text[0] != 0;
}

} // namespace kvx
