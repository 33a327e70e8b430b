// The key texts of the Dutch catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds the UTF-8 texts, value columns and code page row name that language_test.cpp compares with
// the Dutch build's output; the date is 3 April 2001, so 03-04-01 pins the order day, month, year.
inline constexpr KeyTexts Expected{
    .shootingMode = "Opnamemodus",
    .shutterSpeed = "Tv (Sluitertijd)",
    .aperture = "Av (Diafragmawaarde)",
    .flashExposureComp = "Flitsbelichtingscompensatie",
    .bracketing = "Automatische belichtingsbracketing",
    .metering = "Meetmethode",
    .whiteBalance = "Witbalans",
    .imageQuality = "Beeldkwaliteit",
    .redEye = "Rode-ogenreductie",
    .driveMode = "Transportmodus",
    .customFunction1 = "01:Ruisreductie bij lange belichtingstijden",
    .parameters = "Parameters",
    .customFunctions = "Persoonlijke voorkeuzen",
    .evaluativeMetering = "Meervlaksmeting",
    .daylight = "Daglicht",
    .fineQuality = "Fijn",
    .continuousShooting = "Continu-opname",
    .customFunction1On = "1:Aan",
    .contrastLow = "Contrast                Laag",
    .millimetres = "mm",
    .movieLength = "Opnameduur            6.3",
    .frameRate = "Beeldsnelheid             15",
    .dateFallback = "03-04-01 12:34:56",
};

// Opnameduur has 10 bytes and 12 blanks, Beeldsnelheid 13 and 13, so the values start at bytes 22
// and 26. A changed label needs its blanks counted again.
inline constexpr MovieColumns Movie{22, 26};

// "Witbalans": no row name has a letter beyond ASCII
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_WHITE_BALANCE, "Witbalans"};

} // namespace language_test
