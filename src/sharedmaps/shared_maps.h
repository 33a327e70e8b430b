// Value maps that serve rows of both display tables.
#pragma once

#include "frame/value_map.h"

namespace kvx {

// Unit of the lens and focal-length rows of both tables.
inline constexpr int32_t MillimetreUnitId = 5701; // "mm"

// Exposure modes 0 to 7, scene modes 100 to 114, stitch and movie.
inline constexpr ValueMap ShootingModeMap[] = {
    {0, 2000},   // "Auto"
    {1, 2001},   // "P (AE programma)"
    {2, 2002},   // "TV (AE a priorità dei tempi)"
    {3, 2003},   // "AV (AE a priorità del diaframma)"
    {4, 2004},   // "M (esposizione manuale)"
    {5, 2005},   // "PROF-A"
    {6, 2006},   // "PROF-M"
    {7, 2007},   // "Posa"
    {100, 2008}, // "Auto"
    {101, 2009}, // "Manuale"
    {102, 2010}, // "Panorama"
    {103, 2011}, // "Scatto veloce"
    {104, 2012}, // "Scatto lento"
    {105, 2013}, // "Scenario notturno"
    {106, 2014}, // "Bianco e nero"
    {107, 2015}, // "Seppia"
    {108, 2016}, // "Ritratto"
    {109, 2017}, // "Sport"
    {110, 2018}, // "Macro (Close-up)"
    {111, 2019}, // "Pan Focus"
    {112, 2022}, // "Contrasto"
    {113, 2023}, // "Neutro"
    {114, 2024}, // "Bianco e nero"
    {32, 2020},  // "Modalità Unione"
    {48, 2021},  // "Filmato"
    {0, 0},
};

inline constexpr ValueMap MeteringMap[] = {
    {0, 2600}, // "Pesata al centro"
    {1, 2601}, // "Spot"
    {2, 2602}, // "Media"
    {3, 2603}, // "Valutativa"
    {4, 2604}, // "Parziale"
    {5, 2605}, // "Lettura media pesata al centro"
    {0, 0},
};

// 7 and 14 share one text; 2707 is in no map.
inline constexpr ValueMap WhiteBalanceMap[] = {
    {0, 2700},  // "Auto"
    {1, 2701},  // "Sole"
    {2, 2702},  // "Nuvoloso"
    {3, 2703},  // "Tungsteno"
    {4, 2704},  // "Fluorescente"
    {5, 2705},  // "Flash"
    {6, 2706},  // "Personalizzato"
    {7, 2708},  // "Fluorescente H"
    {14, 2708}, // "Fluorescente H"
    {0, 0},
};

inline constexpr ValueMap ImageQualityMap[] = {
    {1, 3000}, // "Economica"
    {2, 3001}, // "Normale"
    {3, 3002}, // "Fine"
    {4, 3003}, // "RAW"
    {5, 3004}, // "Superfine"
    {0, 0},
};

// Keyed by the flash mode; mode 0 has no entry.
inline constexpr ValueMap RedEyeMap[] = {
    {1, 3200}, // "Spento"
    {2, 3200}, // "Spento"
    {3, 3201}, // "Acceso"
    {4, 3200}, // "Spento"
    {5, 3201}, // "Acceso"
    {6, 3201}, // "Acceso"
    {0, 0},
};

inline constexpr ValueMap DriveModeMap[] = {
    {0, 3600}, // "Scatto a fotogramma singolo"
    {1, 3601}, // "Scatto continuo"
    {2, 3602}, // "Operazione autoscatto"
    {3, 3603}, // "Scatto filmato"
    {4, 3604}, // "Scatto continuo(Priorità tempo di esposizione)"
    {0, 0},
};

// The same three settings in both records; 65535 is the low one.
inline constexpr ValueMap SharpnessMap[] = {
    {65535, 3400}, // "Nitidezza               Bassa"
    {1, 3401},     // "Nitidezza               Alta"
    {0, 3402},     // "Nitidezza               Normale"
    {0, 0},
};

inline constexpr ValueMap SaturationMap[] = {
    {65535, 3500}, // "Saturazione del colore  Bassa"
    {1, 3501},     // "Saturazione del colore  Alta"
    {0, 3502},     // "Saturazione del colore  Normale"
    {0, 0},
};

// Custom function n: setting v gives 3700 + 100 n + v.
inline constexpr ValueMap CustomFunction1Map[] = {{0, 3800}, {1, 3801}, {0, 0}};
inline constexpr ValueMap CustomFunction2Map[] = {
    {0, 3900}, {1, 3901}, {2, 3902}, {3, 3903}, {0, 0}};
inline constexpr ValueMap CustomFunction3Map[] = {{0, 4000}, {1, 4001}, {0, 0}};
inline constexpr ValueMap CustomFunction4Map[] = {{0, 4100}, {1, 4101}, {0, 0}};
inline constexpr ValueMap CustomFunction5Map[] = {{0, 4200}, {1, 4201}, {0, 0}};
inline constexpr ValueMap CustomFunction6Map[] = {{0, 4300}, {1, 4301}, {0, 0}};
inline constexpr ValueMap CustomFunction7Map[] = {
    {0, 4400}, {1, 4401}, {2, 4402}, {3, 4403}, {0, 0}};
inline constexpr ValueMap CustomFunction8Map[] = {{0, 4500}, {1, 4501}, {0, 0}};
inline constexpr ValueMap CustomFunction9Map[] = {{0, 4600}, {1, 4601}, {2, 4602}, {0, 0}};
inline constexpr ValueMap CustomFunction10Map[] = {{0, 4700}, {1, 4701}, {0, 0}};
inline constexpr ValueMap CustomFunction11Map[] = {{0, 4800}, {1, 4801}, {2, 4802}, {0, 0}};
inline constexpr ValueMap CustomFunction12Map[] = {
    {0, 4900}, {1, 4901}, {2, 4902}, {3, 4903}, {0, 0}};
inline constexpr ValueMap CustomFunction13Map[] = {{0, 5000}, {1, 5001}, {0, 0}};

// Functions 1 to 13, each with its map above.
inline constexpr int32_t CustomFunctionCount = 13;

} // namespace kvx
