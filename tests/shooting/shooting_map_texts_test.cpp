// Every value map of the shooting table, read through the field that keys
// it: each listed value gives its text, the values next to the map none.
#include <gtest/gtest.h>

#include <span>

#include "shooting_test_support.h"

namespace shooting_test {
namespace {

// Pairs a number put into a record field with the text its row must then show. The number is an
// int32_t so that one type serves the 8-bit and 16-bit fields and the int32_t picture parameters;
// the setter of the MapCase brings it to the field's width.
struct MapText {
    int32_t value;
    const char *text; // null: the row has no value
};

// Needs two keys, since setting 1 reads differently from function to function. The function number
// also decides which row is read.
struct CustomFunctionText {
    uint16_t function;
    uint16_t setting;
    const char *text;
};

// The numbers are map keys, not the bytes stored. The ShootingModeThroughSceneMode setter turns
// key 105 into scene mode 5, as (105 + 156) % 256 = 5, and key 32 into 188. The null entries probe
// just past the runs 0 to 7 and 100 to 114 and just before 32. Two keys may share a text, as 0 and
// 100 do with "Auto".
constexpr MapText ShootingModeTexts[] = {
    {0, "Auto"},
    {1, "P (AE programma)"},
    {2, "TV (AE a priorità dei tempi)"},
    {3, "AV (AE a priorità del diaframma)"},
    {4, "M (esposizione manuale)"},
    {5, "PROF-A"},
    {6, "PROF-M"},
    {7, "Posa"},
    {100, "Auto"},
    {101, "Manuale"},
    {102, "Panorama"},
    {103, "Scatto veloce"},
    {104, "Scatto lento"},
    {105, "Scenario notturno"},
    {106, "Bianco e nero"},
    {107, "Seppia"},
    {108, "Ritratto"},
    {109, "Sport"},
    {110, "Macro (Close-up)"},
    {111, "Pan Focus"},
    {112, "Contrasto"},
    {113, "Neutro"},
    {114, "Bianco e nero"},
    {32, "Modalità Unione"},
    {48, "Filmato"},
    {8, nullptr},
    {115, nullptr},
    {31, nullptr},
    {255, nullptr},
};

// Eight codes make one step of a factor two: 56 is "1", 64 is "0.5", 72 is "1/4". Between them
// only the offsets 3, 4 and 5 are listed, and neighbours may share a text, as 20 and 21 do with
// "20". The null entries check code 5, next to 4, and the first code past the end, 153.
constexpr MapText ShutterSpeedTexts[] = {
    {4, "Posa B (Bulb)"},
    {16, "30"},
    {19, "25"},
    {20, "20"},
    {21, "20"},
    {24, "15"},
    {27, "13"},
    {28, "10"},
    {29, "10"},
    {32, "8"},
    {35, "6"},
    {36, "6"},
    {37, "5"},
    {40, "4"},
    {43, "3.2"},
    {44, "3"},
    {45, "2.5"},
    {48, "2"},
    {51, "1.6"},
    {52, "1.5"},
    {53, "1.3"},
    {56, "1"},
    {59, "0.8"},
    {60, "0.7"},
    {61, "0.6"},
    {64, "0.5"},
    {67, "0.4"},
    {68, "0.3"},
    {69, "0.3"},
    {72, "1/4"},
    {75, "1/5"},
    {76, "1/6"},
    {77, "1/6"},
    {80, "1/8"},
    {83, "1/10"},
    {84, "1/10"},
    {85, "1/13"},
    {88, "1/15"},
    {91, "1/20"},
    {92, "1/20"},
    {93, "1/25"},
    {96, "1/30"},
    {99, "1/40"},
    {100, "1/45"},
    {101, "1/50"},
    {104, "1/60"},
    {107, "1/80"},
    {108, "1/90"},
    {109, "1/100"},
    {112, "1/125"},
    {115, "1/160"},
    {116, "1/180"},
    {117, "1/200"},
    {120, "1/250"},
    {123, "1/320"},
    {124, "1/350"},
    {125, "1/400"},
    {128, "1/500"},
    {131, "1/640"},
    {132, "1/750"},
    {133, "1/800"},
    {136, "1/1000"},
    {139, "1/1250"},
    {140, "1/1500"},
    {141, "1/1600"},
    {144, "1/2000"},
    {147, "1/2500"},
    {148, "1/3000"},
    {149, "1/3200"},
    {152, "1/4000"},
    {0, nullptr},
    {5, nullptr},
    {153, nullptr},
    {65535, nullptr},
};

// Eight codes make one full stop: 8 is "1.0", 16 is "1.4", 24 is "2.0". The texts have one decimal
// below 10 and none from 10 on, so 60 gives "9.5" and 61 gives "10".
constexpr MapText ApertureTexts[] = {
    {8, "1.0"},   {11, "1.1"},    {12, "1.2"},      {13, "1.2"}, {16, "1.4"}, {19, "1.6"},
    {20, "1.8"},  {21, "1.8"},    {24, "2.0"},      {27, "2.2"}, {28, "2.5"}, {29, "2.5"},
    {32, "2.8"},  {35, "3.2"},    {36, "3.5"},      {37, "3.5"}, {40, "4.0"}, {43, "4.5"},
    {44, "4.5"},  {45, "5.0"},    {48, "5.6"},      {51, "6.3"}, {52, "6.7"}, {53, "7.1"},
    {56, "8.0"},  {59, "9.0"},    {60, "9.5"},      {61, "10"},  {64, "11"},  {67, "13"},
    {68, "13"},   {69, "14"},     {72, "16"},       {75, "18"},  {76, "19"},  {77, "20"},
    {80, "22"},   {83, "25"},     {84, "27"},       {85, "29"},  {88, "32"},  {91, "36"},
    {92, "38"},   {93, "40"},     {96, "45"},       {99, "51"},  {100, "54"}, {101, "57"},
    {104, "64"},  {107, "72"},    {108, "76"},      {109, "81"}, {112, "91"}, {0, nullptr},
    {9, nullptr}, {113, nullptr}, {65535, nullptr},
};

// Key 100 stands apart from the run 0 to 3. A record reaches it with AF byte 100, or with byte 0
// when the model name is not "Vyr N18".
constexpr MapText AfModeTexts[] = {
    {0, "AF One shot"}, {1, "AF Orbitra"}, {2, "AF Selvanto"}, {3, "Messa a fuoco manuale"},
    {100, "Singola"},   {4, nullptr},      {99, nullptr},      {255, nullptr},
};

// The codes count down from +3 at eight per stop, with zero at 24. So 16 is one stop above, "+1",
// and 40 two stops below, "-2". Offsets 3, 4 and 5 are a third, a half and two thirds going down,
// which is why 19 reads "+2/3" but 27 reads "-1/3". Two rows use this list, flash and exposure
// compensation.
constexpr MapText ExposureCompTexts[] = {
    {0, "+3"},      {3, "+2 2/3"},  {4, "+2 1/2"}, {5, "+2 1/3"},  {8, "+2"},      {11, "+1 2/3"},
    {12, "+1 1/2"}, {13, "+1 1/3"}, {16, "+1"},    {19, "+2/3"},   {20, "+1/2"},   {21, "+1/3"},
    {24, "0"},      {27, "-1/3"},   {28, "-1/2"},  {29, "-2/3"},   {32, "-1"},     {35, "-1 1/3"},
    {36, "-1 1/2"}, {37, "-1 2/3"}, {40, "-2"},    {43, "-2 1/3"}, {44, "-2 1/2"}, {45, "-2 2/3"},
    {48, "-3"},     {1, nullptr},   {49, nullptr}, {255, nullptr},
};

// Uses the same scale as ExposureCompTexts but ends at 24, since a text already names both sides
// of zero. The blanks belong to the texts, including the one that ends the text of code 3.
constexpr MapText BracketTexts[] = {
    {0, "-3  0  3"},
    {3, "-2 2/3  0  2 2/3 "},
    {4, "-2 1/2  0  2 1/2"},
    {5, "-2 1/3  0  2 1/3"},
    {8, "-2  0  2"},
    {11, "-1 2/3  0  1 2/3"},
    {12, "-1 1/2  0  1 1/2"},
    {13, "-1 1/3  0  1 1/3"},
    {16, "-1  0  1"},
    {19, "-2/3  0  2/3"},
    {20, "-1/2  0  1/2"},
    {21, "-1/3  0  1/3"},
    {24, "0"},
    {1, nullptr},
    {25, nullptr},
    {255, nullptr},
};

constexpr MapText MeteringTexts[] = {
    {0, "Pesata al centro"},
    {1, "Spot"},
    {2, "Media"},
    {3, "Valutativa"},
    {4, "Parziale"},
    {5, "Lettura media pesata al centro"},
    {6, nullptr},
    {255, nullptr},
};

// Keys 7 and 14 share a text with a gap between them, so 8 and 13 check both edges of the gap and
// 15 the end of the map.
constexpr MapText WhiteBalanceTexts[] = {
    {0, "Auto"},           {1, "Sole"},           {2, "Nuvoloso"},
    {3, "Tungsteno"},      {4, "Fluorescente"},   {5, "Flash"},
    {6, "Personalizzato"}, {7, "Fluorescente H"}, {14, "Fluorescente H"},
    {8, nullptr},          {13, nullptr},         {15, nullptr},
    {255, nullptr},
};

// Keyed by the same byte as RedEyeTexts, so a change to the codes concerns both lists. Code 0 has
// a text here but none there.
constexpr MapText FlashModeTexts[] = {
    {0, "Spento"}, {1, "Auto"},   {2, "Acceso"}, {3, "Auto"},    {4, "Sincronizzazione lenta"},
    {5, "Auto"},   {6, "Acceso"}, {7, nullptr},  {255, nullptr},
};

constexpr MapText ImageSizeTexts[] = {
    {0, "Large"},   {1, "Medium"}, {2, "Small"},   {3, "Medium2"},
    {4, "Medium1"}, {5, nullptr},  {255, nullptr},
};

// The map starts at 1, so here 0 is a probe outside it and not a first entry.
constexpr MapText ImageQualityTexts[] = {
    {1, "Economica"}, {2, "Normale"}, {3, "Fine"},  {4, "RAW"},
    {5, "Superfine"}, {0, nullptr},   {6, nullptr}, {255, nullptr},
};

// In hex the listed keys are 0x1000 and 0x3000 to 0x3004. The null entries cover the value after
// the last one, 0x3005, the last with top digit 3, 0x3FFF, and the top digits 0, 2 and F.
constexpr MapText FocusPointTexts[] = {
    {4096, "Manual selection - Center"},
    {12288, "Nessuna selezione"},
    {12289, "Selezione automatica"},
    {12290, "Selezione manuale - Destra"},
    {12291, "Selezione manuale - Centro"},
    {12292, "Selezione manuale - Sinistra"},
    {12293, nullptr},
    {16383, nullptr},
    {8192, nullptr},
    {0, nullptr},
    {65535, nullptr},
};

// Splits the flash codes by red-eye state: 3, 5 and 6 read "Acceso", while 1, 2 and 4 read
// "Spento". Code 0, which the flash row shows as "Spento", leaves this row without a value.
constexpr MapText RedEyeTexts[] = {
    {1, "Spento"}, {2, "Spento"}, {3, "Acceso"}, {4, "Spento"},  {5, "Acceso"},
    {6, "Acceso"}, {0, nullptr},  {7, nullptr},  {255, nullptr},
};

// 65535 is -1 seen in 16 bits, so the keys are -1, 1 and 0, and the probes 2 and 65534 (-2) lie
// one step beyond on either side. The label is padded to 24 characters, and those blanks are part
// of the text.
constexpr MapText ContrastTexts[] = {
    {65535, "Contrasto               Bassa"},
    {1, "Contrasto               Alta"},
    {0, "Contrasto               Normale"},
    {2, nullptr},
    {65534, nullptr},
};

constexpr MapText SharpnessTexts[] = {
    {65535, "Nitidezza               Bassa"},
    {1, "Nitidezza               Alta"},
    {0, "Nitidezza               Normale"},
    {2, nullptr},
    {65534, nullptr},
};

// Here the label alone takes 22 characters, so two blanks bring it to the 24 columns of the
// contrast and sharpness texts.
constexpr MapText SaturationTexts[] = {
    {65535, "Saturazione del colore  Bassa"},
    {1, "Saturazione del colore  Alta"},
    {0, "Saturazione del colore  Normale"},
    {2, nullptr},
    {65534, nullptr},
};

constexpr MapText DriveModeTexts[] = {
    {0, "Scatto a fotogramma singolo"},
    {1, "Scatto continuo"},
    {2, "Operazione autoscatto"},
    {3, "Scatto filmato"},
    {4, "Scatto continuo(Priorità tempo di esposizione)"},
    {5, nullptr},
    {255, nullptr},
};

constexpr MapText BeepTexts[] = {
    {0, "OFF"},
    {1, "ON"},
    {2, nullptr},
    {255, nullptr},
};

// A text starts with its own setting number, which makes a mixed-up setting easy to spot. The null
// entries at the end hold, for functions 1 to 13, the first setting past the last: function 2 has
// settings 0 to 3, so its probe is 4. A new setting needs its probe moved up too.
constexpr CustomFunctionText CustomFunctionTexts[] = {
    {1, 0, "0:Disattivata"},
    {1, 1, "1:Attiva"},
    {2, 0, "0:Blocco AF/blocco AE"},
    {2, 1, "1:Blocco AE/AF"},
    {2, 2, "2:AF/blocco AF"},
    {2, 3, "3:AE+rilascio/AE+AF"},
    {3, 0, "0:Disabilita"},
    {3, 1, "1:Abilita"},
    {4, 0, "0:1/2-stop"},
    {4, 1, "1:1/3-stop"},
    {5, 0, "0:Attiva (auto)"},
    {5, 1, "1:Disattivata"},
    {6, 0, "0:Auto"},
    {6, 1, "1:1/200(fisso)"},
    {7, 0, "0: 0 => - => +/Abilitata"},
    {7, 1, "1: 0 => - => +/Disabilitata"},
    {7, 2, "2: - => 0 => +/Abilitata"},
    {7, 3, "3: - => 0 => +/Disabilitata"},
    {8, 0, "0:sincronizzazione prima tendina"},
    {8, 1, "1:sincronizzazione seconda tendina"},
    {9, 0, "0:Interruzione AF"},
    {9, 1, "1:Avvio AF"},
    {9, 2, "2:Blocco AE durante misurazione"},
    {10, 0, "0:Abilita"},
    {10, 1, "1:Disabilita"},
    {11, 0, "0:superiore"},
    {11, 1, "1:Precedente ( superiore se spento )"},
    {11, 2, "2:Precedente"},
    {12, 0, "0:Impostazione predefinita"},
    {12, 1, "1:Modifica qualità"},
    {12, 2, "2:Modifica velocità ISO"},
    {12, 3, "3:Modifica parametri"},
    {13, 0, "0:Disabilita"},
    {13, 1, "1:Abilita"},
    {1, 2, nullptr},
    {2, 4, nullptr},
    {3, 2, nullptr},
    {4, 2, nullptr},
    {5, 2, nullptr},
    {6, 2, nullptr},
    {7, 4, nullptr},
    {8, 2, nullptr},
    {9, 3, nullptr},
    {10, 2, nullptr},
    {11, 3, nullptr},
    {12, 4, nullptr},
    {13, 2, nullptr},
};

using FieldSetter = void (*)(ShootingPrm &, int32_t);

// The explicit cast states that the int32_t of the table is cut to the field's width on purpose. A
// value too large for an unsigned field would lose its high bits, 256 becoming 0 in a uint8_t, so
// the lists must stay within the field's range.
template <typename Field> constexpr Field Narrow(int32_t value) {
    return static_cast<Field>(value);
}

// One row, the field that keys its map and the texts it gives.
struct MapCase {
    // Becomes the end of the GoogleTest name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    KvxShootingRow row;
    // A plain function pointer is enough because the lambdas capture nothing.
    FieldSetter setField;
    // Only a view, which lets lists of different lengths share one type. The arrays have static
    // storage, so the view stays valid while the tests run.
    std::span<const MapText> texts;
};

// A list is tested only if an entry here names it. Most setters touch one field; AfMode and the
// three picture parameters also set the field without which their map is not reached.
const MapCase MapCases[] = {
    // Keys 0 to 98 come from scene modes 156 to 254, the sum wrapping at 256.
    {"ShootingModeThroughSceneMode", KVX_SHOOTING_ROW_SHOOTING_MODE,
     [](ShootingPrm &r, int32_t v) { r.SceneMode = Narrow<uint8_t>((v + 156) % 256); },
     ShootingModeTexts},
    {"ShutterSpeed", KVX_SHOOTING_ROW_SHUTTER_SPEED,
     [](ShootingPrm &r, int32_t v) { r.ShutterSpeedCode = Narrow<uint16_t>(v); },
     ShutterSpeedTexts},
    {"Aperture", KVX_SHOOTING_ROW_APERTURE,
     [](ShootingPrm &r, int32_t v) { r.ApertureCode = Narrow<uint16_t>(v); }, ApertureTexts},
    // With "Vyr N18" the AF byte 0 keys 0 itself.
    {"AfMode", KVX_SHOOTING_ROW_AF_MODE,
     [](ShootingPrm &r, int32_t v) {
         // Without this name, byte 0 would show "Singola" and the first entry of AfModeTexts would
         // fail.
         SetText(r.ModelName, "Vyr N18");
         r.AfMode = Narrow<uint8_t>(v);
     },
     AfModeTexts},
    {"FlashExposureCompensation", KVX_SHOOTING_ROW_FLASH_COMP,
     [](ShootingPrm &r, int32_t v) { r.FlashExposureComp = Narrow<uint8_t>(v); },
     ExposureCompTexts},
    {"ExposureCompensation", KVX_SHOOTING_ROW_EXPOSURE_COMP,
     [](ShootingPrm &r, int32_t v) { r.ExposureComp = Narrow<uint8_t>(v); }, ExposureCompTexts},
    {"Bracketing", KVX_SHOOTING_ROW_BRACKETING,
     [](ShootingPrm &r, int32_t v) { r.Bracketing = Narrow<uint8_t>(v); }, BracketTexts},
    {"Metering", KVX_SHOOTING_ROW_METERING,
     [](ShootingPrm &r, int32_t v) { r.MeteringMode = Narrow<uint8_t>(v); }, MeteringTexts},
    {"WhiteBalance", KVX_SHOOTING_ROW_WHITE_BALANCE,
     [](ShootingPrm &r, int32_t v) { r.WhiteBalance = Narrow<uint8_t>(v); }, WhiteBalanceTexts},
    {"FlashMode", KVX_SHOOTING_ROW_FLASH,
     [](ShootingPrm &r, int32_t v) { r.FlashMode = Narrow<uint8_t>(v); }, FlashModeTexts},
    {"ImageSize", KVX_SHOOTING_ROW_IMAGE_SIZE,
     [](ShootingPrm &r, int32_t v) { r.ImageSize = Narrow<uint8_t>(v); }, ImageSizeTexts},
    {"ImageQuality", KVX_SHOOTING_ROW_IMAGE_QUALITY,
     [](ShootingPrm &r, int32_t v) { r.ImageQuality = Narrow<uint8_t>(v); }, ImageQualityTexts},
    {"FocusPoint", KVX_SHOOTING_ROW_FOCUS_POINT,
     [](ShootingPrm &r, int32_t v) { r.FocusPoint = Narrow<uint16_t>(v); }, FocusPointTexts},
    {"RedEyeThroughFlashMode", KVX_SHOOTING_ROW_RED_EYE,
     [](ShootingPrm &r, int32_t v) { r.FlashMode = Narrow<uint8_t>(v); }, RedEyeTexts},
    {"Contrast", KVX_SHOOTING_ROW_CONTRAST,
     [](ShootingPrm &r, int32_t v) {
         // The picture parameter rows have values only under a selector that opens them. With
         // selector 0 or 65535, for example, the contrast row would have no value whatever the
         // field holds.
         r.ParameterSelector = 1;
         // Stored at full width, so 65535 arrives as a positive number and not as -1; both must
         // give the same text.
         r.Contrast = v;
     },
     ContrastTexts},
    {"Sharpness", KVX_SHOOTING_ROW_SHARPNESS,
     [](ShootingPrm &r, int32_t v) {
         r.ParameterSelector = 1;
         r.Sharpness = v;
     },
     SharpnessTexts},
    {"Saturation", KVX_SHOOTING_ROW_SATURATION,
     [](ShootingPrm &r, int32_t v) {
         r.ParameterSelector = 1;
         r.Saturation = v;
     },
     SaturationTexts},
    {"DriveMode", KVX_SHOOTING_ROW_DRIVE_MODE,
     [](ShootingPrm &r, int32_t v) { r.DriveMode = Narrow<uint8_t>(v); }, DriveModeTexts},
    {"Beep", KVX_SHOOTING_ROW_BEEP, [](ShootingPrm &r, int32_t v) { r.Beep = Narrow<uint8_t>(v); },
     BeepTexts},
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of MapCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const MapCase &c, std::ostream *out) { *out << c.name; }

// Holds no state of its own; the table under test lives in the library and is filled anew by Set
// for each entry.
class ShootingMap : public testing::TestWithParam<MapCase> {};

// Runs once per MapCase and walks its whole list, so the trace has to name the value that failed.
TEST_P(ShootingMap, GivesItsTextsThroughItsField) {
    const MapCase &c = GetParam();
    for (const MapText &entry : c.texts) {
        SCOPED_TRACE(testing::Message() << "value " << entry.value);
        // A fresh record for each value keeps other fields at their empty state, so the text can
        // only come from the field just set.
        ShootingPrm record = EmptyRecord();
        c.setField(record, entry.value);
        Set(record);
        ExpectRowValue(c.row, entry.text);
    }
}

// Yields test names such as Each/ShootingMap.GivesItsTextsThroughItsField/ShutterSpeed.
INSTANTIATE_TEST_SUITE_P(Each, ShootingMap, testing::ValuesIn(MapCases),
                         [](const testing::TestParamInfo<MapCase> &tested) {
                             // Without this generator the tests would be numbered, and their names
                             // would shift when an entry is inserted.
                             return std::string(tested.param.name);
                         });

// Each function's settings, given in the first entry; the setting past the
// last one has no text.
TEST(ShootingMapTexts, CustomFunctions) {
    for (const CustomFunctionText &entry : CustomFunctionTexts) {
        SCOPED_TRACE(testing::Message()
                     << "function " << entry.function << " setting " << entry.setting);
        ShootingPrm record = EmptyRecord();
        // The entry always sits in position 0, while the row follows the function number. Function
        // 5 with setting 1 must show "1:Disattivata" five rows below the heading, which shows that
        // position does not pick the row.
        record.CustomFunc[0].Number = entry.function;
        record.CustomFunc[0].Setting = entry.setting;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + entry.function, entry.text);
    }
}

} // namespace
} // namespace shooting_test
