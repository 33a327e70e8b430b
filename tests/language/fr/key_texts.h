// The key texts of the French catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// The apostrophes are the ASCII character; the typographic one is a different byte in CP1252 and
// does not exist in ISO-8859-1.
inline constexpr KeyTexts Expected{
    .shootingMode = "Mode de prise de vue",
    .shutterSpeed = "Tv (Vitesse d'obturation)",
    .aperture = "Av (Valeur d'ouverture)",
    .flashExposureComp = "Correction d'exposition au flash",
    .bracketing = "Bracketing d'exposition auto",
    .metering = "Mode de mesure",
    .whiteBalance = "Balance des blancs",
    .imageQuality = "Qualité d'image",
    .redEye = "Réduction des yeux rouges",
    .driveMode = "Mode d'acquisition",
    .customFunction1 = "01:Réduction du bruit en exposition longue",
    .parameters = "Paramètres",
    .customFunctions = "Fonctions personnalisées",
    .evaluativeMetering = "Mesure évaluative",
    .daylight = "Lumière du jour",
    .fineQuality = "Fine",
    .continuousShooting = "Prise de vue en continu",
    .customFunction1On = "1:Activée",
    .contrastLow = "Contraste               Faible",
    .millimetres = "mm",
    .movieLength = "Durée                 6.3",
    .frameRate = "Cadence d'images          15",
    .dateFallback = "03/04/01 12:34:56",
};

// "Durée" is 5 code page bytes plus 17 blanks, 22, though 6 bytes in UTF-8. "Cadence d'images" is
// 16 plus 10 blanks, 26.
inline constexpr MovieColumns Movie{22, 26};

// "Qualité d'image"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_IMAGE_QUALITY, "Qualit\351 d'image"};

} // namespace language_test
