// The key texts of the Korean catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds the UTF-8 texts that language_test.cpp expects from the Korean build, which it converts to
// the ANSI code page on Windows before comparing, with the value columns and one row name in code
// page bytes.
inline constexpr KeyTexts Expected{
    .shootingMode = "촬영 모드",
    .shutterSpeed = "Tv (셔터 속도)",
    .aperture = "Av (조리개 값)",
    .flashExposureComp = "플래시 노출 보정",
    .bracketing = "자동 노출 브라케팅",
    .metering = "측광 모드",
    .whiteBalance = "화이트 밸런스",
    .imageQuality = "화질",
    .redEye = "적목 감소",
    .driveMode = "드라이브 모드",
    .customFunction1 = "01:장시간 노출 노이즈 감소",
    .parameters = "파라미터",
    .customFunctions = "사용자 정의 기능",
    .evaluativeMetering = "평가 측광",
    .daylight = "주광",
    .fineQuality = "파인",
    .continuousShooting = "연속 촬영",
    .customFunction1On = "1:켜기",
    .contrastLow = "콘트라스트              낮음",
    .millimetres = "mm",
    .movieLength = "녹화 시간           6.3",
    .frameRate = "프레임 레이트       15",
    .dateFallback = "2001.04.03 12:34:56",
};

// Columns count code page bytes, two to a Hangul syllable: 녹화 시간 takes 9 and its 11 blanks bring
// the value to 20.
inline constexpr MovieColumns Movie{20, 20};

// "촬영 모드": the same bytes in EUC-KR
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE,
                                         "\xC3\xD4\xBF\xB5 \xB8\xF0\xB5\xE5"};

} // namespace language_test
