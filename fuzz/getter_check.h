// Reads every row of a table with its three getters at several buffer
// sizes and stops the process on the first answer a caller could not trust.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvpropst.h"

namespace kvx::fuzz {

using Getter = int32_t(KVX_CALL *)(int32_t, char *, int32_t);

[[noreturn]] inline void Fail(const char *what, int32_t row, int32_t size, int32_t result) {
    std::fprintf(stderr, "getter check failed: %s (row %d, size %d, result %d)\n", what, row, size,
                 result);
    std::abort();
}

constexpr unsigned char Guard = 0xA5;
constexpr int32_t GuardBytes = 16;
constexpr int32_t MaxSize = 256;

// One getter call into a buffer of `size` bytes followed by guard bytes
// (size at most MaxSize).
// Returns the text handed out ("" when the getter wrote nothing).
inline std::string CheckedCall(Getter getter, int32_t row, int32_t size, int32_t &result) {
    const int32_t room = size > 0 ? size : 0;
    static unsigned char buffer[MaxSize + GuardBytes];
    std::memset(buffer, Guard, static_cast<size_t>(room + GuardBytes));
    char *text = reinterpret_cast<char *>(buffer);
    result = getter(row, text, size);
    for (int32_t i = room; i < room + GuardBytes; ++i) {
        if (buffer[static_cast<size_t>(i)] != Guard)
            Fail("written past size", row, size, result);
    }
    if (size <= 0) {
        if (result != 0 && result != -1)
            Fail("result for a buffer without room", row, size, result);
        return {};
    }
    bool written = false;
    for (int32_t i = 0; i < room; ++i)
        written = written || buffer[static_cast<size_t>(i)] != Guard;
    if (result == -1) {
        if (written)
            Fail("buffer written at the end of the table", row, size, result);
        return {};
    }
    if (result < 0 || result > size - 1)
        Fail("result outside 0 to size - 1", row, size, result);
    if (!written) {
        if (result != 0)
            Fail("length without text", row, size, result);
        return {};
    }
    const void *zero = std::memchr(text, 0, static_cast<size_t>(size));
    if (zero == nullptr)
        Fail("text not terminated within size", row, size, result);
    const auto length = static_cast<int32_t>(static_cast<const char *>(zero) - text);
    if (length != result)
        Fail("result is not the text's length", row, size, result);
    return std::string(text, static_cast<size_t>(length));
}

// Every row of a table, rows outside it too, at several sizes. The
// terminator must stand at `terminatorRow` whatever the record held, and a
// cut text must be the start of the whole one.
inline void CheckTable(Getter name, Getter value, Getter unit, int32_t terminatorRow) {
    constexpr int32_t sizes[] = {MaxSize, 1, 2, 5, 16, 0, -1};
    const Getter getters[3] = {name, value, unit};
    std::vector<int32_t> rows;
    for (int32_t row = -2; row <= terminatorRow + 2; ++row)
        rows.push_back(row);
    rows.push_back(INT32_MIN);
    rows.push_back(INT32_MAX);
    for (int32_t row : rows) {
        for (int c = 0; c < 3; ++c) {
            std::string whole;
            for (int32_t size : sizes) {
                int32_t result = 0;
                const std::string text = CheckedCall(getters[c], row, size, result);
                if (size == sizes[0]) {
                    whole = text;
                    if (c == 1 && row >= 0 && row < terminatorRow && result == -1)
                        Fail("table ended early", row, size, result);
                    if (c == 1 && row == terminatorRow && result != -1)
                        Fail("no terminator", row, size, result);
                } else if (whole.compare(0, text.size(), text) != 0) {
                    Fail("cut text is not the start of the whole text", row, size, result);
                }
            }
        }
    }
}

} // namespace kvx::fuzz
