// KvxSetShootingPrm: the model rules, the coded fields, the texts the
// library formats itself, and records outside the interface.
#include <gtest/gtest.h>

#include <array>

#include "shooting_test_support.h"

namespace shooting_test {
namespace {

// A record that gives every row a value.
ShootingPrm FullRecord() {
    // Fields not assigned below keep their empty state, among them the scene mode, the recording
    // format and the last custom function pair. The values here and FullRecordTexts belong
    // together: a change to one needs the other.
    ShootingPrm r = EmptyRecord();
    // This name lets a nonzero exposure mode decide the shooting mode. Under a name without a rule
    // of its own, exposure mode 1 would not be used and row 0 would depend on the scene mode.
    SetText(r.ModelName, "Vyr N18");
    r.ExposureMode = 1;
    r.ShutterSpeedCode = 104;
    r.ApertureCode = 48;
    r.AfMode = 1;
    r.FlashExposureComp = 27;
    r.ExposureComp = 16;
    r.Bracketing = 3;
    r.MeteringMode = 3;
    r.WhiteBalance = 7;
    // The longer end comes first on purpose; the row must still read "7.0 - 21.0".
    r.LensFocalEnd1 = 21000;
    r.LensFocalEnd2 = 7000;
    r.FocalUnitsPerMm = 1000;
    // 10450 / 1000 is 10.45, which rounds up to "10.5".
    r.FocalLength = 10450;
    r.FlashMode = 5;
    r.ImageSize = 1;
    r.ImageQuality = 3;
    r.FocusPoint = 12289;
    // Selector 1 opens the three rows below the heading, so contrast, sharpness and saturation can
    // show.
    r.ParameterSelector = 1;
    r.Contrast = -1;
    r.Sharpness = 0;
    r.Saturation = 1;
    // Fills positions 0 to 12 with functions 1 to 13, using setting 1 because each of them has a
    // text for it.
    for (uint16_t k = 0; k < 13; ++k)
        r.CustomFunc[k] = {static_cast<uint16_t>(k + 1), 1, {}};
    r.DriveMode = 4;
    SetText(r.OwnerName, "Mario Rossi");
    // The upper 16 bits are shown in hex and the lower 16 as five decimal digits: 1A2B, then
    // 0x002A = 42 as 00042.
    r.BodyNumber = 0x1A2B002Au;
    r.Beep = 1;
    return r;
}

// Indexed by row number, so the order must follow the rows. A text left out would shift the later
// ones and leave a null at the end, which means "no value". The two empty texts are the headings
// at rows 16 and 20, which have a value, though an empty one.
constexpr const char *FullRecordTexts[KVX_SHOOTING_ROW_END] = {
    "P (AE programma)",
    "1/60",
    "5.6",
    "AF Orbitra",
    "-1/3",
    "+1",
    "-2 2/3  0  2 2/3 ",
    "Valutativa",
    "Fluorescente H",
    "7.0 - 21.0",
    "10.5",
    "Auto",
    "Medium",
    "Fine",
    "Selezione automatica",
    "Acceso",
    "",
    "Contrasto               Bassa",
    "Nitidezza               Normale",
    "Saturazione del colore  Alta",
    "",
    "1:Attiva",
    "1:Blocco AE/AF",
    "1:Abilita",
    "1:1/3-stop",
    "1:Disattivata",
    "1:1/200(fisso)",
    "1: 0 => - => +/Disabilitata",
    "1:sincronizzazione seconda tendina",
    "1:Avvio AF",
    "1:Disabilita",
    "1:Precedente ( superiore se spento )",
    "1:Modifica qualità",
    "1:Abilita",
    "Scatto continuo(Priorità tempo di esposizione)",
    "Mario Rossi",
    "1A2B00042",
    "ON",
};

// Expects that FullRecord was the last record set. It reads the whole table, values and units, so
// it also catches a row that kept something from an earlier record.
void ExpectFullRecordShown() {
    for (int32_t row = 0; row < KVX_SHOOTING_ROW_END; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        ExpectRowValue(row, FullRecordTexts[row]);
        const bool hasUnit = row == KVX_SHOOTING_ROW_LENS || row == KVX_SHOOTING_ROW_FOCAL_LENGTH;
        EXPECT_EQ(Unit(row), hasUnit ? std::optional<std::string>("mm") : std::nullopt);
    }
}

TEST(ShootingTable, FullRecordFillsEveryRowUnderItsName) {
    Set(FullRecord());
    ExpectFullRecordShown();
    // The marks show whether the call wrote to the buffer: reading the value of row 38, one past
    // the last, must return -1 and leave them as they are.
    char text[8] = "#######";
    EXPECT_EQ(KvxGetStrShootingPrmVal(KVX_SHOOTING_ROW_END, text, sizeof text), -1);
    EXPECT_STREQ(text, "#######");
}

TEST(ShootingTable, EmptyRecordLeavesTheOptionalRowsWithoutValue) {
    Set(EmptyRecord());
    for (int32_t row : {KVX_SHOOTING_ROW_LENS, KVX_SHOOTING_ROW_FOCAL_LENGTH,
                        KVX_SHOOTING_ROW_OWNER, KVX_SHOOTING_ROW_BODY_NUMBER})
        ExpectNoValue(row);
    // Covers rows 16 to 33 in one run, both headings included. With nothing selected a heading has
    // no value at all, which differs from the empty text it shows otherwise.
    for (int32_t row = KVX_SHOOTING_ROW_PARAMETERS; row <= KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + 13;
         ++row)
        ExpectNoValue(row);
}

// The second record's empty fields do not let the first one's texts show.
TEST(ShootingTable, SecondCallKeepsNothingOfTheFirst) {
    // The full record goes first because it gives each row a text, so anything left behind would
    // be seen.
    Set(FullRecord());
    ShootingPrm second = EmptyRecord();
    // One field is set to prove that the second record was taken in, and not merely that the table
    // was cleared.
    second.MeteringMode = 1;
    Set(second);
    ExpectRowValue(KVX_SHOOTING_ROW_METERING, "Spot");
    for (int32_t row :
         {KVX_SHOOTING_ROW_SHOOTING_MODE, KVX_SHOOTING_ROW_SHUTTER_SPEED, KVX_SHOOTING_ROW_APERTURE,
          KVX_SHOOTING_ROW_LENS, KVX_SHOOTING_ROW_FOCAL_LENGTH, KVX_SHOOTING_ROW_FOCUS_POINT,
          KVX_SHOOTING_ROW_OWNER, KVX_SHOOTING_ROW_BODY_NUMBER})
        ExpectNoValue(row);
    for (int32_t row = KVX_SHOOTING_ROW_PARAMETERS; row <= KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + 13;
         ++row)
        ExpectNoValue(row);

    // Going back to the full record checks the other direction: rows without a value must get
    // theirs again.
    Set(FullRecord());
    ExpectFullRecordShown();
}

TEST(ShootingTable, LensRangeGoneAfterARecordWithoutIt) {
    ShootingPrm record = EmptyRecord();
    record.LensFocalEnd1 = 7000;
    record.LensFocalEnd2 = 21000;
    record.FocalUnitsPerMm = 1000;
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_LENS, "7.0 - 21.0");
    // Only the ends change while the divisor stays 1000, so the missing ends alone must remove the
    // text.
    record.LensFocalEnd1 = KVX_NONE16;
    record.LensFocalEnd2 = KVX_NONE16;
    Set(record);
    ExpectNoValue(KVX_SHOOTING_ROW_LENS);
}

// A null record is accepted with result 0 and empties the table. The rows then have no value,
// headings included, unlike the state before the first call, where they give an empty text. The
// full record beforehand makes sure there is something to remove.
TEST(ShootingTable, NullRecordLeavesEveryRowWithoutValue) {
    Set(FullRecord());
    EXPECT_EQ(KvxSetShootingPrm(nullptr), 0);
    for (int32_t row = 0; row < KVX_SHOOTING_ROW_END; ++row)
        ExpectNoValue(row);
    // The table keeps its end: row 38 still gives -1.
    char text[8] = "#######";
    EXPECT_EQ(KvxGetStrShootingPrmVal(KVX_SHOOTING_ROW_END, text, sizeof text), -1);
}

// The model name decides three rows: the shooting mode from the exposure
// and scene modes, the AF mode and the image size. Fields a case leaves out
// keep their values of EmptyRecord.
struct ModelRuleCase {
    KvxShootingRow row;
    const char *model;
    uint8_t exposureMode;
    uint8_t sceneMode;
    uint8_t afMode;
    uint8_t imageSize;
    const char *text;
};

// The three builders fix the fields that their row does not depend on, so a case lists only what
// matters to it.
constexpr ModelRuleCase ShootingMode(const char *model, uint8_t exposureMode, uint8_t sceneMode,
                                     const char *text) {
    return {KVX_SHOOTING_ROW_SHOOTING_MODE, model, exposureMode, sceneMode, 0, 0, text};
}
// Scene mode 255 has no text of its own, and the shooting mode row is not read in these cases.
constexpr ModelRuleCase AfMode(const char *model, uint8_t afMode, const char *text) {
    return {KVX_SHOOTING_ROW_AF_MODE, model, 0, 255, afMode, 0, text};
}
constexpr ModelRuleCase ImageSize(const char *model, uint8_t imageSize, const char *text) {
    return {KVX_SHOOTING_ROW_IMAGE_SIZE, model, 0, 255, 0, imageSize, text};
}

// Shooting mode follows three rules. "Vyr N18" takes a nonzero exposure mode first and the scene
// mode otherwise; "Zentrovar T4" and "Zentrovar Kx-60" use the exposure mode alone; other names
// use the scene mode alone. A scene mode keys the map at (scene + 100) % 256: 5 gives 105,
// "Scenario notturno", and 188 gives 32, "Modalità Unione". Near misses in case, length or a
// trailing blank must fall under the general rule.
constexpr ModelRuleCase ModelRuleCases[] = {
    ShootingMode("Vyr N18", 0, 5, "Scenario notturno"),
    ShootingMode("Vyr N18", 3, 5, "AV (AE a priorità del diaframma)"),
    ShootingMode("Vyr N18", 0, 255, nullptr),
    ShootingMode("Vyr N18", 0, 188, "Modalità Unione"),
    ShootingMode("Zentrovar T4", 1, 5, "P (AE programma)"),
    ShootingMode("Zentrovar T4", 1, 255, "P (AE programma)"),
    ShootingMode("Zentrovar T4", 0, 5, "Auto"),
    ShootingMode("Zentrovar Kx-60", 7, 0, "Posa"),
    ShootingMode("Zentrovar Kx-60", 8, 0, nullptr),
    ShootingMode("zentrovar t4", 1, 5, "Scenario notturno"), // case matters
    ShootingMode("Zentrovar T4 ", 1, 5, "Scenario notturno"),
    ShootingMode("Zentrovar", 1, 5, "Scenario notturno"),
    ShootingMode("Vyr N18X", 3, 6, "Bianco e nero"),
    ShootingMode("", 3, 255, nullptr),
    ShootingMode("Other", 3, 188, "Modalità Unione"),
    ShootingMode("Other", 0, 204, "Filmato"),
    ShootingMode("Other", 0, 0, "Auto"),
    ShootingMode("Other", 0, 156, "Auto"),
    ShootingMode("Other", 0, 14, "Bianco e nero"),
    ShootingMode("Other", 0, 15, nullptr),
    ShootingMode("Other", 0, 254, nullptr),

    AfMode("Vyr N18", 0, "AF One shot"),
    AfMode("Zentrovar T4", 0, "Singola"),
    AfMode("", 0, "Singola"),
    AfMode("vyr n18", 0, "Singola"),
    AfMode("Vyr N18", 2, "AF Selvanto"),
    AfMode("Other", 3, "Messa a fuoco manuale"),
    AfMode("Other", 100, "Singola"),
    AfMode("Other", 4, nullptr),

    // Only "Zentrovar T5" exactly, terminator included, turns Medium into
    // Medium1.
    ImageSize("Zentrovar T5", 1, "Medium1"),
    ImageSize("Other", 1, "Medium"),
    ImageSize("Zentrovar T5X", 1, "Medium"),
    ImageSize("zentrovar t5", 1, "Medium"),
    ImageSize("Zentrovar T", 1, "Medium"),
    ImageSize("Zentrovar T5", 0, "Large"),
    ImageSize("Zentrovar T5", 3, "Medium2"),
    ImageSize("Zentrovar T5", 5, nullptr),
};

TEST(ShootingModelRules, ModelNameDecidesShootingModeAfModeAndImageSize) {
    for (const ModelRuleCase &c : ModelRuleCases) {
        // The int{} braces make the byte fields print as numbers; a uint8_t would go to the stream
        // as a character.
        SCOPED_TRACE(testing::Message() << "row " << c.row << " \"" << c.model << "\" exposure "
                                        << int{c.exposureMode} << " scene " << int{c.sceneMode}
                                        << " AF " << int{c.afMode} << " size " << int{c.imageSize});
        // A new record per case keeps a longer model name of an earlier case from leaving bytes
        // behind.
        ShootingPrm record = EmptyRecord();
        SetText(record.ModelName, c.model);
        record.ExposureMode = c.exposureMode;
        record.SceneMode = c.sceneMode;
        record.AfMode = c.afMode;
        record.ImageSize = c.imageSize;
        Set(record);
        ExpectRowValue(c.row, c.text);
    }
}

// A model name that fills all 64 bytes is none of the known models.
TEST(ShootingModelRules, UnterminatedModelNameSelectsTheGeneralRules) {
    // One record serves the three rounds, which is fine because a round rewrites the whole name
    // and the same four fields.
    ShootingPrm record = EmptyRecord();
    for (const char *prefix : {"Vyr N18", "Zentrovar T5", "Zentrovar T4"}) {
        SCOPED_TRACE(prefix);
        std::memset(record.ModelName, 'X', sizeof record.ModelName);
        // strlen leaves out the terminator, so the name runs on as "Vyr N18XXX..." with no zero in
        // the field. A comparison that stopped at the length of the known name would wrongly
        // match.
        std::memcpy(record.ModelName, prefix, std::strlen(prefix));
        // These values tell the rules apart. Were a prefix enough, exposure mode 3 would give the
        // "AV" text for "Vyr N18" and "Zentrovar T4", AF byte 0 would give "AF One shot", and size
        // 1 would give "Medium1" for "Zentrovar T5".
        record.ExposureMode = 3;
        record.SceneMode = 5;
        record.AfMode = 0;
        record.ImageSize = 1;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_SHOOTING_MODE, "Scenario notturno");
        ExpectRowValue(KVX_SHOOTING_ROW_AF_MODE, "Singola");
        ExpectRowValue(KVX_SHOOTING_ROW_IMAGE_SIZE, "Medium");
    }
}

