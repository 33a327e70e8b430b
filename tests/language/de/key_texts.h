// The key texts of the German catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Designated initialisers must keep the member order of KeyTexts, and a member left out compiles
// silently as an empty text.
inline constexpr KeyTexts Expected{
    .shootingMode = "Aufnahmemodus",
    .shutterSpeed = "Tv (Verschlusszeit)",
    .aperture = "Av (Blendenwert)",
    .flashExposureComp = "Blitzbelichtungskorrektur",
    .bracketing = "Belichtungsreihenautomatik",
    .metering = "Messmethode",
    .whiteBalance = "Weißabgleich",
    .imageQuality = "Bildqualität",
    .redEye = "Rote-Augen-Reduzierung",
    .driveMode = "Betriebsart",
    .customFunction1 = "01:Rauschreduzierung bei Langzeitbelichtung",
    .parameters = "Parameter",
    .customFunctions = "Individualfunktionen",
    .evaluativeMetering = "Mehrfeldmessung",
    .daylight = "Tageslicht",
    .fineQuality = "Fein",
    .continuousShooting = "Reihenaufnahme",
    .customFunction1On = "1:Ein",
    .contrastLow = "Kontrast                Niedrig",
    .millimetres = "mm",
    .movieLength = "Aufnahmedauer         6.3",
    .frameRate = "Bildrate                  15",
    .dateFallback = "03.04.01 12:34:56",
};

// In code page bytes, "Aufnahmedauer" (13) plus 9 blanks puts 6.3 after 22, and "Bildrate" (8)
// plus 18 blanks puts 15 after 26.
inline constexpr MovieColumns Movie{22, 26};

// "Weißabgleich"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_WHITE_BALANCE, "Wei\337abgleich"};

} // namespace language_test
