#include "shooting/shooting_table.h"

#include "sharedmaps/shared_maps.h"
#include "shooting/shooting_maps.h"

namespace kvx {

char LensRangeText[32];
char FocalLengthText[32];
char OwnerNameText[64];
char BodyNumberText[32];

// In place before the first call, every value id 0 so that the names show
// before any record has been given; the Set call rewrites the value column.
constinit DisplayRow ShootingTable[] = {
    MappedRow(1000, ShootingModeMap),                 //  0 "Modalità scatto"
    MappedRow(1001, ShutterSpeedMap),                 //  1 "TV (Velocità di scatto)"
    MappedRow(1002, ApertureMap),                     //  2 "Av( Aperture Value )"
    MappedRow(1003, AfModeMap),                       //  3 "Modalità AF"
    MappedRow(1004, ExposureCompMap),                 //  4 "Compensazione esposizione con il flash"
    MappedRow(1005, ExposureCompMap),                 //  5 "Compensazione esposizione"
    MappedRow(1006, BracketMap),                      //  6 "Bracketing automatico dell'esposizione"
    MappedRow(1007, MeteringMap),                     //  7 "Modalità di misurazione della luce"
    MappedRow(1008, WhiteBalanceMap),                 //  8 "Bilanciamento del bianco"
    TextRow(1009, LensRangeText, MillimetreUnitId),   //  9 "Obiettivo"
    TextRow(1010, FocalLengthText, MillimetreUnitId), // 10 "Lunghezza focale"
    MappedRow(1011, FlashModeMap),                    // 11 "Flash"
    MappedRow(1012, ImageSizeMap),                    // 12 "Dimensione dell'immagine"
    MappedRow(1013, ImageQualityMap),                 // 13 "Qualità dell'immagine"
    MappedRow(1014, FocusPointMap),                   // 14 "Punto de enfoque"
    MappedRow(1015, RedEyeMap),                       // 15 "Riduzione occhi rossi"
    HeadingRow(1016),                                 // 16 "Parametri"
    MappedRow(NoId, ContrastMap),                     // 17 self-labelled
    MappedRow(NoId, SharpnessMap),                    // 18 self-labelled
    MappedRow(NoId, SaturationMap),                   // 19 self-labelled
    HeadingRow(1021),                                 // 20 "Impostazioni funzioni predefinite"
    MappedRow(1101, CustomFunction1Map),              // 21 "01:..."
    MappedRow(1102, CustomFunction2Map),              // 22
    MappedRow(1103, CustomFunction3Map),              // 23
    MappedRow(1104, CustomFunction4Map),              // 24
    MappedRow(1105, CustomFunction5Map),              // 25
    MappedRow(1106, CustomFunction6Map),              // 26
    MappedRow(1107, CustomFunction7Map),              // 27
    MappedRow(1108, CustomFunction8Map),              // 28
    MappedRow(1109, CustomFunction9Map),              // 29
    MappedRow(1110, CustomFunction10Map),             // 30
    MappedRow(1111, CustomFunction11Map),             // 31
    MappedRow(1112, CustomFunction12Map),             // 32
    MappedRow(1113, CustomFunction13Map),             // 33 "13:Pulizia sensore"
    MappedRow(1017, DriveModeMap),                    // 34 "Modalità motore"
    TextRow(1018, OwnerNameText),                     // 35 "Proprietario fotocamera"
    TextRow(1019, BodyNumberText),                    // 36 "Corpo fotocamera N."
    MappedRow(1020, BeepMap),                         // 37 "Segnale acustico"
    TerminatorRow,                                    // 38
};

} // namespace kvx
