#include "imagedisplay/image_prop_table.h"

#include "imagedisplay/image_value_maps.h"
#include "sharedmaps/shared_maps.h"

namespace kvx {

constinit char FileNameText[260] = {};
constinit char ModelNameText[64] = {};
constinit char ShotDateText[64] = {};
constinit char TvText[16] = {};
constinit char AvText[16] = {};
constinit char ExposureCompText[16] = {};
constinit char BracketText[16] = {};
constinit char IsoText[16] = {};
constinit char ImageLensRangeText[16] = {};
constinit char ImageFocalLengthText[16] = {};
constinit char DigitalZoomText[16] = {};
constinit char ImageSizeText[16] = {};
constinit char MovieLengthText[32] = {};
constinit char FrameRateText[32] = {};
constinit char FlashCompText[16] = {};
constinit char FileSizeText[16] = {};
constinit char SerialNumberText[16] = {};
constinit char ImageOwnerNameText[32] = {};
constinit char ImageBodyNumberText[16] = {};

namespace {
constexpr int32_t NoTextUnit = 0; // a unit id without text
constexpr int32_t NoName = 0;     // a name id without text
} // namespace

// In place before the first call, every value id 0 so that the names show;
// the Set call rewrites the value column.
constinit DisplayRow ImagePropTable[] = {
    TextRow(1051, FileNameText),      //  0 "Nome file sul computer"
    TextRow(1052, ModelNameText),     //  1 "Nome modello fotocamera"
    TextRow(1053, ShotDateText),      //  2 "Data/ora dello scatto"
    MappedRow(1000, ShootingModeMap), //  3 "Modalità scatto"
    TextRow(1001, TvText),            //  4 "TV (Velocità di scatto)"
    TextRow(1002, AvText),            //  5 "Av( Aperture Value )"
    MappedRow(1007, MeteringMap),     //  6 "Modalità di misurazione della luce"
    TextRow(1005, ExposureCompText),  //  7 "Compensazione esposizione"
    TextRow(1006, BracketText),       //  8 "Bracketing automatico dell'esposizione"
    TextRow(1054, IsoText),           //  9 "Velocità ISO"
    TextRow(1009, ImageLensRangeText, MillimetreUnitId),   // 10 "Obiettivo"
    TextRow(1010, ImageFocalLengthText, MillimetreUnitId), // 11 "Lunghezza focale"
    TextRow(1055, DigitalZoomText),                        // 12 "Zoom digitale"
    MappedRow(1056, OffOnMap),                             // 13 "Stabilizzatore di immagini"
    TextRow(1012, ImageSizeText),                          // 14 "Dimensione dell'immagine"
    MappedRow(1013, ImageQualityMap),                      // 15 "Qualità dell'immagine"
    TextHeadingRow(1057),                                  // 16 "Filmato", heads 17 and 18
    TextRow(NoName, MovieLengthText),                      // 17 labelled by its template
    TextRow(NoName, FrameRateText),                        // 18 labelled by its template
    MappedRow(1011, FlashFiredMap),                        // 19 "Flash"
    MappedRow(1060, FlashTypeMap),                         // 20 "Tipo flash"
    TextRow(1004, FlashCompText),            // 21 "Compensazione esposizione con il flash"
    MappedRow(1015, RedEyeMap),              // 22 "Riduzione occhi rossi"
    MappedRow(1061, CurtainSyncMap),         // 23 "Sincronizzazione tendina otturatore"
    MappedRow(1008, WhiteBalanceMap),        // 24 "Bilanciamento del bianco"
    MappedRow(1003, ImageAfModeMap),         // 25 "Modalità AF"
    MappedRow(1062, AfPointMap, NoTextUnit), // 26 "Focusing Point"
    TextHeadingRow(1016),                    // 27 "Parametri", heads 28 to 30
    MappedRow(NoId, ImageContrastMap),       // 28 self-labelled values
    MappedRow(NoId, SharpnessMap),           // 29
    MappedRow(NoId, SaturationMap),          // 30
    TextRow(1063, FileSizeText),             // 31 "Dimensione file"
    TextRow(1064, SerialNumberText),         // 32 "Numero di serie"
    HeadingRow(1021),                        // 33 "Impostazioni funzioni predefinite"
    MappedRow(1101, CustomFunction1Map),     // 34 "01:Riduzione rumori ..."
    MappedRow(1102, CustomFunction2Map),     // 35
    MappedRow(1103, CustomFunction3Map),     // 36
    MappedRow(1104, CustomFunction4Map),     // 37
    MappedRow(1105, CustomFunction5Map),     // 38
    MappedRow(1106, CustomFunction6Map),     // 39
    MappedRow(1107, CustomFunction7Map),     // 40
    MappedRow(1108, CustomFunction8Map),     // 41
    MappedRow(1109, CustomFunction9Map),     // 42
    MappedRow(1110, CustomFunction10Map),    // 43
    MappedRow(1111, CustomFunction11Map),    // 44
    MappedRow(1112, CustomFunction12Map),    // 45
    MappedRow(1113, CustomFunction13Map),    // 46 "13:Pulizia sensore"
    MappedRow(1017, DriveModeMap),           // 47 "Modalità motore"
    MappedRow(1065, OffOnMap),               // 48 "Macro"
    MappedRow(1066, OffOnMap),               // 49 "Landscape"
    TextRow(1018, ImageOwnerNameText),       // 50 "Proprietario fotocamera"
    TextRow(1019, ImageBodyNumberText),      // 51 "Corpo fotocamera N."
    TerminatorRow,                           // 52
};

} // namespace kvx