struct QualityCase {
    uint8_t recordingFormat;
    uint8_t quality;
    const char *text;
};

// Format 2 overrides the quality byte, even 0, which has no text. Formats 0, 1 and 3 leave the
// quality to decide, and quality 4 reads "RAW" without the format's help.
constexpr QualityCase QualityCases[] = {
    {2, 3, "RAW"}, {0, 3, "Fine"},  {1, 3, "Fine"}, {3, 5, "Superfine"},
    {2, 0, "RAW"}, {0, 0, nullptr}, {0, 4, "RAW"},
};

TEST(ShootingCodedFields, RawRecordingShowsRawWhateverTheQuality) {
    for (const QualityCase &c : QualityCases) {
        SCOPED_TRACE(testing::Message()
                     << "format " << int{c.recordingFormat} << " quality " << int{c.quality});
        ShootingPrm record = EmptyRecord();
        record.RecordingFormat = c.recordingFormat;
        record.ImageQuality = c.quality;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_IMAGE_QUALITY, c.text);
    }
}

struct FocusCase {
    uint16_t value;
    const char *text;
};

// Top bits 1: the centre point whatever the rest; top bits 3: the value.
constexpr FocusCase FocusCases[] = {
    {4096, "Manual selection - Center"},
    {4101, "Manual selection - Center"},
    {8191, "Manual selection - Center"},
    {12288, "Nessuna selezione"},
    {12291, "Selezione manuale - Centro"},
    {12293, nullptr},
    {16383, nullptr},
    {8192, nullptr},
    {0, nullptr},
    {4095, nullptr},
    {65535, nullptr},
};

