// Reading the shooting table through the exported getters, and records to
// feed it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "kvpropst.h"
#include "native_text.h"
#include "support/record_text.h"

namespace shooting_test {

// Names of rows 0 to 37; rows 17 to 19 label their values themselves.
inline constexpr const char *RowNames[KVX_SHOOTING_ROW_END] = {
    "Modalità scatto",
    "TV (Velocità di scatto)",
    "Av( Aperture Value )",
    "Modalità AF",
    "Compensazione esposizione con il flash",
    "Compensazione esposizione",
    "Bracketing automatico dell'esposizione",
    "Modalità di misurazione della luce",
    "Bilanciamento del bianco",
    "Obiettivo",
    "Lunghezza focale",
    "Flash",
    "Dimensione dell'immagine",
    "Qualità dell'immagine",
    "Punto de enfoque",
    "Riduzione occhi rossi",
    "Parametri",
    nullptr,
    nullptr,
    nullptr,
    "Impostazioni funzioni predefinite",
    "01:Riduzione rumori per esposizione prolungata",
    "02:Pulsante dell'otturatore/pulsante di blocco AE",
    "03:Blocco dello specchio",
    "04:TV, AV e livello di esposizione",
    "05:Luce ausiliaria AF",
    "06:velocità di scatto in modalità AV",
    "07:Sequenza AEB/cancellazione automatica",
    "08:Sincronizzazione tendina otturatore",
    "09:interruttore Fn. pulsante di interruzione AF obiettivo",
    "10:Riduzione automatica del flash di riempimento",
    "11:Posizione ritorno del pulsante Menu",
    "12:Funzione pulsante Imposta durante scatto",
    "13:Pulizia sensore",
    "Modalità motore",
    "Proprietario fotocamera",
    "Corpo fotocamera N.",
    "Segnale acustico",
};

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

// One column of one row. nullopt: the getter returned 0 and left the buffer
// as it was. Otherwise the text it wrote, whose length must be its result.
inline std::optional<std::string> ReadColumn(Getter getter, int32_t row) {
    char buffer[256];
    std::memset(buffer, '#', sizeof buffer);
    const int32_t result = getter(row, buffer, static_cast<int32_t>(sizeof buffer));
    if (result <= 0 && buffer[0] == '#' && buffer[1] == '#')
        return std::nullopt;
    const void *zero = std::memchr(buffer, 0, sizeof buffer);
    if (zero == nullptr) {
        ADD_FAILURE() << "row " << row << ": text not terminated";
        return std::nullopt;
    }
    const std::string text(buffer);
    EXPECT_EQ(result, static_cast<int32_t>(text.size())) << "row " << row << ": \"" << text << '"';
    return text;
}

inline std::optional<std::string> Name(int32_t row) {
    return ReadColumn(KvxGetStrShootingPrm, row);
}
inline std::optional<std::string> Value(int32_t row) {
    return ReadColumn(KvxGetStrShootingPrmVal, row);
}
inline std::optional<std::string> Unit(int32_t row) {
    return ReadColumn(KvxGetStrShootingPrmUnit, row);
}

// A row without value answers 0 in all three columns and writes nothing.
inline void ExpectNoValue(int32_t row) {
    EXPECT_EQ(Name(row), std::nullopt) << "row " << row;
    EXPECT_EQ(Value(row), std::nullopt) << "row " << row;
    EXPECT_EQ(Unit(row), std::nullopt) << "row " << row;
}

// The row shows `text`, under its own name; null: the row has no value.
inline void ExpectRowValue(int32_t row, const char *text) {
    if (text == nullptr) {
        ExpectNoValue(row);
        return;
    }
    EXPECT_EQ(Value(row), Native(text)) << "row " << row;
    const char *name = RowNames[row];
    EXPECT_EQ(Name(row), name ? std::optional(Native(name)) : std::nullopt) << "row " << row;
}

using kvx::testing::SetText;

// Every field that has a "not given" value holds it; the rest are 0.
inline ShootingPrm EmptyRecord() {
    ShootingPrm record;
    std::memset(&record, 0, sizeof record);
    record.SceneMode = 255;
    record.ParameterSelector = KVX_NONE16;
    record.FocalLength = KVX_NONE16;
    record.LensFocalEnd1 = KVX_NONE16;
    record.LensFocalEnd2 = KVX_NONE16;
    for (KvxCustomFuncEntry &entry : record.CustomFunc)
        entry.Number = KVX_NONE16;
    record.LastCustomFuncNumber = KVX_NONE16;
    record.BodyNumber = 0xFFFFFFFFu;
    return record;
}

inline void Set(const ShootingPrm &record) { ASSERT_EQ(KvxSetShootingPrm(&record), 0); }

} // namespace shooting_test
