// Display texts made of numbers and short literals, without printf: the
// Set calls print a dozen small numbers per picture, and vsnprintf costs
// about a thousand instructions for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvx {

enum class Pad : char { Blank = ' ', Zero = '0' };

// The digits of `value`, upper case, written backwards before `end`;
// returns the first. (std::to_chars would leave its digit tables among the
// library's exported symbols.)
template <unsigned Base> char *PutDigits(uint64_t value, char *end) {
    do {
        *--end = "0123456789ABCDEF"[value % Base];
        value /= Base;
    } while (value != 0);
    return end;
}

// Appends pieces to a buffer of `size` bytes the way snprintf would print
// them with "%d", "%3d", "%05d" and "%04X": what does not fit in size - 1
// bytes is cut, and the text is terminated after every piece (a size of 0
// writes nothing at all).
class NumberText {
  public:
    NumberText(char *text, size_t size) : at_(text), room_(size == 0 ? 0 : size - 1) {
        if (size != 0)
            *at_ = 0;
    }
    template <size_t N> explicit NumberText(char (&text)[N]) : NumberText(text, N) {}

    NumberText &Literal(std::string_view piece) {
        Append(piece.data(), piece.size());
        return *this;
    }

    // Right-aligned in `width` characters: blanks before the sign, or zeros
    // after it.
    NumberText &Decimal(int64_t value, size_t width = 0, Pad pad = Pad::Blank) {
        char digits[24];
        char *const end = digits + sizeof digits;
        const uint64_t magnitude =
            value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        char *first = PutDigits<10>(magnitude, end);
        if (value < 0)
            *--first = '-';
        const auto length = static_cast<size_t>(end - first);
        const size_t fill = width > length ? width - length : 0;
        if (pad == Pad::Zero && value < 0) {
            Append(first, 1);
            Fill('0', fill);
            Append(first + 1, length - 1);
        } else {
            Fill(static_cast<char>(pad), fill);
            Append(first, length);
        }
        return *this;
    }

    // A length in whole units and tenths, "%d.%d".
    NumberText &Tenths(int64_t whole, int64_t tenths) {
        return Decimal(whole).Literal(".").Decimal(tenths);
    }

    // Upper-case hexadecimal, zero-padded to `width` digits.
    NumberText &UpperHex(uint64_t value, size_t width = 0) {
        char digits[16];
        char *const end = digits + sizeof digits;
        const char *first = PutDigits<16>(value, end);
        const auto length = static_cast<size_t>(end - first);
        Fill('0', width > length ? width - length : 0);
        Append(first, length);
        return *this;
    }

  private:
    // Nothing is passed to memcpy or memset when nothing fits: the text may
    // be null with size 0. Once a piece is stored there is room for the zero.
    void Append(const char *piece, size_t count) {
        const size_t stored = count < room_ ? count : room_;
        if (stored == 0)
            return;
        std::memcpy(at_, piece, stored);
        Advance(stored);
    }

    void Fill(char c, size_t count) {
        const size_t stored = count < room_ ? count : room_;
        if (stored == 0)
            return;
        std::memset(at_, c, stored);
        Advance(stored);
    }

    void Advance(size_t stored) {
        at_ += stored;
        room_ -= stored;
        *at_ = 0;
    }

    char *at_;    // the end of the text, where its zero stands (none for size 0)
    size_t room_; // characters that still fit before it
};

} // namespace kvx