// The top four bits choose the rule. 4101 is 0x1005, so its low part is ignored and the centre
// text shows; 12293 is 0x3005, where the whole value counts and has no entry. 4095 and 8192 sit
// just outside the range with top bits 1.
TEST(ShootingCodedFields, FocusPoint) {
    for (const FocusCase &c : FocusCases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.value);
        ShootingPrm record = EmptyRecord();
        record.FocusPoint = c.value;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_FOCUS_POINT, c.text);
    }
}

// One byte feeds two rows. Code 0 gives the flash row a text but the red-eye row none, and code 5,
// set in the same record, must fill both.
TEST(ShootingCodedFields, FlashModeKeysFlashAndRedEye) {
    ShootingPrm record = EmptyRecord();
    record.FlashMode = 0;
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_FLASH, "Spento");
    ExpectNoValue(KVX_SHOOTING_ROW_RED_EYE);
    record.FlashMode = 5;
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_FLASH, "Auto");
    ExpectRowValue(KVX_SHOOTING_ROW_RED_EYE, "Acceso");
}

// The selector decides how many of the four rows are used. 65535 uses none. A selector whose low
// four bits are zero, such as 16 or 0xFFF0, gives the heading and "Normale" below it, and the
// three fields are not used. Others, such as 1 or 0xFFFE, show the heading and one row per field.
struct ParametersCase {
    uint16_t selector;
    int32_t contrast;
    int32_t sharpness;
    int32_t saturation;
    std::array<const char *, 4> texts; // rows 16 to 19; "" is the heading shown
};

