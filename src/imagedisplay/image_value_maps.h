// Value maps that only the image-property table uses.
#pragma once

#include "frame/value_map.h"

namespace kvx {

// Image stabiliser, macro and landscape.
inline constexpr ValueMap OffOnMap[] = {
    {0, 3710}, // "Off"
    {1, 3711}, // "On"
    {0, 0},
};

inline constexpr ValueMap FlashFiredMap[] = {
    {0, 5301}, // "Spento"
    {1, 5300}, // "Acceso"
    {0, 0},
};

// Key 0 (no known flash) has no entry.
inline constexpr ValueMap FlashTypeMap[] = {
    {1, 5310}, // "Flash incorporato"
    {2, 5311}, // "Q-LMX esterno"
    {3, 5312}, // "R-LMX esterno"
    {0, 0},
};

inline constexpr ValueMap CurtainSyncMap[] = {
    {0, 5400}, // "Sincronizzazione prima tendina"
    {1, 5401}, // "Sincronizzazione seconda tendina"
    {0, 0},
};

// Codes of the second kind are stored as code + 100.
inline constexpr ValueMap ImageAfModeMap[] = {
    {0, 2300},   // "AF One shot"
    {1, 2301},   // "AF Orbitra"
    {2, 2302},   // "AF Selvanto"
    {3, 2303},   // "Messa a fuoco manuale"
    {100, 2304}, // "Singola"
    {101, 2305}, // "Continua"
    {108, 2306}, // "FM"
    {116, 2307}, // "Panoramica"
    {0, 0},
};

// Point patterns: 1 right, 2 centre, 4 left; 0 is the lone centre point.
inline constexpr BitPatternMap<3> AfPointMap = PatternMap<3>({
    5502, // 0 "[Centro]"
    5501, // 1 "[Destra]"
    5502, // 2 "[Centro]"
    5503, // 3 "[Destra Centro]"
    5504, // 4 "[Sinistra]"
    5505, // 5 "[Sinistra Destra]"
    5506, // 6 "[Sinistra Centro]"
    5597, // 7 "[Sinistra Centro Destra]"
});

// 65535 is the low setting; 0 is an ordinary entry, not the end.
inline constexpr ValueMap ImageContrastMap[] = {
    {65535, 3301}, // "Contrasto               Bassa"
    {1, 3302},     // "Contrasto               Alta"
    {0, 3303},     // "Contrasto               Normale"
    {0, 0},
};

} // namespace kvx
