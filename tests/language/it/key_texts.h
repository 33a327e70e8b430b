// The key texts of the Italian catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// The level word in contrastLow follows 24 bytes, "Contrasto" (9) plus 15 blanks; a longer label
// would need as many blanks fewer.
inline constexpr KeyTexts Expected{
    .shootingMode = "Modalità scatto",
    .shutterSpeed = "TV (Velocità di scatto)",
    .aperture = "Av( Aperture Value )",
    .flashExposureComp = "Compensazione esposizione con il flash",
    .bracketing = "Bracketing automatico dell'esposizione",
    .metering = "Modalità di misurazione della luce",
    .whiteBalance = "Bilanciamento del bianco",
    .imageQuality = "Qualità dell'immagine",
    .redEye = "Riduzione occhi rossi",
    .driveMode = "Modalità motore",
    .customFunction1 = "01:Riduzione rumori per esposizione prolungata",
    .parameters = "Parametri",
    .customFunctions = "Impostazioni funzioni predefinite",
    .evaluativeMetering = "Valutativa",
    .daylight = "Sole",
    .fineQuality = "Fine",
    .continuousShooting = "Scatto continuo",
    .customFunction1On = "1:Attiva",
    .contrastLow = "Contrasto               Bassa",
    .millimetres = "mm",
    .movieLength = "Durata registrazione  6.3",
    .frameRate = "Frequenza fotogrammi      15",
    .dateFallback = "03/04/01 12:34:56",
};

// "Durata registrazione" (20) leaves room for just 2 blanks before 22, and "Frequenza fotogrammi"
// (20) for 6 before 26.
inline constexpr MovieColumns Movie{22, 26};

// "Modalità scatto"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_SHOOTING_MODE, "Modalit\340 scatto"};

} // namespace language_test