// The blanks pad the label to 24 characters and must match the row exactly.
constexpr const char *ContrastLow = "Contrasto               Bassa";
constexpr const char *ContrastHigh = "Contrasto               Alta";
constexpr const char *SharpnessLow = "Nitidezza               Bassa";
constexpr const char *SharpnessNormal = "Nitidezza               Normale";
constexpr const char *SaturationHigh = "Saturazione del colore  Alta";
constexpr const char *SaturationNormal = "Saturazione del colore  Normale";

// In the last two cases 0x10001 is cut to 1 and reads "Alta", 0x20000 and 65536 are cut to 0 and
// read "Normale", while -2 becomes 65534, which has no text.
constexpr ParametersCase ParametersCases[] = {
    {65535, 1, 1, 1, {nullptr, nullptr, nullptr, nullptr}},
    {16, 1, 1, 1, {"", "Normale", nullptr, nullptr}},
    {0, -1, -1, -1, {"", "Normale", nullptr, nullptr}},
    {0xFFF0, 1, 1, 1, {"", "Normale", nullptr, nullptr}},
    {1, -1, 0, 1, {"", ContrastLow, SharpnessNormal, SaturationHigh}},
    {0xFFFE, 1, -1, 0, {"", ContrastHigh, SharpnessLow, SaturationNormal}},
    // Only the low 16 bits key the rows.
    {1, 0x10001, 0xFFFF, 0x20000, {"", ContrastHigh, SharpnessLow, SaturationNormal}},
    {1, 2, 65536, -2, {"", nullptr, SharpnessNormal, nullptr}},
};

