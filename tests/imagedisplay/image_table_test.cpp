// The rows of the image table as the getters give them, for a record that
// fills every row, and the call's effects on the table as a whole.
#include <array>
#include <optional>

#include "image_prop_test_support.h"

namespace image_test {
namespace {

// Reads the image table through the three getters after a call of KvxSetImageProp and compares the
// answers with a list of expected texts. The table outlives a test, so each test first sets the
// record it needs, and those about clearing set a full record before the one they examine. The
// rest covers the end of the table, the cutting and filling of the caller's buffer, and the
// independence of this table from the shooting table.
struct RowTexts {
    const char *name;  // nullptr: the name getter answers 0 and writes nothing
    const char *value; // nullptr: the value getter answers 0 and writes nothing
    const char *unit;  // nullptr: the unit getter answers 0 and writes nothing
};

// Row 2 depends on the platform's locale; its own tests check it.
constexpr std::array<RowTexts, KVX_IMAGE_ROW_END> FullRecordRows = {{
    {"Nome file sul computer", "IMG_0001.JPG", nullptr},
    {"Nome modello fotocamera", "Canon PowerShot G5", nullptr},
    {"Data/ora dello scatto", "", nullptr},
    {"Modalità scatto", "P (AE programma)", nullptr},
    {"TV (Velocità di scatto)", "1/250", nullptr},
    {"Av( Aperture Value )", "2.8", nullptr},
    {"Modalità di misurazione della luce", "Valutativa", nullptr},
    {"Compensazione esposizione", "+1/3", nullptr},
    {"Bracketing automatico dell'esposizione", "1", nullptr},
    {"Velocità ISO", "200", nullptr},
    {"Obiettivo", "7.2 - 28.8", "mm"},
    {"Lunghezza focale", "7.2", "mm"},
    {"Zoom digitale", "x 2", nullptr},
    {"Stabilizzatore di immagini", "On", nullptr},
    {"Dimensione dell'immagine", "2592x1944", nullptr},
    {"Qualità dell'immagine", "Fine", nullptr},
    {"Filmato", nullptr, nullptr},
    {"", "Durata registrazione  12.3", nullptr},
    {"", "Frequenza fotogrammi      15", nullptr},
    {"Flash", "Acceso", nullptr},
    {"Tipo flash", "Flash incorporato", nullptr},
    {"Compensazione esposizione con il flash", "-1/3", nullptr},
    {"Riduzione occhi rossi", "Acceso", nullptr},
    {"Sincronizzazione tendina otturatore", "Sincronizzazione seconda tendina", nullptr},
    {"Bilanciamento del bianco", "Sole", nullptr},
    {"Modalità AF", "AF One shot", nullptr},
    {"Focusing Point", "[Sinistra Centro Destra]", ""},
    {"Parametri", nullptr, nullptr},
    {nullptr, "Contrasto               Normale", nullptr},
    {nullptr, "Nitidezza               Alta", nullptr},
    {nullptr, "Saturazione del colore  Bassa", nullptr},
    {"Dimensione file", "1024KB", nullptr},
    {"Numero di serie", "1000123", nullptr},
    {"Impostazioni funzioni predefinite", "", nullptr},
    {"01:Riduzione rumori per esposizione prolungata", "0:Disattivata", nullptr},
    {"02:Pulsante dell'otturatore/pulsante di blocco AE", "0:Blocco AF/blocco AE", nullptr},
    {"03:Blocco dello specchio", "0:Disabilita", nullptr},
    {"04:TV, AV e livello di esposizione", "0:1/2-stop", nullptr},
    {"05:Luce ausiliaria AF", "0:Attiva (auto)", nullptr},
    {"06:velocità di scatto in modalità AV", "0:Auto", nullptr},
    {"07:Sequenza AEB/cancellazione automatica", "0: 0 => - => +/Abilitata", nullptr},
    {"08:Sincronizzazione tendina otturatore", "0:sincronizzazione prima tendina", nullptr},
    {"09:interruttore Fn. pulsante di interruzione AF obiettivo", "0:Interruzione AF", nullptr},
    {"10:Riduzione automatica del flash di riempimento", "0:Abilita", nullptr},
    {"11:Posizione ritorno del pulsante Menu", "0:superiore", nullptr},
    {"12:Funzione pulsante Imposta durante scatto", "0:Impostazione predefinita", nullptr},
    {"13:Pulizia sensore", "0:Disabilita", nullptr},
    {"Modalità motore", "Scatto continuo", nullptr},
    {"Macro", "Off", nullptr},
    {"Landscape", "On", nullptr},
    {"Proprietario fotocamera", "Mario Rossi", nullptr},
    {"Corpo fotocamera N.", "1A2B00042", nullptr},
}};

// nullptr and an empty text both give the result 0 but differ in the buffer: untouched for the
// first, an empty string for the second.
Answer Expected(const char *text) { return text ? Shows(text) : NoAnswer(); }

TEST(ImageTable, FullRecordFillsEveryRowWithItsNameValueAndUnit) {
    Set(FullRecord());
    for (int32_t row = 0; row < KVX_IMAGE_ROW_END; ++row) {
        SCOPED_TRACE(row);
        // The array is sized by KVX_IMAGE_ROW_END, so surplus entries would not compile, while
        // entries left out would be null and expect no answer in any column.
        const RowTexts &expected = FullRecordRows[static_cast<size_t>(row)];
        EXPECT_EQ(Name(row), Expected(expected.name));
        if (row != KVX_IMAGE_ROW_SHOT_DATE) {
            EXPECT_EQ(Value(row), Expected(expected.value));
        }
        EXPECT_EQ(Unit(row), Expected(expected.unit));
    }
    // The form of the date follows the locale, so the list holds an empty text in its place and
    // only a text of some length is asked for here.
    EXPECT_GT(Value(KVX_IMAGE_ROW_SHOT_DATE).result, 0);
}

TEST(ImageTable, TerminatorEndsTheReading) {
    Set(FullRecord());
    // A caller can read values from row 0 until it meets -1; a row that merely lacks a value gives
    // 0.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_END), (Answer{-1, Untouched}));
    // Its ids are 0, which load as the empty text.
    EXPECT_EQ(Name(KVX_IMAGE_ROW_END), Shows(""));
    EXPECT_EQ(Unit(KVX_IMAGE_ROW_END), Shows(""));
}

TEST(ImageTable, RowsOutsideTheTableAnswerAsTheTerminator) {
    Set(FullRecord());
    // The list ends at row 51 and the terminator is row 52, so 53 is the first row past it. The
    // value getter answers alike for these rows, but name and unit write nothing, where the
    // terminator gives an empty text.
    for (int32_t row : {-1, 53, 1000}) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(Value(row), (Answer{-1, Untouched}));
        EXPECT_EQ(Name(row), NoAnswer());
        EXPECT_EQ(Unit(row), NoAnswer());
    }
}

TEST(ImageTable, NoneRecordLeavesOnlyFileSizeAndOwner) {
    Set(FullRecord());
    // The full record goes in first, so that a row which this call failed to clear would still
    // show its text.
    Set(NoneRecord());
    for (int32_t row = 0; row < KVX_IMAGE_ROW_END; ++row) {
        if (row != KVX_IMAGE_ROW_FILE_SIZE && row != KVX_IMAGE_ROW_OWNER)
            ExpectNoValue(row);
    }
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FILE_SIZE), Shows("0KB"));
    EXPECT_EQ(Name(KVX_IMAGE_ROW_OWNER), Shows("Proprietario fotocamera"));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_OWNER), Shows("")); // an empty name is still shown
}

