#include "record_file.h"

#include "record_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>

namespace kvtool {

namespace {

// From the file's order to the host's and back: one swap serves both ways.
void SwapIntegers(std::span<char> bytes, std::span<const FileField> fields) {
    // The record already has the file's byte order on such a host, so both directions come down to
    // a plain copy.
    if constexpr (std::endian::native == std::endian::little)
        return;
    for (const FileField &field : fields) {
        if (!field.integer)
            continue;
        for (size_t k = 0; k < field.count; ++k) {
            // Each element is reversed by itself, which keeps the elements of an array in order:
            // the bytes 12 34 56 78 of two 16-bit numbers become 34 12 78 56.
            char *element = bytes.data() + field.offset + k * field.stride;
            std::reverse(element, element + field.width);
        }
    }
}

template <typename Record>
std::string FileBytes(const Record &record, std::span<const FileField> fields) {
    // Works on a copy, so the caller's record keeps the host's byte order. The length is the
    // record's exact size, zero bytes included, which is what the exact-size check in main.cpp
    // relies on.
    std::string bytes(reinterpret_cast<const char *>(&record), sizeof record);
    SwapIntegers(bytes, fields);
    return bytes;
}

template <typename Record>
void FromFileBytes(std::string_view bytes, Record &record, std::span<const FileField> fields) {
    // The view is read-only, so the swap is done in a local copy. The length of `bytes` is not
    // tested here; a shorter view would be read past its end.
    std::array<char, sizeof(Record)> copy;
    std::memcpy(copy.data(), bytes.data(), sizeof(Record));
    SwapIntegers(copy, fields);
    std::memcpy(&record, copy.data(), sizeof(Record));
}

} // namespace

std::string RecordFileBytes(const ShootingPrm &record) {
    return FileBytes(record, records::ShootingPrmFile);
}

std::string RecordFileBytes(const ImageProp &record) {
    return FileBytes(record, records::ImagePropFile);
}

void RecordFromFileBytes(std::string_view bytes, ShootingPrm &record) {
    FromFileBytes(bytes, record, records::ShootingPrmFile);
}

void RecordFromFileBytes(std::string_view bytes, ImageProp &record) {
    FromFileBytes(bytes, record, records::ImagePropFile);
}

} // namespace kvtool