// Checks the four rows together, so a value that lands in a neighbouring row fails as well.
TEST(ShootingCodedFields, PictureParameters) {
    for (const ParametersCase &c : ParametersCases) {
        SCOPED_TRACE(testing::Message() << "selector " << c.selector << " values " << c.contrast
                                        << ' ' << c.sharpness << ' ' << c.saturation);
        ShootingPrm record = EmptyRecord();
        record.ParameterSelector = c.selector;
        record.Contrast = c.contrast;
        record.Sharpness = c.sharpness;
        record.Saturation = c.saturation;
        Set(record);
        for (int32_t i = 0; i < 4; ++i)
            ExpectRowValue(KVX_SHOOTING_ROW_PARAMETERS + i, c.texts[static_cast<size_t>(i)]);
    }
}

// One custom function entry to place in a record. The position is separate from the function
// number because the row follows the number, while the position only matters when two entries name
// the same function.
struct CustomEntry {
    int32_t k; // position 0 to 13
    uint16_t number;
    uint16_t setting;
};

struct CustomFunctionsCase {
    const char *label;
    std::array<CustomEntry, 3> entries; // k -1: unused
    std::array<const char *, 14> texts; // rows 20 to 33; "" is the heading shown
};

// Has to be written out in the cases: an omitted entry would be zero-filled, and its k of 0 would
// overwrite position 0 with number 0.
constexpr CustomEntry Unused{-1, 0, 0};
constexpr const char *None = nullptr;

