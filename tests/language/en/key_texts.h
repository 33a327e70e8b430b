// The key texts of the English catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// The movie and date texts are templates already filled in, with 6.3 seconds, 15 frames per second
// and 3 April 2001, day before month.
inline constexpr KeyTexts Expected{
    .shootingMode = "Shooting mode",
    .shutterSpeed = "Tv (Shutter speed)",
    .aperture = "Av (Aperture value)",
    .flashExposureComp = "Flash exposure compensation",
    .bracketing = "Auto exposure bracketing",
    .metering = "Metering mode",
    .whiteBalance = "White balance",
    .imageQuality = "Image quality",
    .redEye = "Red-eye reduction",
    .driveMode = "Drive mode",
    .customFunction1 = "01:Long exposure noise reduction",
    .parameters = "Parameters",
    .customFunctions = "Custom Functions",
    .evaluativeMetering = "Evaluative metering",
    .daylight = "Daylight",
    .fineQuality = "Fine",
    .continuousShooting = "Continuous shooting",
    .customFunction1On = "1:On",
    .contrastLow = "Contrast                Low",
    .millimetres = "mm",
    .movieLength = "Recording time        6.3",
    .frameRate = "Frame rate                15",
    .dateFallback = "03/04/01 12:34:56",
};

// "Recording time" (14) plus 8 blanks makes 22, and "Frame rate" (10) plus 16 blanks makes 26.
inline constexpr MovieColumns Movie{22, 26};

// "Shooting mode"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE, "Shooting mode"};

} // namespace language_test
