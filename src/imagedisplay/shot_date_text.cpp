#include "imagedisplay/shot_date_text.h"

#include <ctime>

#include "frame/display_text.h"
#include "platform/date_time.h"

namespace kvx {

namespace {

constexpr int32_t FallbackTemplateId = 5600; // "%d/%m/%y %H:%M:%S"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The template is loaded only here: the locale's texts nearly always serve.
void WriteFromTemplate(ShotDateBuffer &text, const std::tm &local, const TextSource &texts) {
    char format[64];
    LoadDisplayText(texts, FallbackTemplateId, format, sizeof format);
    if (std::strftime(text, sizeof text, format, &local) == 0)
        text[0] = 0; // the contents are undefined after a failure
}
#pragma GCC diagnostic pop

} // namespace

bool WriteShotDateText(ShotDateBuffer &text, int32_t shotTime, const DisplaySettings &settings) {
    std::tm local{};
    if (shotTime < 0 || !platform::ToLocalTime(shotTime, local))
        return false;
    // The date, a blank and the time, each formatted in place.
    const platform::DateFormat &format = *settings.dateFormat;
    const size_t date = platform::FormatShortDate(format, local, text, sizeof text);
    const size_t time = date != 0 && date + 1 < sizeof text
                            ? platform::FormatTimeOfDay(format, local, text + date + 1,
                                                        sizeof text - date - 1)
                            : 0;
    if (time != 0)
        text[date] = ' ';
    else
        WriteFromTemplate(text, local, settings.texts);
    return text[0] != 0;
}

} // namespace kvx
