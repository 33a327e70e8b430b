// The key texts of the Brazilian Portuguese catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds what language_test.cpp expects of the Brazilian Portuguese build: UTF-8 texts matched byte
// for byte, blanks included, the byte columns of the two movie values, and a row name in the code
// page.
inline constexpr KeyTexts Expected{
    .shootingMode = "Modo de disparo",
    .shutterSpeed = "Tv (Velocidade do obturador)",
    .aperture = "Av (Valor de abertura)",
    .flashExposureComp = "Compensação de exposição do flash",
    .bracketing = "Bracketing automático de exposição",
    .metering = "Modo de medição",
    .whiteBalance = "Balanço de branco",
    .imageQuality = "Qualidade da imagem",
    .redEye = "Redução de olhos vermelhos",
    .driveMode = "Modo de avanço",
    .customFunction1 = "01:Redução de ruído em exposições longas",
    .parameters = "Parâmetros",
    .customFunctions = "Funções personalizadas",
    .evaluativeMetering = "Medição avaliativa",
    .daylight = "Luz do dia",
    .fineQuality = "Fina",
    .continuousShooting = "Disparo contínuo",
    .customFunction1On = "1:Ativada",
    .contrastLow = "Contraste               Baixo",
    .millimetres = "mm",
    .movieLength = "Tempo de gravação     6.3",
    .frameRate = "Taxa de quadros           15",
    .dateFallback = "03/04/01 12:34:56",
};

// Counted in the code page, where ç and ã take one byte each: Tempo de gravação is 17 bytes and 5
// blanks make 22. In UTF-8 the same value starts at 24, so the column test skips such a run.
inline constexpr MovieColumns Movie{22, 26};

// "Balanço de branco"
inline constexpr CodePageText InCodePage{KVX_SHOOTING_ROW_WHITE_BALANCE, "Balan\347o de branco"};

} // namespace language_test
