#include "imagedisplay/shot_date_text.h"

#include <cstring>
#include <ctime>

#include "frame/display_text.h"
#include "imagedisplay/image_prop_table.h"
#include "platform/date_time.h"

namespace kvx {

namespace {

constexpr int32_t FallbackTemplateId = 5600; // "%d/%m/%y %H:%M:%S"
constexpr int32_t TextLimit = sizeof ShotDateText;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The template is loaded only here: the locale's texts nearly always serve.
void WriteFromTemplate(const std::tm &local) {
    char format[64];
    LoadDisplayText(FallbackTemplateId, format, sizeof format);
    if (std::strftime(ShotDateText, sizeof ShotDateText, format, &local) == 0)
        ShotDateText[0] = 0; // the contents are undefined after a failure
}
#pragma GCC diagnostic pop

} // namespace

bool WriteShotDateText(int32_t shotTime) {
    std::tm local{};
    if (shotTime < 0 || !platform::ToLocalTime(shotTime, local))
        return false;

    int32_t dateCount = platform::FormatShortDate(local, nullptr, 0);
    if (dateCount >= 1 && dateCount <= TextLimit) {
        // A failed second call must not leave an old text to append to.
        if (platform::FormatShortDate(local, ShotDateText, dateCount) == 0)
            dateCount = 0;
    }

    char timeText[64];
    int32_t timeCount = platform::FormatTimeOfDay(local, nullptr, 0);
    if (timeCount >= 1 && timeCount <= static_cast<int32_t>(sizeof timeText))
        timeCount = platform::FormatTimeOfDay(local, timeText, timeCount);

    if (dateCount != 0 && timeCount != 0 && dateCount + timeCount <= TextLimit) {
        // Both counts hold a zero: the date ends at dateCount - 1.
        ShotDateText[dateCount - 1] = ' ';
        std::memcpy(ShotDateText + dateCount, timeText, static_cast<size_t>(timeCount));
        ShotDateText[dateCount + timeCount - 1] = 0;
    } else {
        WriteFromTemplate(local);
    }
    return ShotDateText[0] != 0;
}

} // namespace kvx