// The index in texts equals the function number, with the heading at 0. The heading shows as soon
// as one entry has a number from 1 to 13, even when its setting has no text. If two entries name
// one function, the higher position wins: with 5/0 at position 0 and 5/7 at position 1, row 25
// ends without a value, since the miss also replaces "0:Attiva (auto)".
constexpr CustomFunctionsCase CustomFunctionsCases[] = {
    {"functions 2 and 7",
     {{{0, 2, 3}, {5, 7, 1}, Unused}},
     {"", None, "3:AE+rilascio/AE+AF", None, None, None, None, "1: 0 => - => +/Disabilitata", None,
      None, None, None, None, None}},
    {"all empty",
     {{Unused, Unused, Unused}},
     {None, None, None, None, None, None, None, None, None, None, None, None, None, None}},
    {"last entry",
     {{{13, 13, 1}, Unused, Unused}},
     {"", None, None, None, None, None, None, None, None, None, None, None, None, "1:Abilita"}},
    {"later entry wins",
     {{{1, 5, 0}, {9, 5, 1}, Unused}},
     {"", None, None, None, None, "1:Disattivata", None, None, None, None, None, None, None, None}},
    {"later entry wins with a miss",
     {{{0, 5, 0}, {1, 5, 7}, Unused}},
     {"", None, None, None, None, None, None, None, None, None, None, None, None, None}},
    {"setting outside the map",
     {{{4, 1, 2}, Unused, Unused}},
     {"", None, None, None, None, None, None, None, None, None, None, None, None, None}},
    // Numbers that name no function are skipped whole.
    {"numbers outside 1 to 13",
     {{{0, 0, 0}, {1, 14, 0}, {13, 1000, 1}}},
     {None, None, None, None, None, None, None, None, None, None, None, None, None, None}},
    {"one valid among invalid",
     {{{0, 0, 0}, {7, 12, 3}, {8, 65534, 0}}},
     {"", None, None, None, None, None, None, None, None, None, None, None, "3:Modifica parametri",
      None}},
    // An entry numbered 0 after valid ones neither hides the heading nor
    // takes a row.
    {"number 0 after valid entries",
     {{{0, 3, 1}, {1, 10, 0}, {2, 0, 1}}},
     {"", None, None, "1:Abilita", None, None, None, None, None, None, "0:Abilita", None, None,
      None}},
    {"number 0 in the last entry",
     {{{0, 13, 0}, {13, 0, 1}, Unused}},
     {"", None, None, None, None, None, None, None, None, None, None, None, None, "0:Disabilita"}},
};

