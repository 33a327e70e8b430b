// The key texts of the Spanish catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Stored in UTF-8, where each accented letter takes two bytes; blanks that align a value are
// therefore counted in the code page instead.
inline constexpr KeyTexts Expected{
    .shootingMode = "Modo de disparo",
    .shutterSpeed = "Tv (Velocidad de obturación)",
    .aperture = "Av (Valor de abertura)",
    .flashExposureComp = "Compensación de la exposición con flash",
    .bracketing = "Ahorquillado automático de la exposición",
    .metering = "Modo de medición",
    .whiteBalance = "Balance de blancos",
    .imageQuality = "Calidad de imagen",
    .redEye = "Reducción de ojos rojos",
    .driveMode = "Modo de avance",
    .customFunction1 = "01:Reducción de ruido en largas exposiciones",
    .parameters = "Parámetros",
    .customFunctions = "Funciones personalizadas",
    .evaluativeMetering = "Medición evaluativa",
    .daylight = "Luz de día",
    .fineQuality = "Fina",
    .continuousShooting = "Disparo en serie",
    .customFunction1On = "1:Activada",
    .contrastLow = "Contraste               Bajo",
    .millimetres = "mm",
    .movieLength = "Tiempo de grabación   6.3",
    .frameRate = "Frecuencia de fotogramas  15",
    .dateFallback = "03/04/01 12:34:56",
};

// "Tiempo de grabación" is 19 code page bytes plus 3 blanks, 22; in UTF-8 the number would start
// after 23. "Frecuencia de fotogramas" is 24 plus 2.
inline constexpr MovieColumns Movie{22, 26};

// "Modo de medición"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_METERING, "Modo de medici\363n"};

} // namespace language_test