TEST(ImageTable, NullRecordLeavesEveryRowWithoutValue) {
    Set(FullRecord());
    EXPECT_EQ(KvxSetImageProp(nullptr), 0);
    // File size and owner lose their values too, unlike with a record of none values.
    for (int32_t row = 0; row < KVX_IMAGE_ROW_END; ++row)
        ExpectNoValue(row);
    EXPECT_EQ(Value(KVX_IMAGE_ROW_END), (Answer{-1, Untouched}));
}

TEST(ImageTable, SecondCallKeepsNothingOfTheFirst) {
    Set(FullRecord());
    ImageProp second = FullRecord();
    second.IsMovie = 0;
    second.SerialNumber = -1; // and no directory number
    // No text belongs to mode 7, so the row must be cleared and not keep the x 2 of the first
    // record.
    second.DigitalZoomMode = 7;
    second.ShotTime = -1;
    Set(second);
    for (int32_t row :
         {KVX_IMAGE_ROW_SHOT_DATE, KVX_IMAGE_ROW_DIGITAL_ZOOM, KVX_IMAGE_ROW_MOVIE,
          KVX_IMAGE_ROW_MOVIE_LENGTH, KVX_IMAGE_ROW_FRAME_RATE, KVX_IMAGE_ROW_SERIAL_NUMBER})
        ExpectNoValue(row);
    // A row that the second record does fill shows that the call did more than clear the table.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_FILE_NAME), Shows("IMG_0001.JPG"));
}