void PutCustomEntry(ShootingPrm &record, const CustomEntry &entry) {
    // Leaves the record alone for Unused, whose k of -1 must not reach the array index below.
    if (entry.k < 0)
        return;
    // The fourteenth entry is not part of CustomFunc but has two fields of its own, though the
    // library must treat it as the last in the sequence.
    if (entry.k == 13) {
        record.LastCustomFuncNumber = entry.number;
        record.LastCustomFuncSetting = entry.setting;
        return;
    }
    record.CustomFunc[entry.k].Number = entry.number;
    record.CustomFunc[entry.k].Setting = entry.setting;
}

TEST(ShootingCodedFields, CustomFunctions) {
    for (const CustomFunctionsCase &c : CustomFunctionsCases) {
        SCOPED_TRACE(c.label);
        ShootingPrm record = EmptyRecord();
        for (const CustomEntry &entry : c.entries)
            PutCustomEntry(record, entry);
        Set(record);
        // Reads the 14 rows from the heading on, so a text in a wrong row is noticed too.
        for (int32_t i = 0; i < 14; ++i)
            ExpectRowValue(KVX_SHOOTING_ROW_CUSTOM_FUNCTIONS + i, c.texts[static_cast<size_t>(i)]);
    }
}

// The two ends and the focal length are counts that unitsPerMm turns into millimetres. 65535
// stands for a missing one; a single missing end is enough to leave the lens row without a value.
struct FocalCase {
    uint16_t end1;
    uint16_t end2;
    uint16_t focal;
    uint16_t unitsPerMm;
    const char *lens;
    const char *focalText;
};

// A quotient is cut to hundredths, then rounded to tenths: 7349 / 1000 is cut to 7.34 and gives
// "7.3", while 7350 gives 7.35 and "7.4". The ends are sorted, and a pair that reads alike becomes
// a single number. In the wrapping case 65534 mm are 655340 tenths, and 655340 - 9 * 65536 =
// 65516, shown as "6551.6".
constexpr FocalCase FocalCases[] = {
    {7000, 21000, 65535, 1000, "7.0 - 21.0", nullptr},
    {21000, 7000, 65535, 1000, "7.0 - 21.0", nullptr},
    {7000, 7000, 7000, 1000, "7.0", "7.0"},
    {7349, 7349, 7349, 1000, "7.3", "7.3"},
    {7350, 7350, 7350, 1000, "7.4", "7.4"},
    {7340, 7349, 7345, 1000, "7.3", "7.3"},          // equal once rounded
    {7344, 7350, 65535, 1000, "7.3 - 7.4", nullptr}, // 7.345 is cut to 7.34 first
    {10, 65535, 10, 3, nullptr, "3.3"},
    {65535, 7000, 5800, 100, nullptr, "58.0"},
    {65534, 65533, 65534, 1, "6550.6 - 6551.6", "6551.6"}, // tenths wrap at 65536
    {1, 65534, 0, 65535, "0.0 - 1.0", "0.0"},
    {7000, 21000, 7000, 0, nullptr, nullptr}, // no divisor: nothing to show
};

