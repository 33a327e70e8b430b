// The fields of the interface records by name, as kvpropst.h lays them
// out, for writing records field by field.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "random.h"

namespace golden {

enum class FieldKind { Text, Bytes, U8, U16, U32, I32 };

struct RecordField {
    const char *name;
    size_t offset;
    size_t size; // from one element to the next
    FieldKind kind;
    size_t count = 1; // elements, named name[0] ... for more than one
};

std::span<const RecordField> ImagePropFields();
std::span<const RecordField> ShootingPrmFields();

// Each field of a record as `visit(name, value text)`, arrays element by
// element.
template <typename Visit>
void ForEachField(std::span<const RecordField> fields, const void *record, Visit visit);

std::string FieldValue(const RecordField &field, const void *record, size_t element);

// Every field a value drawn at random, set as a number where it is one,
// so that the record means the same on hosts of either byte order.
void FillAtRandom(std::span<const RecordField> fields, void *record, Random &random);

template <typename Visit>
void ForEachField(std::span<const RecordField> fields, const void *record, Visit visit) {
    for (const RecordField &field : fields) {
        for (size_t i = 0; i < field.count; ++i) {
            std::string name = field.name;
            if (field.count > 1)
                name += '[' + std::to_string(i) + ']';
            visit(name, FieldValue(field, record, i));
        }
    }
}

} // namespace golden