TEST(ImageTable, CutsTextsToTheCallersBuffer) {
    Set(FullRecord());
    // A size of 4 holds three characters and the zero, and the result is 3, the length after the
    // cut and not that of the whole name.
    EXPECT_EQ(Ask(KvxGetStrImageProp, 0, 4), Shows("Nom"));
    EXPECT_EQ(Ask(KvxGetStrImagePropVal, 19, 4), Shows("Acc"));
    EXPECT_EQ(Ask(KvxGetStrImagePropUnit, 10, 2), Shows("m"));
}

TEST(ImageTable, TextRowCopyZeroFillsTheCallersBuffer) {
    Set(FullRecord());
    char text[32];
    std::memset(text, '#', sizeof text);
    ASSERT_EQ(KvxGetStrImagePropVal(KVX_IMAGE_ROW_APERTURE, text, sizeof text), 3);
    EXPECT_STREQ(text, "2.8");
    // Byte 3 is the zero that ends the text; the 28 bytes after it would still hold # if only the
    // text had been copied.
    for (size_t i = 3; i < sizeof text; ++i)
        EXPECT_EQ(text[i], 0) << i;
}

TEST(ImageTable, LeavesTheShootingTableAsItWas) {
    ShootingPrm shooting;
    std::memset(&shooting, 0, sizeof shooting);
    std::memcpy(shooting.OwnerName, "Anna", 5);
    ASSERT_EQ(KvxSetShootingPrm(&shooting), 0);
    // Works as a snapshot, so the test compares the 39 rows before and after without naming any of
    // the shooting texts.
    std::array<Answer, 39> before;
    for (int32_t row = 0; row < 39; ++row)
        before[static_cast<size_t>(row)] = Ask(KvxGetStrShootingPrmVal, row);

    Set(FullRecord());
    EXPECT_EQ(KvxSetImageProp(nullptr), 0);
    for (int32_t row = 0; row < 39; ++row)
        EXPECT_EQ(Ask(KvxGetStrShootingPrmVal, row), before[static_cast<size_t>(row)]) << row;
}

TEST(ImageTable, ShootingCallLeavesTheImageTableAsItWas) {
    Set(FullRecord());
    ShootingPrm shooting;
    std::memset(&shooting, 0, sizeof shooting);
    ASSERT_EQ(KvxSetShootingPrm(&shooting), 0);
    // One copied text and two composed ones must survive a shooting record of zeros, whose owner
    // is empty.
    EXPECT_EQ(Value(KVX_IMAGE_ROW_OWNER), Shows("Mario Rossi"));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_BODY_NUMBER), Shows("1A2B00042"));
    EXPECT_EQ(Value(KVX_IMAGE_ROW_LENS), Shows("7.2 - 28.8"));
}

} // namespace
} // namespace image_test