TEST(ShootingFocalTexts, LensRangeAndFocalLength) {
    for (const FocalCase &c : FocalCases) {
        SCOPED_TRACE(testing::Message() << "ends " << c.end1 << ' ' << c.end2 << " focal "
                                        << c.focal << " units " << c.unitsPerMm);
        ShootingPrm record = EmptyRecord();
        record.LensFocalEnd1 = c.end1;
        record.LensFocalEnd2 = c.end2;
        record.FocalLength = c.focal;
        record.FocalUnitsPerMm = c.unitsPerMm;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_LENS, c.lens);
        ExpectRowValue(KVX_SHOOTING_ROW_FOCAL_LENGTH, c.focalText);
        // The unit follows the value here: a row without a text must not show a lone "mm".
        EXPECT_EQ(Unit(KVX_SHOOTING_ROW_LENS),
                  c.lens ? std::optional<std::string>("mm") : std::nullopt);
        EXPECT_EQ(Unit(KVX_SHOOTING_ROW_FOCAL_LENGTH),
                  c.focalText ? std::optional<std::string>("mm") : std::nullopt);
    }
}

// A zero divisor after a record that had lens and focal texts.
TEST(ShootingFocalTexts, ZeroDivisorHidesEarlierTexts) {
    ShootingPrm record = EmptyRecord();
    record.LensFocalEnd1 = 7000;
    record.LensFocalEnd2 = 21000;
    record.FocalLength = 7000;
    record.FocalUnitsPerMm = 1000;
    Set(record);
    // Ends and focal length stay valid, so the zero divisor alone has to clear both rows, and it
    // must not lead to a division.
    record.FocalUnitsPerMm = 0;
    Set(record);
    ExpectNoValue(KVX_SHOOTING_ROW_LENS);
    ExpectNoValue(KVX_SHOOTING_ROW_FOCAL_LENGTH);
}

struct BodyNumberCase {
    uint32_t value;
    const char *text;
};

// 0xABCD3039 splits into ABCD and 0x3039 = 12345. Both halves keep their leading zeros, so the
// text has nine characters and number 0 is a value, "000000000". Only 0xFFFFFFFF counts as
// missing; one less still shows.
constexpr BodyNumberCase BodyNumberCases[] = {
    {0x1A2B002Au, "1A2B00042"}, {0u, "000000000"},          {0x0000FFFFu, "000065535"},
    {0xFFFF0000u, "FFFF00000"}, {0xFFFFFFFEu, "FFFF65534"}, {0xABCD3039u, "ABCD12345"},
    {0xFFFFFFFFu, nullptr},
};

TEST(ShootingOwnerAndBody, BodyNumber) {
    for (const BodyNumberCase &c : BodyNumberCases) {
        SCOPED_TRACE(testing::Message() << "body " << c.value);
        ShootingPrm record = EmptyRecord();
        record.BodyNumber = c.value;
        Set(record);
        ExpectRowValue(KVX_SHOOTING_ROW_BODY_NUMBER, c.text);
    }
}

TEST(ShootingOwnerAndBody, OwnerName) {
    ShootingPrm record = EmptyRecord();
    SetText(record.OwnerName, "Mario Rossi");
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_OWNER, "Mario Rossi");
    // An emptied name must remove the row's value, not leave the earlier name or an empty text.
    SetText(record.OwnerName, "");
    Set(record);
    ExpectNoValue(KVX_SHOOTING_ROW_OWNER);
}

// A name without a zero in its 64 bytes is cut to the first 63.
TEST(ShootingOwnerAndBody, UnterminatedOwnerNameIsCut) {
    ShootingPrm record = EmptyRecord();
    // Fills the field to its last byte, so a reader that waits for a terminator would run on into
    // the fields behind it.
    std::memset(record.OwnerName, 'A', sizeof record.OwnerName);
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_OWNER, std::string(63, 'A').c_str());
    std::memcpy(record.OwnerName, "Longest name", 12);
    // Builds the longest name that fits with its terminator: 12 copied characters, the 50 letters
    // left at positions 12 to 61, and the Z at 62 make 63. The Z shows that the last usable
    // character is not cut off.
    record.OwnerName[62] = 'Z';
    record.OwnerName[63] = 0;
    Set(record);
    ExpectRowValue(KVX_SHOOTING_ROW_OWNER,
                   (std::string("Longest name") + std::string(50, 'A') + "Z").c_str());
}

} // namespace
} // namespace shooting_test
