// The key texts of the Polish catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds what language_test.cpp expects of the Polish build: UTF-8 texts for the key records, the
// byte columns where the two movie values start, and a row name whose bytes depend on the codeset
// in use, so the test picks the entry by codeset name on POSIX.
inline constexpr KeyTexts Expected{
    .shootingMode = "Tryb fotografowania",
    .shutterSpeed = "Tv (Czas naświetlania)",
    .aperture = "Av (Wartość przysłony)",
    .flashExposureComp = "Kompensacja ekspozycji lampy błyskowej",
    .bracketing = "Automatyczny bracketing ekspozycji",
    .metering = "Tryb pomiaru",
    .whiteBalance = "Balans bieli",
    .imageQuality = "Jakość obrazu",
    .redEye = "Redukcja efektu czerwonych oczu",
    .driveMode = "Tryb wyzwalania migawki",
    .customFunction1 = "01:Redukcja szumów przy długich czasach naświetlania",
    .parameters = "Parametry",
    .customFunctions = "Funkcje indywidualne",
    .evaluativeMetering = "Pomiar wielosegmentowy",
    .daylight = "Światło dzienne",
    .fineQuality = "Wysoka",
    .continuousShooting = "Zdjęcia seryjne",
    .customFunction1On = "1:Włączona",
    .contrastLow = "Kontrast                Niski",
    .millimetres = "mm",
    .movieLength = "Czas nagrywania       6.3",
    .frameRate = "Liczba klatek/s           15",
    .dateFallback = "03.04.01 12:34:56",
};

// Both labels are 15 bytes long, all ASCII, so 7 blanks put the movie length at byte 22 and 11 put
// the frame rate at 26.
inline constexpr MovieColumns Movie{22, 26};

// "Sygnał dźwiękowy": ź is another byte in ISO-8859-2
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_BEEP,
                                         "Sygna\263 d\237wi\352kowy",
                                         {{"ISO-8859-2", "Sygna\263 d\274wi\352kowy"}}};

} // namespace language_test
