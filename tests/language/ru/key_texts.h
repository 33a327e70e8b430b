// The key texts of the Russian catalogue.
#pragma once

#include "language/key_text_types.h"

namespace language_test {

// Holds what language_test.cpp expects of the Russian build: UTF-8 texts for the key records, the
// byte columns of the two movie values, and one row name in three single-byte encodings, between
// which the test chooses by the codeset's name on POSIX.
inline constexpr KeyTexts Expected{
    .shootingMode = "Режим съемки",
    .shutterSpeed = "Tv (Выдержка)",
    .aperture = "Av (Величина диафрагмы)",
    .flashExposureComp = "Компенсация экспозиции вспышки",
    .bracketing = "Автоматический брекетинг экспозиции",
    .metering = "Режим замера экспозиции",
    .whiteBalance = "Баланс белого",
    .imageQuality = "Качество изображения",
    .redEye = "Уменьшение эффекта красных глаз",
    .driveMode = "Режим перевода кадров",
    .customFunction1 = "01:Шумоподавление при длительной выдержке",
    .parameters = "Параметры",
    .customFunctions = "Пользовательские функции",
    .evaluativeMetering = "Оценочный замер",
    .daylight = "Дневной свет",
    .fineQuality = "Высокое",
    .continuousShooting = "Серийная съемка",
    .customFunction1On = "1:Включено",
    .contrastLow = "Контрастность           Низкая",
    .millimetres = "mm",
    .movieLength = "Время записи 6.3",
    .frameRate = "Част. кадров 15",
    .dateFallback = "03.04.01 12:34:56",
};

// A Cyrillic letter is one byte in the code page, so both labels take 12 bytes and a single blank
// puts the value at 13. That blank must stay, as the test looks for it just before the column.
inline constexpr MovieColumns Movie{13, 13};

// "Баланс белого"
inline constexpr CodePageText InCodePage{
    KVX_SHOOTING_ROW_WHITE_BALANCE,
    "\301\340\353\340\355\361 \341\345\353\356\343\356",
    {{"ISO-8859-5", "\261\320\333\320\335\341 \321\325\333\336\323\336"},
     {"KOI8-R", "\342\301\314\301\316\323 \302\305\314\317\307\317"}}};

} // namespace language_test
