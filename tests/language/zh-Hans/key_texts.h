// The key texts of the Simplified Chinese catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds what language_test.cpp expects of the Simplified Chinese build: UTF-8 texts in which
// full-width brackets and the date's 年, 月 and 日 count as much as the words, the movie value
// columns, and a row name in code page bytes.
inline constexpr KeyTexts Expected{
    .shootingMode = "拍摄模式",
    .shutterSpeed = "Tv（快门速度）",
    .aperture = "Av（光圈值）",
    .flashExposureComp = "闪光曝光补偿",
    .bracketing = "自动包围曝光",
    .metering = "测光模式",
    .whiteBalance = "白平衡",
    .imageQuality = "画质",
    .redEye = "防红眼功能",
    .driveMode = "驱动模式",
    .customFunction1 = "01:长时间曝光降噪功能",
    .parameters = "参数",
    .customFunctions = "自定义功能",
    .evaluativeMetering = "评价测光",
    .daylight = "日光",
    .fineQuality = "精细",
    .continuousShooting = "连续拍摄",
    .customFunction1On = "1:启用",
    .contrastLow = "对比度                  低",
    .millimetres = "mm",
    .movieLength = "记录时间            6.3",
    .frameRate = "帧频                15",
    .dateFallback = "2001年04月03日 12:34:56",
};

// A Chinese character takes two bytes here: 记录时间 is 8 plus 12 blanks, 帧频 4 plus 16.
inline constexpr MovieColumns Movie{20, 20};

// "拍摄模式": the same bytes in GB2312, GBK and GB18030
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE,
                                         "\xC5\xC4\xC9\xE3\xC4\xA3\xCA\xBD"};

} // namespace language_test
