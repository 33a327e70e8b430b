// The key texts of the Traditional Chinese catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds what language_test.cpp expects of the Traditional Chinese build: UTF-8 texts, the movie
// value columns in code page bytes, and a row name in Big5 with a second spelling that the test
// uses when a POSIX run reports EUC-TW.
inline constexpr KeyTexts Expected{
    .shootingMode = "拍攝模式",
    .shutterSpeed = "Tv（快門速度）",
    .aperture = "Av（光圈值）",
    .flashExposureComp = "閃光曝光補償",
    .bracketing = "自動包圍曝光",
    .metering = "測光模式",
    .whiteBalance = "白平衡",
    .imageQuality = "畫質",
    .redEye = "減輕紅眼",
    .driveMode = "驅動模式",
    .customFunction1 = "01:長時間曝光降噪功能",
    .parameters = "參數",
    .customFunctions = "自訂功能",
    .evaluativeMetering = "評價測光",
    .daylight = "日光",
    .fineQuality = "精細",
    .continuousShooting = "連續拍攝",
    .customFunction1On = "1:啟用",
    .contrastLow = "對比度                  低",
    .millimetres = "mm",
    .movieLength = "錄影時間            6.3",
    .frameRate = "影格速率            15",
    .dateFallback = "2001年04月03日 12:34:56",
};

// Both labels are four characters, 8 bytes in Big5, and 12 blanks follow, so the two values line
// up at byte 20.
inline constexpr MovieColumns Movie{20, 20};

// "拍攝模式": the same bytes in Big5
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE,
                                         "\xA9\xE7\xC4\xE1\xBC\xD2\xA6\xA1",
                                         {{"EUC-TW", "\xCD\xE9\xFA\xEC\xED\xBC\xC8\xA2"}}};

} // namespace language_test
