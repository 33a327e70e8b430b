// The key texts of the Japanese catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

inline constexpr KeyTexts Expected{
    .shootingMode = "撮影モード",
    .shutterSpeed = "Tv（シャッター速度）",
    .aperture = "Av（絞り数値）",
    .flashExposureComp = "調光補正",
    .bracketing = "AEB（オートブラケティング）",
    .metering = "測光モード",
    .whiteBalance = "ホワイトバランス",
    .imageQuality = "画質",
    .redEye = "赤目緩和",
    .driveMode = "ドライブモード",
    .customFunction1 = "01:長秒時露光のノイズ低減",
    .parameters = "パラメーター",
    .customFunctions = "カスタム機能",
    .evaluativeMetering = "評価測光",
    .daylight = "太陽光",
    .fineQuality = "ファイン",
    .continuousShooting = "連続撮影",
    .customFunction1On = "1:する",
    .contrastLow = "コントラスト            低",
    .millimetres = "mm",
    .movieLength = "記録時間           6.3",
    .frameRate = "フレームレート     15",
    .dateFallback = "2001年04月03日 12:34:56",
};

// Four characters (8 bytes) plus 11 blanks and seven characters (14) plus 5 both make 19.
inline constexpr MovieColumns Movie{19, 19};

// "撮影モード"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE,
                                         "\x8E\x42\x89\x65\x83\x82\x81\x5B\x83\x68",
                                         {{"EUC-JP", "\xBB\xA3\xB1\xC6\xA5\xE2\xA1\xBC\xA5\xC9"}}};

} // namespace language_test
