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
    NumberText(char *text, size_t size) : text_(text), size_(size) { Terminate(); }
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
    size_t Room() const { return size_ == 0 ? 0 : size_ - 1 - length_; }

    void Terminate() {
        if (size_ != 0)
            text_[length_] = 0;
    }

    // Nothing is passed to memcpy or memset when nothing fits: the text may
    // be null with size 0.
    void Append(const char *piece, size_t count) {
        const size_t stored = count < Room() ? count : Room();
        if (stored == 0)
            return;
        std::memcpy(text_ + length_, piece, stored);
        length_ += stored;
        Terminate();
    }

    void Fill(char c, size_t count) {
        const size_t stored = count < Room() ? count : Room();
        if (stored == 0)
            return;
        std::memset(text_ + length_, c, stored);
        length_ += stored;
        Terminate();
    }

    char *text_;
    size_t size_;
    size_t length_ = 0;
};

} // namespace kvx
